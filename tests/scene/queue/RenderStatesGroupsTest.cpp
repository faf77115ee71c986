/*
 * Checks the named groups of render states and the registry through which they are found by
 * handle, index or name. The central test is driven by a table: it fills each slot a group may set
 * with a sentinel value, applies and restores one group after the other, and compares the states a
 * flush sends to the device, written as sorted text, with the table. The other tests cover
 * building, lookup, registering further groups and destruction. Registry and state stack are
 * static and outlive a test, so what a test pushes or registers has to be undone before it ends.
 */
#include "foundation/memory/Memory.h"
#include "render/device/RenderStateStack.h"
#include "render/device/RenderStatesGroup.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/services/SceneServicesImplementation.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The render states a group may set, each with its stack slot.
const RenderStateSetting kGroupStates[] = {
    {RENDER_STATE_SLOT_CULLMODE, D3DRS_CULLMODE, 0},
    {RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE, 0},
    {RENDER_STATE_SLOT_ZWRITEENABLE, D3DRS_ZWRITEENABLE, 0},
    {RENDER_STATE_SLOT_ZFUNC, D3DRS_ZFUNC, 0},
    {RENDER_STATE_SLOT_ALPHATESTENABLE, D3DRS_ALPHATESTENABLE, 0},
    {RENDER_STATE_SLOT_ALPHAFUNC, D3DRS_ALPHAFUNC, 0},
    {RENDER_STATE_SLOT_ALPHAREF, D3DRS_ALPHAREF, 0},
    {RENDER_STATE_SLOT_ALPHABLENDENABLE, D3DRS_ALPHABLENDENABLE, 0},
    {RENDER_STATE_SLOT_SRCBLEND, D3DRS_SRCBLEND, 0},
    {RENDER_STATE_SLOT_DESTBLEND, D3DRS_DESTBLEND, 0},
};
// Differs from all values in the table below, so each state a group sets is a change and reaches
// the device.
constexpr std::uint32_t kSentinel = 99;

// Each group with what the device is sent when it is applied over the sentinel value in every slot
// ("state=value", sorted), and the answers of EnablesAlphaBlending(1) and EnablesAlphaTesting(1).
// States: 7 z enable, 14 z write, 15 alpha test, 19 source blend, 20 destination blend, 22 cull,
// 23 z function, 24 alpha reference, 25 alpha function, 27 alpha blend.
const struct
{
    RenderStatesGroups::Handle handle;
    const char* name;
    // Sorted as text and not by number, as Flushed does it: 7=1 comes last, after 27=0, because
    // the character 7 is greater than 2.
    const char* applied;
    // Goes with the applied text: true where it holds 27=1, just as the next field is true where
    // it holds 15=1. A new row has to keep them in step.
    bool blends;
    bool tests;
} kGroups[] = {
    {RenderStatesGroups::Default, "Default", "14=1 22=3 23=4 27=0 7=1", false, false},
    {RenderStatesGroups::AlphaBlending, "Alpha blending", "14=1 19=5 20=6 22=3 27=1 7=1", true, false},
    {RenderStatesGroups::AlphaBlendingBacksides, "Alpha blending (Backsides)", "14=1 19=5 20=6 22=2 27=1 7=1", true, false},
    {RenderStatesGroups::AlphaBlendingDoubleSided, "Alpha blending (Double sided)", "14=1 19=5 20=6 22=1 27=1 7=1", true,
     false},
    {RenderStatesGroups::AlphaTesting, "Alpha testing", "14=1 15=1 22=3 24=128 25=7 27=0 7=1", false, true},
    {RenderStatesGroups::AlphaTestingDoubleSided, "Alpha testing (Double sided)", "14=1 15=1 22=1 24=128 25=7 27=0 7=1",
     false, true},
    {RenderStatesGroups::LightShaftBlending, "Light shaft blending", "14=0 15=0 19=5 20=2 23=2 27=1 7=1", true, false},
    {RenderStatesGroups::MirrorGroup, "Mirror group", "14=1 15=0 22=2 23=2 27=0 7=1", false, false},
    {RenderStatesGroups::DownsamplingGroup, "Downsampling Group", "14=0 22=1 27=0 7=0", false, false},
    {RenderStatesGroups::DecalBlending, "Decal blending", "14=0 19=5 20=6 22=1 23=4 27=1 7=1", true, false},
    {RenderStatesGroups::DecalBlendingAdditive, "Decal blending (additive)", "14=0 19=2 20=2 23=4 27=1 7=1", true, false},
    {RenderStatesGroups::DecalBlendingMultiply, "Decal blending (multiply)", "14=0 19=1 20=3 23=4 27=1 7=1", true, false},
    {RenderStatesGroups::ShadowGroup, "Shadow Group", "14=0 15=0 19=1 20=3 23=4 27=1 7=1", true, false},
    {RenderStatesGroups::AudienceMirrorGroup, "Audience Mirror Group", "14=1 15=1 22=1 23=2 24=128 25=7 27=0 7=1", false,
     true},
    {RenderStatesGroups::DecalTopmost, "Decal Topmost", "14=0 15=0 23=4 27=0 7=1", false, false},
};

