#pragma once

#include "foundation/text/String.h"

// A named rumble pattern: within each cycle the motor is on for the on time and then off for the off
// time; the phase starts again after the cycle limit, and the rumble ends after its duration (all in
// seconds).
struct RumbleConfig
{
    String name;
    float onTime = 0.1f;
    float offTime = 0.1f;
    float cycleLimit = 0.3f;
    float duration = 0.0f;
};
