/*
 * Builds, runs and frees deformer records. MakeMeshDeformer copies the matching table row and the
 * tail and stride numbers into one runtime allocation, and RunMeshDeformer later dispatches on
 * that copy without another lookup. Running leaves the record unchanged, so one deformer can serve
 * many calls until DestroyMeshDeformer frees it.
 */
#include "animation/skinning/MeshDeformer.h"

#include "animation/skinning/DeformerTable.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <new>

namespace anim
{
namespace
{
constexpr const char* MeshDeformerSourceFile = "gr2_mesh_deformer";
} // namespace

gr2_mesh_deformer* MakeMeshDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout,
                                    std::int32_t kind, std::int32_t tailMode)
{
    gr2_deformer_entry row{};
    DeformerTailInfo tail;
    if (!LookUpDeformer(sourceLayout, destLayout, kind, tailMode == AcceptShorterTail, row, tail))
        return nullptr;
    // The deformer holds the row's routine and layout pointers, 8 bytes wide on 64-bit Linux: it needs their
    // alignment, not 4.
    void* memory = RuntimeAllocate(MeshDeformerSourceFile, __LINE__, alignof(gr2_mesh_deformer), sizeof(gr2_mesh_deformer),
                                   Gr2AllocationInstance);
    // The lookup comes before the allocation, so neither failure path has anything to free.
    if (memory == nullptr)
        return nullptr;
    return new (memory) gr2_mesh_deformer{row, tail.TailWords, tail.SourceSize, tail.DestSize};
}

// No destructor runs here, so members added to the record must not need one.
void DestroyMeshDeformer(gr2_mesh_deformer* deformer)
{
    RuntimeFree(MeshDeformerSourceFile, __LINE__, deformer);
}

bool MeshDeformerIsAccelerated(const gr2_mesh_deformer* deformer)
{
    return deformer->Row.Accelerated != 0;
}

void RunMeshDeformer(const gr2_mesh_deformer* deformer, const std::int32_t* matrixIndices, const float* matrixBuffer,
                     std::int32_t vertexCount, const void* sourceVertices, void* destVertices)
{
    // Must precede the dispatch: the rigid SSE routines load a matrix before they look at the
    // count.
    if (vertexCount == 0)
        return;
    const gr2_deformer_entry& row = deformer->Row;
    // A null index array means that matrixBuffer is already in mesh bone order, as
    // ComputeMeshBindingMatrices writes it.
    if (matrixIndices != nullptr)
        row.DeformIndexed(vertexCount, sourceVertices, destVertices, matrixIndices, matrixBuffer, deformer->TailWords,
                          deformer->SourceStride, deformer->DestStride);
    else
        row.DeformDirect(vertexCount, sourceVertices, destVertices, matrixBuffer, deformer->TailWords,
                         deformer->SourceStride, deformer->DestStride);
    // Runs over the finished destination in place, stepping by the caller's destination stride.
    if (row.PostPass != nullptr)
        row.PostPass(vertexCount, destVertices, deformer->DestStride);
}
} // namespace anim
