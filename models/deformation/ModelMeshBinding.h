#pragma once

#include "foundation/core/NonCopyable.h"
#include "models/gr2/MeshData.h"

#include <cstdint>
#include <memory>

class AxisAlignedBox;
class Matrix4;
class Mesh;
class ModelData;
class WorldPose;
struct MeshLoadOptions;
namespace anim
{
struct gr2_mesh_binding;
struct gr2_mesh_deformer;
} // namespace anim

// Ties one engine mesh to the model it belongs to, so that it follows the model's posed skeleton. A rigid
// mesh (at most one bone binding) follows the bone its first bone binding names: Deform sets the mesh's
// transform from that bone's composite matrix (its motion away from the bind pose) and hands it to every
// instance of the mesh. A skinned mesh is deformed: a deformer recomputes its vertices from the model
// file's bind-pose vertices and the posed bones and writes them into the mesh's vertex buffer, on the
// calling thread (Gr2Deformer, the default, owned by the binding) or on the application's worker
// (AsyncDeformer, asked for by the load options; the pose must then stay unchanged until the mesh has
// been drawn). GetBounds gives the mesh's box under a pose from the boxes the file stores per bone binding.
//
// Safety of the vertex data: when a skinned mesh gets its deformer, every vertex bone index of the model
// file's mesh that lies beyond the mesh's bone bindings is set to 0 (logged), so skinning never reads
// outside its matrices. A skinned mesh for whose layout no deformer exists is logged once and keeps its
// bind-pose vertices.
//
// Holds a count on the mesh and a handle (with a count on the file) on the mesh data. Built on a loading
// thread or the main thread, then used by the thread that animates the model.
//
//   ModelMeshBinding binding(mesh, file->GetMesh(0), file->GetModel(0), &options);
//   binding.Deform(*worldPose);
//   AxisAlignedBox bounds = binding.GetBounds(worldPose);
class ModelMeshBinding : public NonCopyable
{
public:
    // Does the vertex work of skinned meshes for their bindings.
    class Deformer
    {
    public:
        virtual ~Deformer() = default;
        virtual void Deform(ModelMeshBinding& binding, WorldPose& pose) = 0;
        // Forgets everything pending for the binding, which is about to go or to change its deformer.
        virtual void Detach(ModelMeshBinding&) {}
    };

    // options may be null (deformation at once, by a deformer of the binding's own).
    ModelMeshBinding(Mesh* mesh, const MeshData& meshData, const ModelData& model, const MeshLoadOptions* options);
    virtual ~ModelMeshBinding();

    void Deform(WorldPose& pose);
    // The union of the bone bindings' boxes through their bones' world matrices in the pose (without a
    // pose, their rest matrices); also becomes the mesh's bounding box. Empty without bone bindings.
    AxisAlignedBox GetBounds(const WorldPose* pose);

    // Detaches the binding from the deformer held (deleted when owned) and takes the new one.
    void SetDeformer(Deformer* deformer, bool owns);
    Deformer* GetDeformer() const { return m_deformer; }

    void SetExtraTransform(const Matrix4& transform);
    // The identity when none is set.
    Matrix4 GetExtraTransform() const;
    bool HasExtraTransform() const { return m_extraTransform != nullptr; }

    Mesh* GetMesh() const { return m_mesh; }
    const MeshData& GetMeshData() const { return m_meshData; }
    bool IsRigid() const { return m_meshData.IsRigid(); }
    // The skeleton bone a rigid mesh follows; -1 when none.
    std::int32_t GetBoneIndex() const { return m_boneIndex; }
    // Null when the mesh could not be bound to the model's skeleton.
    const anim::gr2_mesh_binding* GetMeshBinding() const { return m_meshBinding; }
    // Null for rigid meshes and for skinned meshes without a deformer for their layout.
    const anim::gr2_mesh_deformer* GetMeshDeformer() const { return m_meshDeformer; }

private:
    void CreateMeshDeformer(const ModelData& model);
    void DeformRigid(const WorldPose& pose);

    Mesh* m_mesh;
    MeshData m_meshData;
    std::unique_ptr<Matrix4> m_extraTransform;
    anim::gr2_mesh_binding* m_meshBinding = nullptr;
    anim::gr2_mesh_deformer* m_meshDeformer = nullptr;
    Deformer* m_deformer = nullptr;
    bool m_ownsDeformer = false;
    std::int32_t m_boneIndex = -1;
};
