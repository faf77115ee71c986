#pragma once

// The random numbers a game draws: the process-wide sequence that the random generator seeds (the minigame
// at its loading, a scripted run with its seed), so that a game's draws follow its seed. Games draw
// through this header, not from the platform's runtime directly.
//
//   const std::int32_t variant = NextRandomNumber() % 3;

#include "platform/crt/RandomSequence.h"
