#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// One row of the deformer table: which skinning routines turn vertices of a source layout into vertices
// of a destination layout for a deformation kind. Both routines of a row write the members of the row's
// destination layout at the start of each destination vertex, copy tailWords 32-bit words from behind the
// row's source layout to behind its destination layout, and step by the two strides. The matrix buffer
// holds 4x4 row-major float matrices for row vectors (64 bytes each); the indexed routine finds a vertex
// bone's matrix through the index array (one entry per mesh bone), the direct routine indexes the buffer
// with the vertex's bone number itself.
//
//   entry.DeformIndexed(count, source, destination, boneMap, composites, 0, 52, 44);

namespace anim
{
// What a deformation computes: the position, then the normal, the tangent and the binormal.
enum DeformationKind : std::int32_t
{
    DeformPosition = 1,
    DeformPositionNormal = 2,
    DeformPositionNormalTangent = 3,
    DeformPositionNormalTangentBinormal = 4,
};

using DeformDirectRoutine = void (*)(std::int32_t count, const void* sourceVertices, void* destVertices,
                                     const float* matrixBuffer, std::int32_t tailWords, std::int32_t sourceStride,
                                     std::int32_t destStride);
using DeformIndexedRoutine = void (*)(std::int32_t count, const void* sourceVertices, void* destVertices,
                                      const std::int32_t* matrixIndices, const float* matrixBuffer,
                                      std::int32_t tailWords, std::int32_t sourceStride, std::int32_t destStride);
// Runs over the destination after a routine (rearranging what the routine wrote).
using DeformPostPassRoutine = void (*)(std::int32_t count, void* destVertices, std::int32_t destStride);

// Bytes of one matrix of a matrix buffer.
inline constexpr std::int32_t DeformMatrixBytes = 64;
inline constexpr std::int32_t DeformMatrixFloats = 16;

// The routine and layout fields hold pointers, so they take the pointer width of 64-bit Linux; the flags
// are 32-bit truth values.
struct gr2_deformer_entry
{
    std::int32_t Kind;
    DeformDirectRoutine DeformDirect;
    DeformIndexedRoutine DeformIndexed;
    // Null when the routine's output is final.
    DeformPostPassRoutine PostPass;
    const DataTypeMember* SourceLayout;
    const DataTypeMember* DestLayout;
    // The row's layouts may be leading parts of the caller's; what follows is copied word by word.
    std::int32_t CopiesTail;
    // With the caller's consent the destination's tail may be shorter than the source's.
    std::int32_t TailMayDiffer;
    // The routines are the SSE ones.
    std::int32_t Accelerated;
};
} // namespace anim
