/*
 * Tests how a PropList loads the groups of a model file, queues their draw calls with and without
 * a visibility test, and gives everything back when cleared. The fake model side writes group,
 * mesh and part into the start index of a draw call, and ExecutedTags runs the queue and reads
 * those indices back, so a test names the expected draws by number. The model side has to be
 * installed before Load is called.
 */
#include "foundation/math/AxisAlignedBox.h"
#include "render/cameras/Frustum.h"
#include "scene/renderables/PropList.h"
#include "tests/scene/queue/RenderQueueFixture.h"
#include "tests/scene/renderables/FakeStaticMeshes.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace
{
// A box of the view volume of the fixture's frustum (x and y in -1 to 1, depth 0 to 10) or right of it.
AxisAlignedBox Inside()
{
    return AxisAlignedBox(-0.5f, 0.5f, -0.5f, 0.5f, 1.0f, 2.0f);
}

AxisAlignedBox Outside()
{
    return AxisAlignedBox(5.0f, 6.0f, -0.5f, 0.5f, 1.0f, 2.0f);
}

class PropListTest : public RenderQueueFixture
{
protected:
    PropListTest() : m_current(m_queue.get())
    {
        ApplyLayout(false);
        m_services.shader = m_colorShader;
        m_services.material = NewMaterial("prop");
        m_services.geometry = m_geometry;
        ServiceSlot<StaticMeshServices>::Install(&m_services);
        m_frustum.Update(Matrix4::Identity, Matrix4::Orthographic(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 10.0f));
    }

    ~PropListTest() override
    {
        // What the list holds counts itself off in m_services.alive when it is deleted, so it has
        // to go before m_services does.
        m_props.Clear();
        ServiceSlot<StaticMeshServices>::Install(nullptr);
    }

    // The start indices the queued items draw, in drawing order.
    std::vector<int> ExecutedTags()
    {
        // Drops the calls logged so far, so that the tags come from this execution alone.
        ClearCalls();
        m_queue->Execute(nullptr);
        // The index starts at character 5 of an event, after "draw" and one separator.
        std::vector<int> tags;
        for (const std::string& event : Events("draw"))
            tags.push_back(std::stoi(event.substr(5)));
        return tags;
    }

    RenderQueue::CurrentScope m_current;
    FakeStaticMeshServices m_services;
    Frustum m_frustum;
    PropList m_props;
};

TEST_F(PropListTest, LoadMakesOnePropMeshPerGroupAndRenderQueuesEveryDrawCall)
{
    // Part 1 of mesh 1 in group 1 gets 100 + 10 + 1 = 111; the single part of group 2 gets 200.
    m_services.files["props.gr2"] = {{Inside(), {{Inside(), 1}, {Inside(), 2}}}, {Inside(), {{Inside(), 1}}}};
    ASSERT_TRUE(m_props.Load("props.gr2"));
    ASSERT_EQ(m_props.GetMeshes().size(), 2u);
    EXPECT_EQ(m_props.GetMeshes()[0]->meshes.size(), 2u);
    EXPECT_EQ(m_props.GetMeshes()[0]->drawCalls[1].size(), 2u);
    EXPECT_EQ(m_services.alive.drawCalls, 4);

    // The result is 2 although four draw calls are queued, so it does not count draw calls.
    EXPECT_EQ(m_props.Render(), 2u);
    EXPECT_THAT(ExecutedTags(), UnorderedElementsAre(100, 110, 111, 200));

    m_queue->ReleaseItems();
    m_props.Clear();
    EXPECT_TRUE(m_props.GetMeshes().empty());
    EXPECT_EQ(m_services.alive.drawCalls, 0);
    EXPECT_EQ(m_services.alive.instances, 0);
    EXPECT_EQ(m_services.alive.groups, 0) << "the list held the last counts";
}

TEST_F(PropListTest, AFileThatDoesNotLoadAddsNothingAndWithoutAModelSideModelsHaveNoMeshes)
{
    EXPECT_FALSE(m_props.Load("missing.gr2"));
    EXPECT_TRUE(m_props.GetMeshes().empty());
    ServiceSlot<StaticMeshServices>::Install(nullptr);
    // The path was never added to the fake's files, yet Load succeeds: with no model side
    // installed the file is not looked up.
    EXPECT_TRUE(m_props.Load("props.gr2"));
    EXPECT_TRUE(m_props.GetMeshes().empty());
}

TEST_F(PropListTest, RenderVisibleSkipsAGroupOutsideTheFrustumEvenWhenAMeshBoxIsInside)
{
    // Tag 100 is missing because its group box is outside, and 210 because its own mesh box is.
    // Only 200 passes both tests.
    m_services.files["props.gr2"] = {{Outside(), {{Inside(), 1}}}, {Inside(), {{Inside(), 1}, {Outside(), 1}}}};
    ASSERT_TRUE(m_props.Load("props.gr2"));
    m_props.RenderVisible(m_frustum);
    EXPECT_THAT(ExecutedTags(), ElementsAre(200));
}

TEST_F(PropListTest, QueueDrawCallsIfVisibleMovesTheBoxByTheTopOfTheWorldStack)
{
    m_services.files["props.gr2"] = {{Inside(), {{Inside(), 1}}}};
    ASSERT_TRUE(m_props.Load("props.gr2"));
    const PropList::DrawCalls& calls = m_props.GetMeshes()[0]->drawCalls[0];

    PropList::QueueDrawCallsIfVisible(calls, m_frustum, Outside());
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    // The box spans x from 5 to 6; moved by -5.5 it spans -0.5 to 0.5, inside the volume. The
    // matrix is popped before execution, since visibility is decided while queuing.
    m_matrixStack.PushWorld(Matrix4::Translation(Vector3(-5.5f, 0.0f, 0.0f)));
    PropList::QueueDrawCallsIfVisible(calls, m_frustum, Outside());
    m_matrixStack.PopWorld();
    EXPECT_THAT(ExecutedTags(), ElementsAre(100));
}
} // namespace
