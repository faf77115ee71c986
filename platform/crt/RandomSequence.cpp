/*
 * Steps one 32-bit state under a single recursive mutex, which RandomSequenceLock also takes, so a
 * thread holding that scope can still seed and draw while others wait.
 */
#include "platform/crt/RandomSequence.h"

#include <cstdint>
#include <mutex>

namespace
{
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;

// Built on first use, so a draw from another file's static initialiser finds a constructed mutex.
std::recursive_mutex& SequenceLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Guarded by SequenceLock.
std::uint32_t s_state = 1;
std::uint64_t s_drawn = 0;
} // namespace

void SeedRandomSequence(std::uint32_t seed)
{
    const std::lock_guard<std::recursive_mutex> guard(SequenceLock());
    s_state = seed;
}

std::int32_t NextRandomNumber()
{
    const std::lock_guard<std::recursive_mutex> guard(SequenceLock());
    // Unsigned arithmetic wraps modulo 2^32. From state 1 the next state is 2745024, whose bits 16
    // to 30 give 41.
    s_state = s_state * kMultiplier + kIncrement;
    ++s_drawn;
    return static_cast<std::int32_t>((s_state >> 16) & RANDOM_SEQUENCE_MAX);
}

std::uint64_t GetRandomNumbersDrawn()
{
    const std::lock_guard<std::recursive_mutex> guard(SequenceLock());
    return s_drawn;
}

RandomSequenceLock::RandomSequenceLock()
{
    SequenceLock().lock();
}

RandomSequenceLock::~RandomSequenceLock()
{
    SequenceLock().unlock();
}
