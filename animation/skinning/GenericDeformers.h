#pragma once

#include "animation/AnimNamespace.h"
#include "animation/skinning/DeformerEntry.h"

#include <cstdint>

namespace anim
{
// The portable skinning routines: one indexed and one direct routine per pair of vertex layouts, plain
// 32-bit floating point, any alignment, the caller's strides and tail. Per vertex the bone matrices are
// blended once, weighted by BoneWeights byte / 255 (weights are used as stored, never renormalised), and
// the blend is applied to the position and to every direction (directions are not renormalised). The
// routines check nothing: the caller vouches for counts, pointers, strides and bone indices. The SSE
// routines (SseDeformers.h) hand calls they cannot take to the routines of these rows.
//
//   const gr2_deformer_entry& row = GenericDeformerRows()[GenericRowFourBonesNormalTangent];
//   row.DeformIndexed(count, source, destination, boneMap, composites, 2, 52, 44);

// The generic rows in registration order.
enum GenericDeformerRow : std::int32_t
{
    GenericRowOneBoneNormal,                   // P I1 N -> P N
    GenericRowOneBoneNormalTangent,            // P I1 N Tg -> P N Tg
    GenericRowOneBoneNormalTangentBinormal,    // P I1 N Tg Bn -> P N Tg Bn
    GenericRowTwoBonesNormal,                  // P W2 I2 N -> P N
    GenericRowTwoBonesNormalTangent,           // P W2 I2 N Tg -> P N Tg
    GenericRowTwoBonesNormalTangentBinormal,   // P W2 I2 N Tg Bn -> P N Tg Bn
    GenericRowFourBonesNormal,                 // P W4 I4 N -> P N
    GenericRowFourBonesNormalTangent,          // P W4 I4 N Tg -> P N Tg
    GenericRowFourBonesPosition,               // P W4 I4 -> P
    GenericRowFourBonesNormalDroppingUV,       // P W4 I4 N UV -> P N
    GenericRowFourBonesNormalTangentBinormal,  // P W4 I4 N Tg Bn -> P N Tg Bn
    GenericRowRigidNormal,                     // P N -> P N
    GenericRowRigidNormalTangent,              // P N Tg -> P N Tg
    GenericRowRigidNormalTangentBinormal,      // P N Tg Bn -> P N Tg Bn
    GenericRowTwoBonesPositionKeepingUV,       // P W2 I2 UV -> P UV (the UV is not written)
};

inline constexpr std::int32_t GenericDeformerRowCount = GenericRowTwoBonesPositionKeepingUV + 1;

const gr2_deformer_entry* GenericDeformerRows();

// Rearranges each destination vertex from P N Tg UV to P N UV Tg in place. A null destination is a
// parameter-check failure (origin Deformer) and changes nothing.
void MoveTexCoordsBeforeTangent(std::int32_t count, void* destVertices, std::int32_t destStride);

// Registers the generic rows in the process-wide table, then, for the three layouts P I1/W2 I2/W4 I4 N Tg
// UV, a row to P N UV Tg made of the table's exact row to P N Tg UV (an SSE row, so none without SSE) and
// the rearrangement. The table's fill runs it once, after the SSE rows: the table is read-only once
// filled (deformation workers read it from other threads while the main thread looks rows up).
void RegisterGenericDeformers();
} // namespace anim
