#pragma once

#include "animation/AnimNamespace.h"
#include "animation/pose/WorldMatrixBuilders.h"

// The parts both variants of the world-matrix builders share (WorldMatrixBuilders.h): the linear part
// R(orientation), times scale-shear when there is one (for column vectors: the local matrix's 3x3 part is
// its transpose, so local row r is linear column r), and the two builders over a variant's routine that
// multiplies that part and the position with the parent.
//
//   constexpr WorldMatrixBuilderRoutines routines = BuildersOver<&AffineWorldRows>();

namespace anim
{
void LocalLinearPart(const float* orientation, const float* scaleShear, float* linear);

// world = (linear transposed, position) * parent, column 3 (0, 0, 0, 1).
using AffineWorldRowsRoutine = void (*)(const float* linear, const float* position, const float* parent, float* world);

template <AffineWorldRowsRoutine Rows>
void FullBuilder(const float* position, const float* orientation, const float* scaleShear, const float* parent,
                 float* world)
{
    float linear[9];
    LocalLinearPart(orientation, scaleShear, linear);
    Rows(linear, position, parent, world);
}

template <AffineWorldRowsRoutine Rows>
void PositionOrientationBuilder(const float* position, const float* orientation, const float* parent, float* world)
{
    FullBuilder<Rows>(position, orientation, nullptr, parent, world);
}

template <AffineWorldRowsRoutine Rows>
constexpr WorldMatrixBuilderRoutines BuildersOver()
{
    return {&FullBuilder<Rows>, &PositionOrientationBuilder<Rows>};
}
} // namespace anim
