#pragma once

#include "animation/AnimNamespace.h"

// Where level-of-detail sampling starts to fade bones and tracks out below the allowed error, and the
// fade's scale per unit of error across the band from that start to the allowed error. The start is a
// process-wide share of the allowed error (the blend start ratio, 0.8 until set).
//
//   const LodFade fade = LODBlendRange(allowedError);

namespace anim
{
struct LodFade
{
    float start;
    float scale;
};

inline constexpr float DefaultLODBlendStartRatio = 0.8f;

// Start ratio * e and scale 1 / (e - start); both 0 when e <= 0.
LodFade LODBlendRange(float allowedError);

// Clamped to 0..1.
void SetLODBlendStartRatio(float ratio);
float LODBlendStartRatio();
} // namespace anim
