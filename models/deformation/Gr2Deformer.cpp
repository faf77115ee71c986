#include "models/deformation/Gr2Deformer.h"

#include "animation/api/Gr2MeshApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "animation/skinning/MeshDeformer.h"
#include "models/meshes/Mesh.h"
#include "models/sampling/WorldPose.h"
#include "platform/cpu/Prefetch.h"
#include "render/device/VertexBuffer.h"

void Gr2Deformer::Deform(ModelMeshBinding& binding, WorldPose& pose)
{
    VertexBuffer* vertexBuffer = binding.GetMesh()->GetVertexBuffer();
    if (vertexBuffer == nullptr || binding.GetMeshDeformer() == nullptr)
        return;
    VertexBuffer::Data* target = vertexBuffer->Lock(0, 0, 0);
    if (target == nullptr)
        return;
    Skin(binding, pose, target->GetPointer());
    target->Unlock();
}

void Gr2Deformer::Skin(const ModelMeshBinding& binding, const WorldPose& pose, void* destination)
{
    const anim::gr2_mesh_deformer* deformer = binding.GetMeshDeformer();
    const anim::gr2_mesh_binding* meshBinding = binding.GetMeshBinding();
    if (deformer == nullptr || meshBinding == nullptr || destination == nullptr)
        return;
    // The bone map names bones of the binding's skeleton, and the composites are indexed by them.
    const anim::gr2_world_pose* world = pose.GetGr2Pose();
    const float* composites = Gr2Api::GetWorldPoseComposite4x4Array(world);
    if (composites == nullptr ||
        Gr2Api::GetWorldPoseBoneCount(world) < Gr2Api::GetMeshBindingFromSkeleton(meshBinding)->BoneCount)
        return;
    // On a worker the pose was just built on another core: fetch its composites together rather than
    // one miss at a time as the vertices come to them.
    const std::size_t compositeBytes =
        static_cast<std::size_t>(Gr2Api::GetWorldPoseBoneCount(world)) * anim::WorldMatrixFloats * sizeof(float);
    PrefetchForReading(composites, compositeBytes);
    const anim::mesh* deformed = Gr2Api::GetMeshBindingMesh(meshBinding);
    Gr2Api::DeformVertices(deformer, Gr2Api::GetMeshBindingFromBoneIndices(meshBinding), composites,
                           Gr2Api::GetMeshVertexCount(deformed), Gr2Api::GetMeshVertices(deformed), destination);
}
