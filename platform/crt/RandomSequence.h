#pragma once

#include <cstdint>

// The C runtime's pseudo-random sequence as the engine relies on it: one process-wide linear
// congruential generator, state = state * 214013 + 2531011, each number (state >> 16) & 0x7FFF, so
// numbers run from 0 to RANDOM_SEQUENCE_MAX whatever the platform's rand gives. The state starts at 1.

constexpr std::int32_t RANDOM_SEQUENCE_MAX = 0x7FFF;

void SeedRandomSequence(std::uint32_t seed);
// The next number of the sequence, 0 to RANDOM_SEQUENCE_MAX.
std::int32_t NextRandomNumber();
