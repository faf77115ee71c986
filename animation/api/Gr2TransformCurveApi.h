#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/CurveIdentification.h"
#include "animation/curves/CurveOperations.h"
#include "animation/transform/TransformBlending.h"
#include "animation/transform/TransformComposition.h"
#include "animation/transform/TransformMatrices.h"
#include "animation/transform/TransformParts.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// The transform and curve entries of the flat operation layer (the reader's own entries are in
// modelfile/api/Gr2Api.h): each is the animation runtime's operation under the layer's name, except the
// few with a body of their own below.
//
//   Gr2Api::LinearBlendTransform(pose, walk, run, 0.25f);

namespace Gr2Api
{
using namespace anim;

// Transforms.
using anim::SetFullTransform;
using anim::SetTransform;
using anim::TransformVectorInPlace;
using anim::TransformPoint;
using anim::PreMultiplyTransform;
using anim::PostMultiplyTransform;
using anim::MultiplyTransforms;
using anim::InvertTransform;
using anim::BuildTransformMatrix3x3;
using anim::BuildTransformMatrix;

// All 68 bytes zero.
void ClearTransform(gr2_transform& transform);
// The determinant of the scale-shear matrix.
float TransformScaleShearDeterminant(const gr2_transform& transform);
// Rotates v by the conjugate orientation, then multiplies it by the transposed scale-shear.
void TransformVectorByTranspose(float* v, const gr2_transform& transform);
// The input copied to out, then transformed there.
void TransformVectorOut(float* out, const float* v, const gr2_transform& transform);
void TransformPointOut(float* out, const float* p, const gr2_transform& transform);
// LinearBlendTransform and LinearBlendTransformAroundReference with the blend factor last.
void LinearBlendTransform(gr2_transform& out, const gr2_transform& a, const gr2_transform& b, float t);
void LinearBlendTransformAroundReference(gr2_transform& out, const gr2_transform& a, const gr2_transform& b,
                                         const gr2_transform& reference, float t);
// The transposed linear part (orientation, times the scale-shear when its flag is set) as three rows of
// three, then the position: 12 values.
void BuildTransformRows4x3(const gr2_transform& transform, float* out);
// BuildTransformMatrix of a bone record's Transform member.
void BuildBoneTransformMatrix(const void* bone, float* out);
// There is no BuildTransformFromComponents: the operation is known by its name only, without its
// arguments or result (which components, in which order, with which flags), and nothing calls it, so
// none is offered rather than guessed.

// Curves.
using anim::CurveFormatIsValid;
using anim::CurveIsKeyframed;
using anim::CurveIsIdentity;
using anim::CurveIsConstantOrIdentity;
using anim::CurveIsConstantNotIdentity;
using anim::CurveGetKnotCount;
using anim::CurveGetDimension;
using anim::CurveGetDegree;
using anim::CurveGetDataTypeDefinition;
} // namespace Gr2Api
