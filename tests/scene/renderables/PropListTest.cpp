#include "foundation/math/AxisAlignedBox.h"
#include "render/cameras/Frustum.h"
#include "scene/renderables/PropList.h"
#include "scene/services/StaticMeshServices.h"
#include "tests/scene/queue/RenderQueueFixture.h"

#include <gmock/gmock.h>

#include <map>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace
{
// What the fake model side has made and not yet deleted.
struct Alive
{
    int groups = 0;
    int instances = 0;
    int drawCalls = 0;
};

struct MeshShape
{
    AxisAlignedBox box;
    int parts;
};

struct GroupShape
{
    AxisAlignedBox box;
    std::vector<MeshShape> meshes;
};

class CountedDrawCall : public ModelUtil::BasicDrawCall
{
public:
    explicit CountedDrawCall(Alive& alive) : m_alive(alive) { ++m_alive.drawCalls; }
    ~CountedDrawCall() override { --m_alive.drawCalls; }

private:
    Alive& m_alive;
};

class FakeMesh : public StaticMesh
{
public:
    explicit FakeMesh(const AxisAlignedBox& box) : m_box(box) {}
    const AxisAlignedBox& GetBoundingBox() const override { return m_box; }

private:
    AxisAlignedBox m_box;
};

// A group whose draw calls carry the tag 100 x (group number) + 10 x mesh + part as their start index.
class FakeGroup : public StaticMeshGroup
{
public:
    FakeGroup(const GroupShape& shape, int number, Shader* shader, const DrawIndexedPrimitiveDesc& geometry, Alive& alive)
        : m_shape(shape), m_number(number), m_shader(shader), m_geometry(geometry), m_alive(alive)
    {
        ++m_alive.groups;
        for (const MeshShape& mesh : shape.meshes)
            m_meshes.emplace_back(mesh.box);
    }
    ~FakeGroup() override { --m_alive.groups; }

    const AxisAlignedBox& GetBoundingBox() const override { return m_shape.box; }
    const StaticMesh* GetMesh(int index) const override { return &m_meshes.at(static_cast<std::size_t>(index)); }
    StaticMeshGroupInstance* CreateInstance() override;

    const GroupShape m_shape;
    const int m_number;
    Shader* const m_shader;
    const DrawIndexedPrimitiveDesc m_geometry;
    Alive& m_alive;

private:
    std::vector<FakeMesh> m_meshes;
};

// Holds a count on its group, as the model side's instances do.
class FakeInstance : public StaticMeshGroupInstance
{
public:
    explicit FakeInstance(FakeGroup& group) : m_group(group)
    {
        m_group.AddReference();
        ++m_group.m_alive.instances;
    }
    ~FakeInstance() override
    {
        --m_group.m_alive.instances;
        m_group.Release();
    }

    int GetMeshCount() const override { return static_cast<int>(m_group.m_shape.meshes.size()); }

    void AppendDrawCalls(int index, std::vector<std::unique_ptr<ModelUtil::BasicDrawCall>>& calls) override
    {
        for (int part = 0; part < m_group.m_shape.meshes[static_cast<std::size_t>(index)].parts; ++part)
        {
            auto call = std::make_unique<CountedDrawCall>(m_group.m_alive);
            call->worldTransform = &m_transform;
            call->shader = m_group.m_shader;
            call->geometry = m_group.m_geometry;
            call->geometry.startIndex = 100 * m_group.m_number + 10 * index + part;
            calls.push_back(std::move(call));
        }
    }

private:
    FakeGroup& m_group;
    Matrix4 m_transform;
};

StaticMeshGroupInstance* FakeGroup::CreateInstance()
{
    return new FakeInstance(*this);
}

// Model files by path.
class FakeStaticMeshServices : public StaticMeshServices
{
public:
    bool LoadStaticMeshes(const String& path, std::vector<StaticMeshGroup*>& groups) override
    {
        const auto file = files.find(path.GetCString());
        if (file == files.end())
            return false;
        for (std::size_t index = 0; index < file->second.size(); ++index)
            groups.push_back(new FakeGroup(file->second[index], static_cast<int>(index + 1), shader, geometry, alive));
        return true;
    }

    std::map<std::string, std::vector<GroupShape>> files;
    Shader* shader = nullptr;
    DrawIndexedPrimitiveDesc geometry{};
    Alive alive;
};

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
        m_services.geometry = m_geometry;
        ServiceSlot<StaticMeshServices>::Install(&m_services);
        m_frustum.Update(Matrix4::Identity, Matrix4::Orthographic(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 10.0f));
    }

    ~PropListTest() override
    {
        m_props.Clear();
        ServiceSlot<StaticMeshServices>::Install(nullptr);
    }

    // The start indices the queued items draw, in drawing order.
    std::vector<int> ExecutedTags()
    {
        ClearCalls();
        m_queue->Execute(nullptr);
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
    m_services.files["props.gr2"] = {{Inside(), {{Inside(), 1}, {Inside(), 2}}}, {Inside(), {{Inside(), 1}}}};
    ASSERT_TRUE(m_props.Load("props.gr2"));
    ASSERT_EQ(m_props.GetMeshes().size(), 2u);
    EXPECT_EQ(m_props.GetMeshes()[0]->meshes.size(), 2u);
    EXPECT_EQ(m_props.GetMeshes()[0]->drawCalls[1].size(), 2u);
    EXPECT_EQ(m_services.alive.drawCalls, 4);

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
    EXPECT_TRUE(m_props.Load("props.gr2"));
    EXPECT_TRUE(m_props.GetMeshes().empty());
}

TEST_F(PropListTest, RenderVisibleSkipsAGroupOutsideTheFrustumEvenWhenAMeshBoxIsInside)
{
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
    m_matrixStack.PushWorld(Matrix4::Translation(Vector3(-5.5f, 0.0f, 0.0f)));
    PropList::QueueDrawCallsIfVisible(calls, m_frustum, Outside());
    m_matrixStack.PopWorld();
    EXPECT_THAT(ExecutedTags(), ElementsAre(100));
}
} // namespace
