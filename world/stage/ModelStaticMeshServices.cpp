/*
 * Puts the scene's static-mesh interface over mesh groups loaded by the model side. Each loaded
 * group gets a wrapper that holds the group's count until it is deleted, and the wrappers go to
 * the caller as raw pointers. Mesh wrappers borrow from their group, while an instance wrapper
 * owns the instance it had the group create.
 */
#include "world/stage/ModelStaticMeshServices.h"

#include "foundation/math/AxisAlignedBox.h"
#include "models/gr2/ModelUtil.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/meshes/MeshInstance.h"

namespace
{
class ModelStaticMesh final : public StaticMesh
{
public:
    explicit ModelStaticMesh(const Mesh& mesh) : m_mesh(mesh) {}
    const AxisAlignedBox& GetBoundingBox() const override { return m_mesh.GetBoundingBox(); }

private:
    // Borrowed from the group, so this object must not outlive the count its group wrapper holds.
    const Mesh& m_mesh;
};

class ModelStaticMeshGroupInstance final : public StaticMeshGroupInstance
{
public:
    explicit ModelStaticMeshGroupInstance(MeshGroup& group) : m_instance(group.CreateInstance()) {}
    int GetMeshCount() const override { return static_cast<int>(m_instance->GetMeshCount()); }
    void AppendDrawCalls(int index, std::vector<std::unique_ptr<ModelUtil::BasicDrawCall>>& calls) override
    {
        m_instance->GetMesh(static_cast<std::uint32_t>(index)).AppendDrawCalls(calls);
    }

private:
    std::unique_ptr<MeshGroupInstance> m_instance;
};

class ModelStaticMeshGroup final : public StaticMeshGroup
{
public:
    // Takes over the group's count.
    explicit ModelStaticMeshGroup(MeshGroup* group) : m_group(group)
    {
        for (std::uint32_t i = 0; i < group->GetMeshCount(); ++i)
            m_meshes.push_back(std::make_unique<ModelStaticMesh>(*group->GetMesh(i)));
    }
    ~ModelStaticMeshGroup() override
    {
        // The mesh wrappers refer into the group, so they go before the count that keeps it is
        // given back.
        m_meshes.clear();
        m_group->Release();
    }
    // A copy would release the same count a second time.
    ModelStaticMeshGroup(const ModelStaticMeshGroup&) = delete;
    ModelStaticMeshGroup& operator=(const ModelStaticMeshGroup&) = delete;

    const AxisAlignedBox& GetBoundingBox() const override { return m_group->GetBoundingBox(); }
    const StaticMesh* GetMesh(int index) const override
    {
        // With three meshes, 0 to 2 give a mesh, while -1 and 3 give null.
        return index >= 0 && static_cast<std::size_t>(index) < m_meshes.size() ? m_meshes[static_cast<std::size_t>(index)].get()
                                                                                : nullptr;
    }
    StaticMeshGroupInstance* CreateInstance() override { return new ModelStaticMeshGroupInstance(*m_group); }

private:
    MeshGroup* m_group;
    std::vector<std::unique_ptr<ModelStaticMesh>> m_meshes;
};
} // namespace

bool ModelStaticMeshServices::LoadStaticMeshes(const String& path, std::vector<StaticMeshGroup*>& groups)
{
    std::vector<MeshGroup*> meshGroups;
    // A failed load returns before the caller's list or the mesh total is touched.
    if (!ModelUtil::LoadStaticMeshes(path, meshGroups, nullptr))
        return false;
    for (MeshGroup* group : meshGroups)
    {
        m_meshesLoaded += group->GetMeshCount();
        groups.push_back(new ModelStaticMeshGroup(group));
    }
    return true;
}
