/*
 * Checks the stack of render states that stands between the code and the device. Pushes and pops
 * change the value of a slot on the stack, and the device hears of it when Flush sends the slots
 * whose value differs from the last one sent. Overrides come as scoped RenderState objects, as a
 * RenderStateList that is restored at once, or as a RenderStatesGroup. Whichever is used, the
 * depth has to return to the SLOT_COUNT base entries.
 */
#include "render/device/RenderState.h"
#include "render/device/RenderStatesGroup.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RenderStateTest : public DeviceFixture
{
protected:
    RenderStateTest()
    {
        Open();
        // Sends the base states now, so that the tests see just the changes they make themselves.
        RenderStateStack::Flush();
        ClearCalls();
    }

    static std::vector<std::string> FlushCalls()
    {
        // Dropping the earlier calls first makes the answer hold this one flush and nothing before
        // it.
        ClearCalls();
        RenderStateStack::Flush();
        return Calls("IDirect3DDevice9::SetRenderState");
    }
};

TEST_F(RenderStateTest, OpenedDeviceGetsTheBaseStatesInSlotOrder)
{
    // After a reset the device no longer has the states that were sent, so the next flush must
    // send every slot again, changed or not. The expected order is that of the slots, not of the
    // render state numbers: 22 and 168 come before 7.
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    Device().CheckCooperativeLevel();
    EXPECT_THAT(FlushCalls(),
                ElementsAre("IDirect3DDevice9::SetRenderState(22, 3)", "IDirect3DDevice9::SetRenderState(168, 15)",
                            "IDirect3DDevice9::SetRenderState(7, 1)", "IDirect3DDevice9::SetRenderState(14, 1)",
                            "IDirect3DDevice9::SetRenderState(23, 4)", "IDirect3DDevice9::SetRenderState(15, 0)",
                            "IDirect3DDevice9::SetRenderState(25, 8)", "IDirect3DDevice9::SetRenderState(24, 128)",
                            "IDirect3DDevice9::SetRenderState(27, 0)", "IDirect3DDevice9::SetRenderState(19, 5)",
                            "IDirect3DDevice9::SetRenderState(20, 6)", "IDirect3DDevice9::SetRenderState(28, 0)",
                            "IDirect3DDevice9::SetRenderState(35, 0)", "IDirect3DDevice9::SetRenderState(34, 0)",
                            "IDirect3DDevice9::SetRenderState(36, 0)", "IDirect3DDevice9::SetRenderState(37, 0)",
                            "IDirect3DDevice9::SetRenderState(8, 3)", "IDirect3DDevice9::SetRenderState(9, 2)",
                            "IDirect3DDevice9::SetRenderState(26, 0)", "IDirect3DDevice9::SetRenderState(136, 1)",
                            "IDirect3DDevice9::SetRenderState(38, 0)", "IDirect3DDevice9::SetRenderState(48, 0)",
                            "IDirect3DDevice9::SetRenderState(174, 0)", "IDirect3DDevice9::SetRenderState(171, 1)",
                            "IDirect3DDevice9::SetRenderState(52, 0)", "IDirect3DDevice9::SetRenderState(53, 1)",
                            "IDirect3DDevice9::SetRenderState(54, 1)", "IDirect3DDevice9::SetRenderState(55, 1)",
                            "IDirect3DDevice9::SetRenderState(56, 1)", "IDirect3DDevice9::SetRenderState(57, 0)",
                            "IDirect3DDevice9::SetRenderState(58, 255)"));
    // Nothing was pushed since, so a second flush has nothing to send.
    EXPECT_THAT(FlushCalls(), IsEmpty());
    std::uint32_t stencilMask = 0;
    ASSERT_EQ(Direct3DDevice().GetRenderState(D3DRS_STENCILMASK, &stencilMask), D3D_OK);
    EXPECT_EQ(stencilMask, 255u);
}

TEST_F(RenderStateTest, OnlyChangedValuesReachTheDevice)
{
    {
        // D3DCULL_CCW is already the base value, so neither this push nor its pop at the end of
        // the block costs a device call.
        const RenderState same = RenderState::PushCullMode(D3DCULL_CCW);
        EXPECT_THAT(FlushCalls(), IsEmpty());
    }
    EXPECT_THAT(FlushCalls(), IsEmpty());

    {
        const RenderState blend = RenderState::PushAlphaBlendEnable(1);
        const RenderState source = RenderState::PushSrcBlend(D3DBLEND_ONE);
        EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(27, 1)", "IDirect3DDevice9::SetRenderState(19, 2)"));
    }
    // Leaving the block popped both overrides, and the flush sends the base values 0 and 5 again.
    EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(27, 0)", "IDirect3DDevice9::SetRenderState(19, 5)"));

    {
        // Nested overrides that end where they began cost nothing.
        const RenderState outer = RenderState::PushZFunc(D3DCMP_ALWAYS);
        {
            // Pushed and popped between two flushes, so the value D3DCMP_NEVER does not reach the
            // device; the flush finds the outer value 8 on top.
            const RenderState inner = RenderState::PushZFunc(D3DCMP_NEVER);
        }
        EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(23, 8)"));
    }
}

