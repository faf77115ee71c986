#pragma once

#include "animation/AnimNamespace.h"

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// Applying, composing and inverting bone transforms. These always use all three parts, whatever the
// flags say: a transform maps v to R(Orientation) * ScaleShear * v + Position.
//
//   gr2_transform world;
//   MultiplyTransforms(world, parentWorld, local);   // local first, then the parent

namespace anim
{
// v <- R * (ScaleShear * v); the position is ignored.
void TransformVectorInPlace(float* v, const gr2_transform& transform);
// p <- R * (ScaleShear * p) + Position
void TransformPoint(float* p, const gr2_transform& transform);

// out <- a o b (b applied first, then a); flags a | b. out must be neither a nor b.
void MultiplyTransforms(gr2_transform& out, const gr2_transform& a, const gr2_transform& b);
// t <- a o t
void PreMultiplyTransform(gr2_transform& t, const gr2_transform& a);
// t <- t o b
void PostMultiplyTransform(gr2_transform& t, const gr2_transform& b);

// out <- the inverse of t, with flags derived from the values; out may be t. A scale-shear without an
// inverse (determinant 0) gives the inverse of the rotation and position alone: the conjugate
// orientation, the unit scale-shear and the position rotated back and negated.
void InvertTransform(gr2_transform& out, const gr2_transform& t);
} // namespace anim
