#include "platform/crt/RandomSequence.h"

#include <atomic>

namespace
{
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;

// The engine draws from the main thread; the atomic step keeps a stray draw elsewhere well defined.
std::atomic<std::uint32_t> s_state{1};
} // namespace

void SeedRandomSequence(std::uint32_t seed)
{
    s_state.store(seed, std::memory_order_relaxed);
}

std::int32_t NextRandomNumber()
{
    std::uint32_t state = s_state.load(std::memory_order_relaxed);
    std::uint32_t next;
    do
    {
        next = state * kMultiplier + kIncrement;
    } while (!s_state.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return static_cast<std::int32_t>((next >> 16) & RANDOM_SEQUENCE_MAX);
}
