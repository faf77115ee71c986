/*
 * Checks the order and the device calls that executing a render queue produces. Each test opens
 * scopes that set the state new items are keyed with, queues tagged links, executes the queue and
 * compares two results: the tags noted by the links as they draw, and the events read back from
 * the Direct3D call log. Expected orders follow from ids the queue hands out on first request, so
 * tests ask for materials and targets in a chosen order before or while queuing. The log is
 * cleared just before the execution under test, which keeps setup calls out of the comparison.
 */
#include "tests/scene/queue/RenderQueueFixture.h"


#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Makes the fixture's queue the current one for the whole test, because items and scopes reach the
// queue through static state rather than through a pointer.
class RenderQueueExecuteTest : public RenderQueueFixture
{
protected:
    RenderQueueExecuteTest() : m_current(m_queue.get()) { ApplyLayout(false); }

    // The materials m[0] to m[count - 1], registered in that order (ids 1 to count).
    std::vector<ShaderMaterial*> Materials(int count)
    {
        // Asking for the ids here, before anything is queued, fixes the order of materials within
        // a group: m[0] sorts before m[1] however the items are queued later.
        std::vector<ShaderMaterial*> materials;
        for (int index = 0; index < count; ++index)
        {
            materials.push_back(NewMaterial("material"));
            m_queue->GetMaterialId(materials.back());
        }
        return materials;
    }

    // Queues the link of the tag with its own material.
    void QueueWith(int tag, ShaderMaterial* material)
    {
        // The scope has to be open while the link is added, since the item takes the material that
        // is current at that moment.
        const RenderQueue::MaterialScope scope(material);
        Queue(tag);
    }

    // As a member of the derived class it is destroyed before the base fixture's destructor
    // deletes the queue, so the queue stops being current while it still exists.
    RenderQueue::CurrentScope m_current;
};

// The items are queued as 1, 2, 3 with (target id, material id) of (2, 1), (1, 2) and (1, 1).
// Sorting by target and then by material gives 3, 2, 1, so neither queuing order nor material
// alone could pass.
TEST_F(RenderQueueExecuteTest, ItemsRunByRenderTargetThenMaterialUnderEitherLayout)
{
    for (const bool menu : {false, true})
    {
        SCOPED_TRACE(menu ? "menu layout" : "minigame layout");
        // The second round expects target ids to start at 1 again, so the ids of the first round
        // must go along with its items.
        m_queue->Reset();
        ApplyLayout(menu);
        m_records.clear();
        const std::vector<ShaderMaterial*> m = Materials(2);
        // These calls also hand out the ids. Without them Target(1), whose scope opens first
        // below, could take the lower id and the expected order would turn round.
        ASSERT_EQ(m_queue->GetRenderTargetId(&Target(0)), 1u);
        ASSERT_EQ(m_queue->GetRenderTargetId(&Target(1)), 2u);
        const RenderQueue::ShaderScope shader(m_colorShader);
        {
            const RenderQueue::RenderTargetScope target(&Target(1), false);
            QueueWith(1, m[0]);
        }
        {
            const RenderQueue::RenderTargetScope target(&Target(0), false);
            QueueWith(2, m[1]);
            QueueWith(3, m[0]);
        }
        ClearCalls();
        m_queue->Execute(nullptr);

        EXPECT_THAT(DrawnTags(), ElementsAre(3, 2, 1));
        EXPECT_THAT(Events("draw"), ElementsAre("draw 3", "draw 2", "draw 1"));
        EXPECT_EQ(m_records[0].material, m[0]);
        EXPECT_EQ(m_records[1].material, m[1]);
        EXPECT_EQ(m_records[2].material, m[0]);
        EXPECT_EQ(Events("target").size(), 2u) << "one binding per target";
    }
}

TEST_F(RenderQueueExecuteTest, AnEmptyQueueSendsTheDeviceNothing)
{
    // A depth target is given, so that the absence of a pre-pass and its clear is checked along
    // with the main pass.
    m_queue->Execute(&m_depthTarget);
    EXPECT_THAT(Calls("IDirect3DDevice9::"), IsEmpty());
}

