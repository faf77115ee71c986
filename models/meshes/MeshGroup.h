#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
class MeshGroupInstance;

// One model: a named list of meshes with a common bounding box. The loaders fill it and then compute
// the box; its users draw it through instances (MeshGroupInstance), which hold the per-use transforms,
// materials and shaders. Shared through its count; holds one count on every mesh. No lock: built on a
// loading thread, then used on the main thread.
class MeshGroup : public ReferenceCounted, public NonCopyable
{
public:
    MeshGroup() = default;
    ~MeshGroup() override;

    std::uint32_t GetMeshCount() const { return static_cast<std::uint32_t>(m_meshes.size()); }
    // The index is below the count.
    Mesh* GetMesh(std::uint32_t index) const { return m_meshes[index]; }
    void Reserve(std::uint32_t count) { m_meshes.reserve(count); }
    // Appends the mesh with a count of the group's own; the caller keeps its count.
    void AddMesh(Mesh* mesh);

    void SetName(const String& name) { m_name = name; }
    const String& GetName() const { return m_name; }

    const AxisAlignedBox& GetBoundingBox() const { return m_boundingBox; }
    // Animated groups replace the box every frame with the bounds of their posed meshes.
    void SetBoundingBox(const AxisAlignedBox& box) { m_boundingBox = box; }
    // The union of the meshes' boxes in list order; empty without meshes or when every box is empty.
    void RecomputeBoundingBox();

    std::unique_ptr<MeshGroupInstance> CreateInstance();

private:
    std::vector<Mesh*> m_meshes;
    String m_name;
    AxisAlignedBox m_boundingBox;
};
