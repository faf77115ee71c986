#pragma once

#include "animation/AnimNamespace.h"
#include "animation/skinning/DeformerEntry.h"

#include <cstdint>

// What the generic and the SSE skinning routines share: where the members of a source vertex lie for a
// number of bones per vertex, and the two ways a vertex bone number finds its matrix.
//
//   const float* m = ThroughIndexArray{boneMap, composites}(vertex[SourceMembers<4>::Indices + k]);

namespace anim
{
inline constexpr std::int32_t SkinPositionBytes = 12;
inline constexpr std::int32_t SkinDirectionBytes = 12;

// Slots: 0 for rigid vertices (P, then directions), 1 for one 32-bit bone index (P I1), 2 or 4 for weight
// and index bytes (P W2 I2, P W4 I4).
template <int Slots>
struct SourceMembers
{
    static constexpr int Weights = SkinPositionBytes;
    static constexpr int Indices = Slots >= 2 ? SkinPositionBytes + Slots : SkinPositionBytes;
    static constexpr int Directions = Slots == 0   ? SkinPositionBytes
                                      : Slots == 1 ? SkinPositionBytes + 4
                                                   : SkinPositionBytes + 2 * Slots;
};

// The indexed routines: the mesh bone's entry of the index array names the matrix.
struct ThroughIndexArray
{
    const std::int32_t* indices;
    const float* buffer;
    const float* operator()(std::uint32_t bone) const { return buffer + DeformMatrixFloats * indices[bone]; }
};

// The direct routines: the bone number names the matrix.
struct ByBoneNumber
{
    const float* buffer;
    const float* operator()(std::uint32_t bone) const { return buffer + DeformMatrixFloats * bone; }
};
} // namespace anim
