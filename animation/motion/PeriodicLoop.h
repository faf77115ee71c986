#pragma once

#include "animation/AnimNamespace.h"

// Loop motion along a helix, as track groups may store it (the file record periodic_loop, 48 bytes): per
// second the root turns by dAngle about Axis, advances by dZ along it and sweeps a circle of Radius in
// the plane of BasisX and BasisY. Root-motion accumulation evaluates it over a span of seconds instead of
// sampling the root track across loop boundaries. Negative seconds run the motion backwards.
//
//   float moved[3], turned[3];
//   ComputePeriodicLoopVector(loop, seconds, moved);
//   ComputePeriodicLoopLog(loop, seconds, turned);

namespace anim
{
struct periodic_loop
{
    float Radius;
    // Radians per second.
    float dAngle;
    float dZ;
    float BasisX[3];
    float BasisY[3];
    float Axis[3];
};

static_assert(sizeof(periodic_loop) == 48, "the loop record is stored in files");

// The displacement after the seconds: Axis * dZ t + BasisX * (cos(theta) - 1) Radius + BasisY * sin(theta)
// Radius with theta = dAngle t; zero at t = 0.
void ComputePeriodicLoopVector(const periodic_loop& loop, float seconds, float* out);
// The rotation after the seconds as axis times angle: Axis * dAngle t.
void ComputePeriodicLoopLog(const periodic_loop& loop, float seconds, float* out);
} // namespace anim