class RenderStatesGroupsTest : public DeviceFixture
{
protected:
    RenderStatesGroupsTest()
    {
        Open();
        m_services.RegisterRenderStatesGroups();
    }

    // Also runs after the test that destroys the groups itself, so unregistering has to cope with
    // a registry that is already empty.
    ~RenderStatesGroupsTest() override { m_services.UnregisterRenderStatesGroups(); }

    // What a flush sends the device, as sorted "state=value" texts.
    static std::string Flushed()
    {
        // Forgets earlier calls, so that only this flush is read. The stack sends just the states
        // that have changed, so a second call in a row returns an empty text.
        ClearCalls();
        RenderStateStack::Flush();
        std::vector<std::string> states;
        for (const std::string& call : Calls("IDirect3DDevice9::SetRenderState"))
        {
            unsigned state = 0;
            unsigned value = 0;
            // A call that ends in SetRenderState(22, 3) yields state 22 and value 3, and so the
            // text 22=3.
            std::sscanf(call.c_str(), "IDirect3DDevice9::SetRenderState(%u, %u)", &state, &value);
            states.push_back(std::to_string(state) + "=" + std::to_string(value));
        }
        std::sort(states.begin(), states.end());
        std::string text;
        for (const std::string& state : states)
            text += (text.empty() ? "" : " ") + state;
        return text;
    }

    // "14=1 22=3" becomes "14=99 22=99".
    static std::string BackToSentinel(const std::string& applied)
    {
        std::string text;
        std::istringstream states(applied);
        std::string state;
        // In 22=3 the equals sign is at position 2, so the first 3 characters stay and 99 follows.
        // The order of the states does not change, so the result can be compared with a flush
        // directly.
        while (states >> state)
            text += (text.empty() ? "" : " ") + state.substr(0, state.find('=') + 1) + std::to_string(kSentinel);
        return text;
    }

    SceneServicesImplementation m_services;
};

TEST_F(RenderStatesGroupsTest, TheStartUpBuildsTheGroupsOnceAndTheExitDestroysThem)
{
    EXPECT_TRUE(RenderStatesGroups::IsBuilt());
    RenderStatesGroup* before = RenderStatesGroups::Get(RenderStatesGroups::Default);
    m_services.RegisterRenderStatesGroups();
    EXPECT_EQ(RenderStatesGroups::Get(RenderStatesGroups::Default), before) << "the second start-up path builds nothing";
    EXPECT_EQ(RenderStatesGroups::GetCount(), 15);

    m_services.UnregisterRenderStatesGroups();
    EXPECT_FALSE(RenderStatesGroups::IsBuilt());
    EXPECT_EQ(RenderStatesGroups::GetCount(), 0);
    EXPECT_EQ(RenderStatesGroups::Get(RenderStatesGroups::Default), nullptr);
    // Builds the groups again, so that the fixture's destructor finds what its constructor set up.
    m_services.RegisterRenderStatesGroups();
}

TEST_F(RenderStatesGroupsTest, TheRegistryListsTheNamesInByteOrder)
{
    std::vector<std::string> names;
    for (std::int32_t index = 0; index < RenderStatesGroups::GetCount(); ++index)
    {
        names.push_back(RenderStatesGroups::GetName(index).GetCString());
        EXPECT_EQ(RenderStatesGroups::GetGroup(index), RenderStatesGroups::Find(RenderStatesGroups::GetName(index)));
    }
    // Byte order puts upper case before lower case, so Decal Topmost precedes Decal blending. The
    // render queue takes these indexes as default group priorities; a renamed or added group
    // therefore shifts the priorities of those behind it.
    EXPECT_THAT(names, ElementsAre("Alpha blending", "Alpha blending (Backsides)", "Alpha blending (Double sided)",
                                   "Alpha testing", "Alpha testing (Double sided)", "Audience Mirror Group",
                                   "Decal Topmost", "Decal blending", "Decal blending (additive)",
                                   "Decal blending (multiply)", "Default", "Downsampling Group", "Light shaft blending",
                                   "Mirror group", "Shadow Group"));
    // Valid indexes run from 0 to 14. One past the end gives a default String, and a negative
    // index a null group, instead of a read outside the list.
    EXPECT_EQ(RenderStatesGroups::GetName(15), String());
    EXPECT_EQ(RenderStatesGroups::GetGroup(-1), nullptr);
}

