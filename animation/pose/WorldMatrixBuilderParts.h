#pragma once

#include "animation/pose/WorldMatrixBuilders.h"

// The parts both variants of the world-matrix builders share (WorldMatrixBuilders.h): the local matrix's
// 3x3 part, row by row (the transpose of R(orientation), times scale-shear when there is one), and the two
// builders over a variant's routine that multiplies those rows and the position with the parent.
//
//   constexpr WorldMatrixBuilderRoutines routines = BuildersOver<&AffineWorldRows>();

void LocalLinearRows(const float* orientation, const float* scaleShear, float* rows);

// world = (rows, position) * parent, column 3 (0, 0, 0, 1).
using AffineWorldRowsRoutine = void (*)(const float* rows, const float* position, const float* parent, float* world);

template <AffineWorldRowsRoutine Rows>
void FullBuilder(const float* position, const float* orientation, const float* scaleShear, const float* parent,
                 float* world)
{
    float rows[9];
    LocalLinearRows(orientation, scaleShear, rows);
    Rows(rows, position, parent, world);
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
