/*
 * Draws random numbers from one shared state or from a user callback. The public functions that
 * touch the shared state take the animation runtime's lock, while KissNext works on the caller's
 * state without locking.
 */
#include "stategraph/runtime/StateGraphRandom.h"

#include "animation/runtime/AnimationRuntimeLock.h"

#include <mutex>

namespace stategraph
{
namespace
{
constexpr std::uint32_t CongruentialMultiplier = 69069u;
constexpr std::uint32_t CongruentialIncrement = 12345u;
constexpr std::uint64_t CarryMultiplier = 698769069u;
constexpr double TwoToMinus32 = 1.0 / 4294967296.0;

kiss_state g_state = KissStart;
user_random_function g_userRandom = nullptr;
void* g_userData = nullptr;
} // namespace

std::uint32_t KissNext(kiss_state& state)
{
    // The xorshift maps 0 to 0, so a restored state needs a nonzero y.
    state.y ^= state.y << 13;
    state.y ^= state.y >> 17;
    state.y ^= state.y << 5;
    state.x = CongruentialMultiplier * state.x + CongruentialIncrement;
    // The 64-bit multiplier keeps the product whole; the low half becomes z and the high half the
    // next carry.
    const std::uint64_t t = CarryMultiplier * state.z + state.c;
    state.z = static_cast<std::uint32_t>(t);
    state.c = static_cast<std::uint32_t>(t >> 32);
    return state.x + state.y + state.z;
}

std::uint32_t NextKiss()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    return KissNext(g_state);
}

float Random()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    // The callback runs under the lock, which is recursive, so it may call NextKiss itself. The
    // generator does not advance here.
    if (g_userRandom != nullptr)
        return g_userRandom(g_userData);
    // The first value, 2079675107, gives about 0.4842.
    return static_cast<float>(static_cast<double>(KissNext(g_state)) * TwoToMinus32);
}

void SetUserRandom(user_random_function function, void* userData)
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    g_userRandom = function;
    g_userData = function != nullptr ? userData : nullptr;
}

kiss_state GetRandomState()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    return g_state;
}

void SetRandomState(const kiss_state& state)
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    g_state = state;
}
} // namespace stategraph