TEST_F(RenderQueueExecuteTest, PassMasksChooseThePassesAndThePrePassSkipsTransparentGroups)
{
    const std::vector<ShaderMaterial*> m = Materials(6);
    const RenderQueue::RenderTargetScope target(&Target(0), false);
    const RenderQueue::ShaderScope shader(m_colorShader);
    // Groups take ids in this order: Default 1, Alpha blending 2, Alpha testing 3; item 6 has none.
    const struct
    {
        // Also selects the material, m[tag - 1], so that items sharing a group are drawn in tag
        // order.
        int tag;
        std::uint32_t mask;
        RenderStatesGroup* group;
    } items[] = {
        {1, KeyRenderable::PASS_MAIN, Group(RenderStatesGroups::Default)},
        {2, KeyRenderable::PASS_DEPTH, Group(RenderStatesGroups::Default)},
        {3, KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH, Group(RenderStatesGroups::Default)},
        {4, KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH, Group(RenderStatesGroups::AlphaBlending)},
        {5, KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH, Group(RenderStatesGroups::AlphaTesting)},
        {6, KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH, nullptr},
    };
    for (const auto& item : items)
    {
        const RenderQueue::PassMaskScope mask(item.mask);
        // An item without a group is queued with no group scope open at all; it then sorts ahead
        // of the grouped ones, which is why 6 comes first in both passes.
        if (item.group == nullptr)
        {
            QueueWith(item.tag, m[static_cast<std::size_t>(item.tag - 1)]);
            continue;
        }
        const RenderQueue::StatesGroupScope group(item.group);
        QueueWith(item.tag, m[static_cast<std::size_t>(item.tag - 1)]);
    }
    ClearCalls();
    m_queue->Execute(&m_depthTarget);

    // The pre-pass leaves out item 1 by its mask and items 4 and 5 by their groups, leaving 6, 2,
    // 3. The main pass leaves out only item 2.
    EXPECT_THAT(DrawnTags(), ElementsAre(6, 2, 3, /* main pass */ 6, 1, 3, 4, 5));
    for (std::size_t index = 0; index < m_records.size(); ++index)
        EXPECT_EQ(m_records[index].shader, index < 3 ? m_depthPassShader : m_colorShader) << "draw " << index;
    EXPECT_EQ(m_records[1].group, Group(RenderStatesGroups::Default)) << "current, though not applied";
    // No state call stands between draws 6 and 1, as the Default group changes nothing from the
    // base states. State 27 is set for item 4 and put back to 0 before item 5.
    EXPECT_THAT(Events(), ElementsAre(
                              // Depth pre-pass: the depth target, cleared, with z-function "less" pushed.
                              "target", "depth null", "depth surface", "clear 7 FF000000", "state 23=2", "draw 6", "draw 2",
                              "draw 3",
                              // Main pass: the target with the base z-function back; groups restored and
                              // applied where they change.
                              "target", "depth null", "depth surface", "state 23=4", "draw 6", "draw 1", "draw 3", "state 27=1",
                              "draw 4", "state 15=1", "state 25=7", "state 27=0", "draw 5"));
    EXPECT_EQ(RenderQueue::GetCurrentStatesGroup(), nullptr) << "none outside execution";
}

TEST_F(RenderQueueExecuteTest, AViewPortClearsItsAreaEachTimeItBecomesCurrent)
{
    const std::vector<ShaderMaterial*> m = Materials(4);
    const ViewPort inset(10, 20, 30, 40);
    const RenderQueue::ShaderScope shader(m_colorShader);
    const RenderQueue::PassMaskScope mask(KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH);
    // Fixes the target ids as 1, 2 and 3 for the back buffer. Item 2 is queued last but has no
    // viewport, so it sorts before item 3 on the same target.
    m_queue->GetRenderTargetId(&Target(0));
    m_queue->GetRenderTargetId(&Target(1));
    m_queue->GetBackBufferId();
    {
        const RenderQueue::ViewPortScope viewPort(&inset);
        {
            const RenderQueue::RenderTargetScope target(&Target(0), false);
            QueueWith(1, m[0]);
        }
        {
            const RenderQueue::RenderTargetScope target(&Target(1), false);
            QueueWith(3, m[2]);
        }
        const RenderQueue::BackBufferScope backBuffer;
        QueueWith(4, m[3]);
    }
    {
        const RenderQueue::RenderTargetScope target(&Target(1), false);
        QueueWith(2, m[1]);
    }
    ClearCalls();
    m_queue->Execute(&m_depthTarget);

    EXPECT_THAT(DrawnTags(), ElementsAre(1, 2, 3, 4, 1, 2, 3, 4));
    // In the pre-pass items 3 and 4 share the depth target and the viewport, so nothing is set or
    // cleared between them. In the main pass they lie on different targets, and the inset is set
    // and cleared again.
    EXPECT_THAT(Events(), ElementsAre(
                              // Depth pre-pass.
                              "target", "depth null", "depth surface", "clear 7 FF000000", "viewport 10 20 30 40",
                              "clear 7 FF000000", "state 23=2", "draw 1", "viewport 0 0 640 480", "draw 2",
                              "viewport 10 20 30 40", "clear 7 FF000000", "draw 3", "draw 4", "viewport 0 0 640 480",
                              // Main pass: binding another target resets the viewport, so it is set again.
                              "target", "depth null", "depth surface", "viewport 10 20 30 40", "clear 7 FF000000",
                              "state 23=4", "draw 1", "target", "depth null", "viewport 0 0 640 480", "draw 2",
                              "viewport 10 20 30 40", "clear 7 FF000000", "draw 3",
                              // The back buffer: its own clear first, then the viewport's.
                              "target", "depth null", "depth surface", "clear 7 FF000000", "viewport 10 20 30 40",
                              "clear 7 FF000000", "draw 4", "viewport 0 0 640 480"));
}