TEST_F(RenderStateTest, UnscopedPushesAreRestoredAsAList)
{
    RenderStateList list;
    RenderStateStack::PushFogEnable(list, 1);
    // Render states are 32-bit integers, so a float goes in by its bits: 1.0f is 0x3F800000, or
    // 1065353216.
    RenderStateStack::PushFogStart(list, 1.0f);
    RenderStateStack::PushStencilRef(list, 0xAB);
    EXPECT_EQ(list.count, 3);
    EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(28, 1)",
                                          "IDirect3DDevice9::SetRenderState(36, 1065353216)",
                                          "IDirect3DDevice9::SetRenderState(57, 171)"));
    // Pops the three entries that the list counted and sets the count back to 0, which makes the
    // second Restore below do nothing.
    list.Restore();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT);
    EXPECT_EQ(RenderStateStack::GetValue(RENDER_STATE_SLOT_FOGSTART), 0u);
    list.Restore();
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT);

    RenderStateStack::PushFillMode(list, 2);
    // Clear forgets the entry without popping it, so the fill mode push stays on the stack until
    // the Pop at the end of the test.
    list.Clear();
    list.Restore();
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT + 1) << "a cleared list pops nothing";
    RenderStateStack::Pop();
}

TEST_F(RenderStateTest, GroupsApplyAndRestoreAroundScopedOverrides)
{
    RenderStatesGroup group;
    group.Add(RENDER_STATE_SLOT_CULLMODE, D3DRS_CULLMODE, D3DCULL_NONE);
    group.Add(RENDER_STATE_SLOT_ZWRITEENABLE, D3DRS_ZWRITEENABLE, 0);
    group.Apply();
    // While a group is applied, its marker here equals the slot of the last setting added; Restore
    // puts it back to NOT_APPLIED.
    EXPECT_EQ(group.GetMarker(), RENDER_STATE_SLOT_ZWRITEENABLE);
    {
        // Lies on top of the group's own cull entry, so its pop uncovers the group's D3DCULL_NONE
        // and not the base value.
        const RenderState cull = RenderState::PushCullMode(D3DCULL_CW);
        EXPECT_EQ(RenderStateStack::GetValue(RENDER_STATE_SLOT_CULLMODE), D3DCULL_CW);
    }
    EXPECT_EQ(RenderStateStack::GetValue(RENDER_STATE_SLOT_CULLMODE), D3DCULL_NONE);
    // D3DCULL_CW was gone before the flush, so just the group's two values are sent.
    EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(22, 1)", "IDirect3DDevice9::SetRenderState(14, 0)"));
    group.Restore();
    EXPECT_EQ(group.GetMarker(), RenderStatesGroup::NOT_APPLIED);
    EXPECT_EQ(RenderStateStack::GetValue(RENDER_STATE_SLOT_CULLMODE), D3DCULL_CCW);
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT);

    RenderStatesGroup empty;
    // This group was not applied, so Restore must leave the stack alone; a pop here would take
    // away a base entry.
    empty.Restore();
    EXPECT_EQ(empty.GetMarker(), RenderStatesGroup::NOT_APPLIED);
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT);
}

// A setting names its slot and the render state it sets; its pop gives the slot back its earlier value
// under the render state that the push wrote.
TEST_F(RenderStateTest, APopPutsBackTheValueUnderTheStateOfItsPush)
{
    RenderStatesGroup group;
    // Pairs the cull slot with the fill mode state on purpose, to show that the slot and the state
    // are kept apart.
    group.Add(RENDER_STATE_SLOT_CULLMODE, D3DRS_FILLMODE, 2);
    group.Apply();
    EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(8, 2)"));
    group.Restore();
    // The 3 is the cull slot's earlier value, D3DCULL_CCW, sent under render state 8 because the
    // push wrote that state.
    EXPECT_THAT(FlushCalls(), ElementsAre("IDirect3DDevice9::SetRenderState(8, 3)"));
}

TEST_F(RenderStateTest, StackRefusesPushesBeyondItsCapacityAndPopsOfNothing)
{
    RenderStateList list;
    // Fills the stack up to its capacity. The list counts every push, so a single Restore later
    // takes them all off.
    while (RenderStateStack::GetDepth() < RenderStateStack::STACK_CAPACITY)
        RenderStateStack::PushZEnable(list, 0);
    CapturedLog log;
    {
        // The push is refused, so the object's end must not pop either, or it would remove one of
        // the list's entries.
        const RenderState refused = RenderState::PushCullMode(D3DCULL_NONE);
        EXPECT_EQ(RenderStateStack::GetValue(RENDER_STATE_SLOT_CULLMODE), D3DCULL_CCW);
    }
    // A single message: the end of the refused object logs nothing of its own.
    EXPECT_THAT(log.Messages(), ElementsAre("RenderStateStack::Push: the stack is full (2048 entries), render state 22 not set\n"));
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::STACK_CAPACITY) << "the refused push's pop took nothing";
    list.Restore();
    EXPECT_EQ(RenderStateStack::GetValue(RENDER_STATE_SLOT_ZENABLE), 1u);

    log.Clear();
    RenderStatesGroup outside;
    // The first setting is refused for its slot. The second names a valid slot but is refused as
    // well, because a push below it in the group was.
    outside.Add(40, D3DRS_ZENABLE, 0);
    outside.Add(RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE, 0);
    outside.Apply();
    outside.Restore();
    // Neither setting got onto the stack, so Restore had nothing to pop and the base entries are
    // all still there.
    EXPECT_EQ(RenderStateStack::GetDepth(), RenderStateStack::SLOT_COUNT);
    EXPECT_THAT(log.Messages(), ElementsAre("RenderStateStack::Push: slot 40 is outside the table, render state 7 not set\n",
                                            "RenderStateStack::Push: a push below it was refused, render state 7 not set\n"));

    CloseDevice();
    log.Clear();
    // Closing the device emptied the stack. The pop is logged and the depth stays at 0 instead of
    // going below it.
    RenderStateStack::Pop();
    EXPECT_EQ(RenderStateStack::GetDepth(), 0);
    EXPECT_THAT(log.Messages(), ElementsAre("RenderStateStack::Pop: the stack is empty\n"));
}
