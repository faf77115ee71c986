/*
 * Carries the engine's calls on mesh bindings, mesh deformers and mesh data to the skinning
 * operations and the model-file reader. A binding supplies bone indices and a deformer is made for
 * a pair of vertex layouts; DeformVertices brings these together with the matrices and the
 * vertices. Pointers pass through without a test here, so what happens on null is up to the
 * operation called, except in MeshIsRigid, which reads the mesh directly.
 */
#include "animation/api/Gr2MeshApi.h"

#include "animation/records/MeshRecords.h"
#include "animation/skinning/MeshBinding.h"
#include "animation/skinning/MeshDeformer.h"
#include "modelfile/api/Gr2Api.h"

namespace Gr2Api
{
using namespace anim;

gr2_mesh_binding* NewMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton)
{
    return anim::NewMeshBinding(boundMesh, fromSkeleton, toSkeleton);
}

void FreeMeshBinding(gr2_mesh_binding* binding)
{
    DestroyMeshBinding(binding);
}

const mesh* GetMeshBindingMesh(const gr2_mesh_binding* binding)
{
    return BindingMesh(binding);
}

const skeleton* GetMeshBindingFromSkeleton(const gr2_mesh_binding* binding)
{
    return BindingFromSkeleton(binding);
}

const skeleton* GetMeshBindingToSkeleton(const gr2_mesh_binding* binding)
{
    return BindingToSkeleton(binding);
}

std::int32_t GetMeshBindingBoneCount(const gr2_mesh_binding* binding)
{
    return BindingBoneTotal(binding);
}

const std::int32_t* GetMeshBindingFromBoneIndices(const gr2_mesh_binding* binding)
{
    return BindingFromBoneMap(binding);
}

const std::int32_t* GetMeshBindingToBoneIndices(const gr2_mesh_binding* binding)
{
    return BindingToBoneMap(binding);
}

gr2_mesh_deformer* NewMeshDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout,
                                   std::int32_t kind, std::int32_t tailMode)
{
    // The source layout comes before the destination layout. Both have the same type, so swapped
    // arguments would still compile.
    return MakeMeshDeformer(sourceLayout, destLayout, kind, tailMode);
}

void FreeMeshDeformer(gr2_mesh_deformer* deformer)
{
    DestroyMeshDeformer(deformer);
}

bool MeshDeformerIsAccelerated(const gr2_mesh_deformer* deformer)
{
    return anim::MeshDeformerIsAccelerated(deformer);
}

void DeformVertices(const gr2_mesh_deformer* deformer, const std::int32_t* matrixIndices, const float* matrixBuffer,
                    std::int32_t vertexCount, const void* sourceVertices, void* destVertices)
{
    RunMeshDeformer(deformer, matrixIndices, matrixBuffer, vertexCount, sourceVertices, destVertices);
}

std::int32_t GetMeshVertexCount(const mesh* m)
{
    // GetMeshVertices makes the same reader call and takes the other field, so count and records
    // agree as long as the mesh is unchanged between the two calls.
    return modelfile::MeshVertices(m).count;
}

const void* GetMeshVertices(const mesh* m)
{
    return modelfile::MeshVertices(m).vertices;
}

bool MeshIsRigid(const mesh* m)
{
    // The null test comes first, so a mesh without a binding array is rigid whatever its count
    // says. With an array, counts 0 and 1 give true and 2 gives false. m must not be null.
    return m->BoneBindings == nullptr || m->BoneBindingCount <= 1;
}

std::int32_t GetMeshIndexCount(const mesh* m)
{
    return modelfile::MeshIndexTotal(m);
}

std::int32_t GetMeshIndexSize(const mesh* m)
{
    return modelfile::MeshIndexWidth(m);
}

const void* GetMeshIndices(const mesh* m)
{
    return modelfile::MeshIndexArray(m);
}
} // namespace Gr2Api