// The queue keeps the back buffer's viewport of its first execution.
TEST_F(RenderQueueExecuteTest, TheDefaultViewPortIsTheOneOfTheFirstExecution)
{
    const std::vector<ShaderMaterial*> m = Materials(2);
    const ViewPort inset(10, 20, 30, 40);
    const RenderQueue::ShaderScope shader(m_colorShader);
    m_queue->GetBackBufferId();
    const RenderQueue::BackBufferScope backBuffer;
    {
        const RenderQueue::ViewPortScope viewPort(&inset);
        QueueWith(1, m[0]);
    }
    QueueWith(2, m[1]);
    // Runs on the fixture's 640 by 480 device, and this is where the queue takes its default
    // viewport.
    m_queue->Execute(nullptr);

    // Declared before the device that uses it, so it is destroyed after that device.
    Window window(320, 240);
    RenderDevice other;
    DisplaySettings settings;
    settings.window = &window;
    settings.width = 320;
    settings.height = 240;
    // Each switch of device leaves the states cached for the other one behind.
    RenderDevice::SetInstance(&other);
    RenderDevice::ForgetDeviceStateCaches();
    other.CreateDevice(settings, 0);
    // Drops the calls made while creating the second device.
    ClearCalls();
    m_queue->Execute(nullptr);
    // Copied before the fixture's device is put back, so the list covers just the second
    // execution.
    const std::vector<std::string> viewPorts = Events("viewport");
    // The local device is destroyed at the end of the test, so the fixture's own must be current
    // again before then.
    RenderDevice::SetInstance(&Device());
    RenderDevice::ForgetDeviceStateCaches();

    EXPECT_EQ(other.GetContext()->GetViewPort().width, 320u) << "the second device's own back buffer";
    // Item 2, without a viewport, sorts first and needs no call. Item 1 sets the inset, and the
    // closing restore uses the kept 640 by 480 although this back buffer is 320 by 240.
    EXPECT_THAT(viewPorts, ElementsAre("viewport 10 20 30 40", "viewport 0 0 640 480"));
}

TEST_F(RenderQueueExecuteTest, APendingClearHappensAtTheTargetsFirstItemOnly)
{
    const std::vector<ShaderMaterial*> m = Materials(4);
    const RenderQueue::ShaderScope shader(m_colorShader);
    {
        const RenderQueue::RenderTargetScope target(&Target(0), true);
        QueueWith(1, m[0]);
        QueueWith(2, m[1]);
    }
    {
        const RenderQueue::RenderTargetScope target(&Target(1), true);
        QueueWith(3, m[2]);
    }
    {
        const RenderQueue::RenderTargetScope backBuffer(nullptr, true);
        QueueWith(4, m[3]);
        // Requested after item 4 was queued, yet it still replaces the clear the scope asked for.
        // The colour is given with alpha in the lowest byte: 0x11223344 reaches the device as
        // 44112233.
        RenderQueue::QueueClear(RenderQueue::CLEAR_TARGET, 0x11223344u, 1.0f, 0);
    }
    ClearCalls();
    m_queue->Execute(nullptr);
    EXPECT_THAT(Events("clear"), ElementsAre("clear 7 FF000000", "clear 1 FF000000", "clear 1 44112233"))
        << "a target without a depth buffer is cleared in colour only; a request replaces the scope's";
    EXPECT_THAT(Events(), ::testing::Contains("draw 4"));

    // The first execution used up the pending clears, so a second one draws the same items over
    // what is there.
    ClearCalls();
    m_records.clear();
    m_queue->Execute(nullptr);
    EXPECT_THAT(DrawnTags(), ElementsAre(1, 2, 3, 4)) << "the items stay queued for the next view";
    EXPECT_THAT(Events("clear"), IsEmpty());
}

TEST_F(RenderQueueExecuteTest, BothBackBufferScopesClearTheWholeBackBuffer)
{
    for (const bool targetScope : {false, true})
    {
        SCOPED_TRACE(targetScope ? "render-target scope on the null target" : "back-buffer scope");
        // Removes the item of the previous round, which would otherwise be drawn a second time.
        m_queue->ReleaseItems();
        {
            const RenderQueue::ShaderScope shader(m_colorShader);
            // Exactly one of the two pointers holds a scope in a round; heap allocation lets the
            // choice be made at run time while the scope stays open until the item is queued.
            const std::unique_ptr<RenderQueue::BackBufferScope> backBuffer(
                targetScope ? nullptr : new RenderQueue::BackBufferScope());
            const std::unique_ptr<RenderQueue::RenderTargetScope> target(
                targetScope ? new RenderQueue::RenderTargetScope(nullptr, true) : nullptr);
            Queue(1);
        }
        ClearCalls();
        m_queue->Execute(nullptr);
        EXPECT_THAT(Events(), ElementsAre("target", "depth null", "depth surface", "clear 7 FF000000", "draw 1"));
    }
}
} // namespace
