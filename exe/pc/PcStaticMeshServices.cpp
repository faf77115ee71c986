/*
 * Loads static meshes and wraps the resulting mesh groups in the interfaces the scene uses. A
 * wrapper group holds one count on its mesh group, gives access to its meshes for their bounding
 * boxes and creates instances that append draw calls. Loading also adds to a running count of
 * meshes.
 */
#include "exe/pc/PcStaticMeshServices.h"

#include "models/gr2/ModelUtil.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/meshes/MeshInstance.h"

#include <memory>

namespace
{
class PropMeshPart final : public StaticMesh
{
public:
    explicit PropMeshPart(const Mesh& mesh) : m_mesh(mesh) {}
    const AxisAlignedBox& GetBoundingBox() const override { return m_mesh.GetBoundingBox(); }

private:
    // A plain reference: the part is usable while the PropMeshGroup that contains it keeps its
    // count on the mesh group.
    const Mesh& m_mesh;
};

class PropMeshGroupInstance final : public StaticMeshGroupInstance
{
public:
    explicit PropMeshGroupInstance(std::unique_ptr<MeshGroupInstance> instance) : m_instance(std::move(instance)) {}
    int GetMeshCount() const override { return static_cast<int>(m_instance->GetMeshCount()); }
    void AppendDrawCalls(int index, ModelUtil::DrawCallList& calls) override
    {
        // With 3 meshes, indices 0 to 2 add draw calls, while -1 and 3 add nothing. The check
        // comes before the cast, which would turn -1 into a huge unsigned index.
        if (index >= 0 && index < GetMeshCount())
            m_instance->GetMesh(static_cast<std::uint32_t>(index)).AppendDrawCalls(calls);
    }

private:
    std::unique_ptr<MeshGroupInstance> m_instance;
};

// The scene's group over a mesh group of the model side: takes over the count it is made with.
class PropMeshGroup final : public StaticMeshGroup
{
public:
    explicit PropMeshGroup(MeshGroup* group) : m_group(group)
    {
        m_meshes.reserve(group->GetMeshCount());
        for (std::uint32_t index = 0; index < group->GetMeshCount(); ++index)
            m_meshes.emplace_back(*group->GetMesh(index));
    }
    ~PropMeshGroup() override { m_group->Release(); }
    PropMeshGroup(const PropMeshGroup&) = delete;
    PropMeshGroup& operator=(const PropMeshGroup&) = delete;

    const AxisAlignedBox& GetBoundingBox() const override { return m_group->GetBoundingBox(); }
    const StaticMesh* GetMesh(int index) const override
    {
        // Points into the vector, which is filled in the constructor and not changed later, so the
        // address holds until the group is destroyed.
        return index >= 0 && index < static_cast<int>(m_meshes.size()) ? &m_meshes[static_cast<std::size_t>(index)]
                                                                        : nullptr;
    }
    StaticMeshGroupInstance* CreateInstance() override { return new PropMeshGroupInstance(m_group->CreateInstance()); }

private:
    MeshGroup* m_group;
    std::vector<PropMeshPart> m_meshes;
};
} // namespace

bool PcStaticMeshServices::LoadStaticMeshes(const String& path, std::vector<StaticMeshGroup*>& groups)
{
    std::vector<MeshGroup*> loaded;
    // On failure the caller's list is left as it was; on success new groups are added behind those
    // already in it.
    if (!ModelUtil::LoadStaticMeshes(path, loaded, nullptr))
        return false;
    for (MeshGroup* group : loaded)
    {
        // Counts meshes, not groups: two groups with 2 and 3 meshes add 5.
        m_meshesLoaded += group->GetMeshCount();
        // The raw pointer passes ownership to the caller; deleting the wrapper releases the count.
        groups.push_back(new PropMeshGroup(group));
    }
    return true;
}