TEST_F(RenderStatesGroupsTest, EachGroupSetsExactlyItsStatesAndRestoresThem)
{
    // Only slot and state come from the table; the 0 stored as the value gives way to the
    // sentinel.
    for (const RenderStateSetting& state : kGroupStates)
        RenderStateStack::Push(state.slot, state.state, kSentinel);
    // Called for its effect: the sentinels reach the device now and do not turn up in the first
    // group's flush.
    Flushed();
    for (const auto& group : kGroups)
    {
        SCOPED_TRACE(group.name);
        RenderStatesGroup* built = RenderStatesGroups::Get(group.handle);
        ASSERT_EQ(built, RenderStatesGroups::Find(group.name));
        EXPECT_EQ(std::string(RenderStatesGroups::GetHandleName(group.handle)), group.name);
        built->Apply();
        // The whole text is compared, so a state set in excess fails the test just like a missing
        // one.
        EXPECT_EQ(Flushed(), group.applied);
        built->Restore();
        EXPECT_EQ(Flushed(), BackToSentinel(group.applied)) << "each of its states back to what it was";
        EXPECT_EQ(Flushed(), "") << "nothing left to send";
        EXPECT_EQ(built->EnablesAlphaBlending(1), group.blends);
        EXPECT_EQ(built->EnablesAlphaTesting(1), group.tests);
        EXPECT_FALSE(built->EnablesAlphaBlending(2)) << "the value must match exactly";
    }
    // One pop for each push above, since the stack is static and would carry the sentinels into
    // later tests.
    for (std::size_t index = 0; index < std::size(kGroupStates); ++index)
        RenderStateStack::Pop();
}

TEST_F(RenderStatesGroupsTest, ASecondGroupUnderATakenNameIsNotFindableByName)
{
    // A local object, while the registry deletes the groups it still holds when it is emptied. It
    // must therefore be unregistered before the test ends.
    RenderStatesGroup impostor;
    RenderStatesGroups::Register("Default", &impostor);
    EXPECT_EQ(RenderStatesGroups::Find("Default"), RenderStatesGroups::Get(RenderStatesGroups::Default));
    RenderStatesGroups::Register("Extra", &impostor);
    EXPECT_EQ(RenderStatesGroups::Find("Extra"), &impostor);
    // The 15 built groups and Extra: registering under the taken name Default has added no entry.
    EXPECT_EQ(RenderStatesGroups::GetCount(), 16);
    RenderStatesGroups::Unregister(&impostor);
    EXPECT_EQ(RenderStatesGroups::Find("Extra"), nullptr);
    EXPECT_EQ(RenderStatesGroups::GetCount(), 15);
}

// Registered groups are the registry's: destroying the groups deletes them with the built ones, once
// each, also one registered under two names. The group's settings take a megabyte of the general heap,
// so that their release shows in its statistics.
TEST_F(RenderStatesGroupsTest, DestroyingTheGroupsDeletesTheRegisteredOnesToo)
{
    const auto used = [] {
        HeapStatistics statistics{};
        Memory::GetHeapStatistics(Memory::DefaultHeapId, &statistics);
        return statistics.used;
    };
    constexpr std::size_t kSettings = (1 << 20) / sizeof(RenderStateSetting);
    const std::size_t before = used();
    auto* registered = new RenderStatesGroup();
    // Add keeps repeated settings one by one, so the same setting can fill the megabyte; the
    // assertion on the heap use confirms it.
    for (std::size_t index = 0; index < kSettings; ++index)
        registered->Add(RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE, 1);
    // From here on the registry owns the group and the test must not delete it. The second name
    // leads to the same object, so deleting once per name would free it twice.
    RenderStatesGroups::Register("Extra", registered);
    RenderStatesGroups::Register("Extra too", registered);
    ASSERT_GE(used(), before + (1 << 20));

    RenderStatesGroups::DestroyAll();
    EXPECT_EQ(RenderStatesGroups::GetCount(), 0);
    EXPECT_FALSE(RenderStatesGroups::IsBuilt());
    // The built groups are freed too, so the use may even drop below its starting value. Hence the
    // check is only for less than the added megabyte.
    EXPECT_LT(used(), before + (1 << 20)) << "the registered group is deleted";
}
} // namespace
