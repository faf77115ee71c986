#pragma once

#include "animation/AnimNamespace.h"
#include "animation/skinning/DeformerEntry.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// A mesh deformer: the deformer table's row for one pair of vertex layouts and a deformation kind, made
// once per mesh and run every frame over its vertices with the current skinning matrices. A deformer
// refers to no mesh or skeleton, never changes, and may run on any number of threads at once (over
// destinations that do not overlap).
//
//   gr2_mesh_deformer* deformer = MakeMeshDeformer(meshLayout, vertex_layouts::P_N_Tg_UV, DeformPositionNormalTangent, 0);
//   RunMeshDeformer(deformer, BindingFromBoneMap(binding), composites, vertexCount, vertices, out);
//   DestroyMeshDeformer(deformer);

namespace anim
{
struct gr2_mesh_deformer
{
    gr2_deformer_entry Row;
    // 32-bit words copied behind each vertex, and the byte sizes of the caller's two layouts.
    std::int32_t TailWords;
    std::int32_t SourceStride;
    std::int32_t DestStride;
};

// Tail mode 1 accepts a destination tail shorter than the source's; any other value does not.
inline constexpr std::int32_t AcceptShorterTail = 1;

// Looks the layouts up in the process-wide table. Null, without a message, when no row serves them or
// memory runs out.
gr2_mesh_deformer* MakeMeshDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout,
                                    std::int32_t kind, std::int32_t tailMode);
// Null is ignored.
void DestroyMeshDeformer(gr2_mesh_deformer* deformer);

bool MeshDeformerIsAccelerated(const gr2_mesh_deformer* deformer);

// Deforms vertexCount vertices: through the index array when there is one, else directly by bone number;
// then the row's post pass. A count of 0 runs nothing.
void RunMeshDeformer(const gr2_mesh_deformer* deformer, const std::int32_t* matrixIndices, const float* matrixBuffer,
                     std::int32_t vertexCount, const void* sourceVertices, void* destVertices);
} // namespace anim
