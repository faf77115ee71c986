#include "foundation/memory/HeapLock.h"

#include "platform/cpu/SpinPause.h"

#include <sched.h>

namespace
{
// How often a thread looks again before it gives its processor up: a holder keeps the lock for one block
// operation, unless it lost its processor meanwhile.
constexpr int SpinsBeforeYield = 100;
} // namespace

void HeapLock::Wait()
{
    for (int spins = 0;;)
    {
        if (spins < SpinsBeforeYield)
        {
            ++spins;
            PauseProcessor();
        }
        else
        {
            sched_yield();
        }
        std::uint32_t expected = Free;
        if (m_state.load(std::memory_order_relaxed) == Free &&
            m_state.compare_exchange_strong(expected, Held, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
}
