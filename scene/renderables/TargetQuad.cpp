/*
 * Clamps target extents and builds the shifted quad that covers a target.
 */
#include "scene/renderables/TargetQuad.h"

#include "foundation/math/Vector3.h"

#include <algorithm>

namespace
{
constexpr float kTexelOffset = 0.5f;
} // namespace

float TargetQuad::Extent(float pixels)
{
    // NaN fails the comparison and gives 1, as 0 does; 10000 gives 8192.
    return pixels >= 1.0f ? std::min(pixels, LARGEST_EXTENT) : 1.0f;
}

void TargetQuad::SetCorners(Vector3 (&quad)[4], float width, float height)
{
    // For 256 by 128, x runs from -0.5 to 255.5 and y from -0.5 to 127.5.
    quad[0] = Vector3(-kTexelOffset, -kTexelOffset, 0.0f);
    quad[1] = Vector3(width - kTexelOffset, -kTexelOffset, 0.0f);
    quad[2] = Vector3(-kTexelOffset, height - kTexelOffset, 0.0f);
    quad[3] = Vector3(width - kTexelOffset, height - kTexelOffset, 0.0f);
}
