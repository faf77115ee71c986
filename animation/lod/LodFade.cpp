#include "animation/lod/LodFade.h"

namespace
{
// The share of the allowed error below which bones are sampled in full.
constexpr float FadeStartShare = 0.8f;
}

LodFade ComputeLODFade(float allowedError)
{
    if (allowedError <= 0)
        return {0, 0};
    const float start = FadeStartShare * allowedError;
    return {start, 1.0f / (allowedError - start)};
}
