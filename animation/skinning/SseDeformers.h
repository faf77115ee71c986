#pragma once

#include "animation/AnimNamespace.h"
#include "animation/skinning/DeformerEntry.h"
#include "animation/skinning/GenericDeformers.h"

#include <cstdint>

namespace anim
{
// SSE skinning routines for the layouts that end in texture coordinates and keep them (destinations
// P N UV, P N Tg UV and P N Tg Bn UV): twelve rows of exact layouts, registered before the generic rows
// when the processor has SSE, so they win every lookup they match. The results equal the generic
// routines' up to rounding (weights are byte * (1/255) here). The matrix buffer must be 16-byte aligned;
// the routines to P N UV also need an aligned destination (they write it with streaming stores, followed
// by a store fence), and the rigid one an aligned source. A call with misaligned data is completed by
// the generic routine of the layout without the texture coordinates, which copies them as a 2-word tail;
// each streaming routine reports its first such call once per process, the other routines say nothing.
// The routines step by their own layout sizes and ignore the tail words and strides they are given.
//
//   RegisterSSEDeformers();   // in the process-wide table's fill, before the generic rows

enum SseDeformerRow : std::int32_t
{
    SseRowOneBoneNormal,                  // P I1 N UV -> P N UV (streaming, two vertices per step)
    SseRowOneBoneNormalTangent,           // P I1 N Tg UV -> P N Tg UV
    SseRowOneBoneNormalTangentBinormal,   // P I1 N Tg Bn UV -> P N Tg Bn UV
    SseRowTwoBonesNormal,                 // P W2 I2 N UV -> P N UV (streaming)
    SseRowTwoBonesNormalTangent,          // P W2 I2 N Tg UV -> P N Tg UV
    SseRowTwoBonesNormalTangentBinormal,  // P W2 I2 N Tg Bn UV -> P N Tg Bn UV
    SseRowFourBonesNormal,                // P W4 I4 N UV -> P N UV (streaming)
    SseRowFourBonesNormalTangent,         // P W4 I4 N Tg UV -> P N Tg UV
    SseRowFourBonesNormalTangentBinormal, // P W4 I4 N Tg Bn UV -> P N Tg Bn UV
    SseRowRigidNormal,                    // P N UV -> P N UV (streaming, two vertices per step)
    SseRowRigidNormalTangent,             // P N Tg UV -> P N Tg UV
    SseRowRigidNormalTangentBinormal,     // P N Tg Bn UV -> P N Tg Bn UV
};

inline constexpr std::int32_t SseDeformerRowCount = SseRowRigidNormalTangentBinormal + 1;

// The twelve rows (also where the processor has no SSE), and the generic row each falls back to.
const gr2_deformer_entry* SseDeformerRows();
GenericDeformerRow SseDeformerFallbackRow(SseDeformerRow row);

// Registers the twelve rows in the process-wide table when ProcessorHasSse, otherwise nothing.
void RegisterSSEDeformers();
} // namespace anim
