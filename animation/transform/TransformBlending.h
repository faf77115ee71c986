#pragma once

#include "animation/AnimNamespace.h"

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// Linear blends between two bone transforms, from a (t = 0) to b (t = 1). The result's flags are a | b;
// a part whose flag is clear in both is written as the identity without arithmetic. Positions and
// scale-shears are interpolated entrywise; orientations are summed with signs that put both into one
// hemisphere, then normalised.
//
//   LinearBlendTransform(pose, walk, 0.25f, run);

namespace anim
{
// b's orientation is flipped when its dot product with a's is negative.
void LinearBlendTransform(gr2_transform& out, const gr2_transform& a, float t, const gr2_transform& b);
// Each orientation is flipped when its dot product with the reference's orientation is negative.
void LinearBlendTransformAroundReference(gr2_transform& out, const gr2_transform& a, float t, const gr2_transform& b,
                                         const gr2_transform& reference);
} // namespace anim
