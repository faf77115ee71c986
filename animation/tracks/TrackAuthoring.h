#pragma once

#include "animation/AnimNamespace.h"

namespace anim
{
class curve2;
struct track_group;
struct transform_track;

// Authoring operations that rewrite a track group's curves in place: removing a track's initial
// transform, and changing the basis of curves and whole track groups by a linear map L (3x3, row-major,
// column vectors) with its inverse and an offset. When L is a uniform signed axis permutation (within the
// linear tolerance), a curve is rewritten in its encoding by a scale-offset-swizzle without decoding;
// otherwise every knot is decoded, transformed and encoded again in the curve's own format. Failures log
// (error) and leave the data unchanged.
//
//   TransformTrackGroup(group, offset, yUpToZUp, zUpToYUp, tolerances);

struct CurveTransformTolerances
{
    // Kept for callers that tell the two apart; the encodings here are rewritten exactly.
    float affine;
    // How far L may be from a uniform signed axis permutation (and L * Linv from the identity) for the
    // encoding path.
    float linear;
};

// Every part of the track's curves becomes relative to the track's initial transform (its value at knot
// 0), which the curves then start from as the identity. Only uncompressed (DaK32fC32f) and identity curves
// can be rewritten.
void RemoveTrackInitialTransform(transform_track& track);

// Positions: p <- L * p + offset (dimension 3).
void TransformCurve3(const float* linear, const float* inverseLinear, const float* offset,
                     const CurveTransformTolerances& tolerances, curve2& curve);
// Orientations: the rotation of each quaternion becomes L * R * Linv, its length kept (dimension 4).
void TransformCurve4(const float* linear, const float* inverseLinear, const CurveTransformTolerances& tolerances,
                     curve2& curve);
// Scale-shears: M <- L * M * Linv (dimension 9).
void TransformCurve3x3(const float* linear, const float* inverseLinear, const CurveTransformTolerances& tolerances,
                       curve2& curve);

// Every curve of every transform track that is not the identity, the loop translation, the periodic loop
// and the initial placement (which alone takes the offset).
void TransformTrackGroup(track_group& group, const float* offset, const float* linear, const float* inverseLinear,
                         const CurveTransformTolerances& tolerances);
} // namespace anim
