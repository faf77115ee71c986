#include "foundation/memory/HeapLock.h"

#include "platform/cpu/SpinPause.h"

namespace
{
// How often a thread looks again before it sleeps: a holder keeps the lock for one block operation.
constexpr int SpinsBeforeSleep = 100;
} // namespace

void HeapLock::Wait()
{
    for (int spin = 0; spin < SpinsBeforeSleep; ++spin)
    {
        PauseProcessor();
        std::uint32_t expected = Free;
        if (m_state.load(std::memory_order_relaxed) == Free &&
            m_state.compare_exchange_strong(expected, Held, std::memory_order_acquire, std::memory_order_relaxed))
            return;
    }
    // From here on the lock counts as contended, so that its holder wakes a sleeper when it lets go.
    while (m_state.exchange(Contended, std::memory_order_acquire) != Free)
        m_state.wait(Contended, std::memory_order_relaxed);
}

void HeapLock::Wake()
{
    m_state.notify_one();
}
