#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class IndexBuffer;
class MeshInstance;
class PrimitiveGroup;
class Shader;
class ShaderMaterial;
class VertexBuffer;

// One piece of geometry: a vertex buffer, an index buffer and the primitive groups (index ranges with
// their material and shader) in drawing order. A mesh without a vertex buffer draws nothing. The
// transform places a rigid mesh that follows a bone; PropagateTransform hands it to the instances.
//
// Shared through its count; holds one count on each buffer and each primitive group. The instances
// register themselves for their lifetime and are not counted (each instance holds a count on its mesh,
// so a mesh outlives them). No lock: built on a loading thread, then used on the main thread; only a
// deformation job writes the vertex buffer's contents, through the buffer's own locking.
class Mesh : public ReferenceCounted, public NonCopyable
{
public:
    Mesh() = default;
    ~Mesh() override;

    VertexBuffer* GetVertexBuffer() const { return m_vertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return m_indexBuffer; }
    // Each takes a count of the mesh's own (the caller keeps its count) and drops the buffer held.
    void SetVertexBuffer(VertexBuffer* buffer);
    void SetIndexBuffer(IndexBuffer* buffer);

    void SetBoundingBox(const AxisAlignedBox& box) { m_boundingBox = box; }
    const AxisAlignedBox& GetBoundingBox() const { return m_boundingBox; }
    void SetName(const String& name) { m_name = name; }
    const String& GetName() const { return m_name; }
    void SetTransform(const Matrix4& transform) { m_transform = transform; }
    const Matrix4& GetTransform() const { return m_transform; }
    // Copies the transform into every registered instance, in registration order.
    void PropagateTransform();

    void ReservePrimitiveGroups(std::uint32_t count) { m_primitiveGroups.reserve(count); }
    // Appends the group with a count of the mesh's own.
    void AddPrimitiveGroup(PrimitiveGroup* group);
    std::uint32_t GetPrimitiveGroupCount() const { return static_cast<std::uint32_t>(m_primitiveGroups.size()); }
    PrimitiveGroup* GetPrimitiveGroup(std::uint32_t index) const { return m_primitiveGroups[index]; }
    // Gives every primitive group the material (shader) with one count per group; the caller keeps its
    // count.
    void SetMaterialOnAllGroups(ShaderMaterial* material);
    void SetShaderOnAllGroups(Shader* shader);

    // Called by MeshInstance when it is created and destroyed.
    void AddInstance(MeshInstance* instance);
    void RemoveInstance(MeshInstance* instance);
    std::uint32_t GetInstanceCount() const { return static_cast<std::uint32_t>(m_instances.size()); }

    std::unique_ptr<MeshInstance> CreateInstance();

private:
    std::vector<MeshInstance*> m_instances;
    std::vector<PrimitiveGroup*> m_primitiveGroups;
    IndexBuffer* m_indexBuffer = nullptr;
    VertexBuffer* m_vertexBuffer = nullptr;
    AxisAlignedBox m_boundingBox;
    String m_name;
    Matrix4 m_transform;
};
