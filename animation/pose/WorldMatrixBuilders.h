#pragma once

#include "animation/AnimNamespace.h"

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// The builders of a bone's world matrix from its local transform and its parent's world matrix (4x4 for
// row vectors): world = local * parent, where the local matrix's 3x3 part is the transpose of
// R(orientation) * scale-shear and its row 3 the position. One builder per kind of transform, chosen by
// its flags (scale-shear over orientation over position): the full builder, the position-and-orientation
// builder, the position-only builder (no product) and the identity (a copy of the parent). The first two
// run through a routine table filled on first use: scalar routines, or SSE routines where the processor
// has SSE (ProcessorHasSse); both give the same products up to rounding. Matrices may lie at any address;
// 16-byte aligned ones are fastest. The result must not alias the parent.
//
//   BuildWorldMatrix(transform, parentWorld, world);
//   BuildPositionOrientationWorldMatrix(position, orientation, parentWorld, world);

namespace anim
{
void BuildWorldMatrix(const gr2_transform& transform, const float* parent, float* world);

void BuildFullWorldMatrix(const float* position, const float* orientation, const float* scaleShear,
                          const float* parent, float* world);
void BuildPositionOrientationWorldMatrix(const float* position, const float* orientation, const float* parent,
                                         float* world);
void BuildPositionWorldMatrix(const float* position, const float* parent, float* world);
void BuildIdentityWorldMatrix(const float* parent, float* world);

using FullWorldMatrixBuilder = void (*)(const float* position, const float* orientation, const float* scaleShear,
                                        const float* parent, float* world);
using PositionOrientationWorldMatrixBuilder = void (*)(const float* position, const float* orientation,
                                                       const float* parent, float* world);

struct WorldMatrixBuilderRoutines
{
    FullWorldMatrixBuilder full;
    PositionOrientationWorldMatrixBuilder positionOrientation;
};

const WorldMatrixBuilderRoutines& ScalarWorldMatrixBuilders();
// Null on processor families without SSE.
const WorldMatrixBuilderRoutines* SseWorldMatrixBuilders();
// The routines in use (fills the table on first use).
WorldMatrixBuilderRoutines CurrentWorldMatrixBuilders();
} // namespace anim
