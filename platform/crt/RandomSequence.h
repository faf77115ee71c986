#pragma once

#include <cstdint>

// The C runtime's pseudo-random sequence as the engine relies on it: one process-wide linear
// congruential generator, state = state * 214013 + 2531011, each number (state >> 16) & 0x7FFF, so
// numbers run from 0 to RANDOM_SEQUENCE_MAX whatever the platform's rand gives. The state starts at 1.

constexpr std::int32_t RANDOM_SEQUENCE_MAX = 0x7FFF;

void SeedRandomSequence(std::uint32_t seed);
// The next number of the sequence, 0 to RANDOM_SEQUENCE_MAX.
std::int32_t NextRandomNumber();
// How many numbers the process has drawn so far (seeding does not reset it).
std::uint64_t GetRandomNumbersDrawn();

// The main thread and the loading threads share the sequence. Seeding and drawing each hold its lock;
// a thread that needs a stretch of its own (seed, draws, seed again) holds it for the stretch with this
// scope, and the other threads' draws wait until it ends. Re-entrant.
//
//   { RandomSequenceLock stretch; SeedRandomSequence(seed); Shuffle(); SeedRandomSequence(next); }
class RandomSequenceLock
{
public:
    RandomSequenceLock();
    ~RandomSequenceLock();
    RandomSequenceLock(const RandomSequenceLock&) = delete;
    RandomSequenceLock& operator=(const RandomSequenceLock&) = delete;
};
