#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The random numbers of the state graphs: one process-wide KISS generator (a linear congruential, a
// xorshift and a multiply-with-carry part summed) that is never seeded, so every run sees the same
// sequence: 2079675107, 4185567647, 2837635843, ... Random() scales a value to [0, 1] (rounded to float,
// so 1.0 can come out), unless a user callback is installed, whose answer it passes on. All instances
// share the sequence; calls from several threads (graphs are made on loading threads while the main
// thread animates other characters) are serialised by the animation runtime's lock, so that no two of
// them tear the shared state.
//
//   if (stategraph::Random() < probability) ...

namespace stategraph
{
// The generator's state: linear congruential x, xorshift y, multiply-with-carry value z and carry c.
struct kiss_state
{
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t z;
    std::uint32_t c;
};

inline constexpr kiss_state KissStart = {123456789u, 362436000u, 521288629u, 7654321u};

// One step of the generator on the given state.
std::uint32_t KissNext(kiss_state& state);

// The next value of the process-wide generator.
std::uint32_t NextKiss();
float Random();

using user_random_function = float (*)(void* userData);
// Installs a callback for Random (null removes it).
void SetUserRandom(user_random_function function, void* userData);

// The process-wide state, to save and put back (tests).
kiss_state GetRandomState();
void SetRandomState(const kiss_state& state);
} // namespace stategraph
