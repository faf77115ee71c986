#include "foundation/core/Semaphore.h"

#include "platform/cpu/SpinPause.h"
#include "platform/windows/SemaphoreApi.h"

#include <chrono>
#include <limits>

namespace
{
// Pauses between two looks at the clock while spinning.
constexpr int PAUSES_PER_CLOCK_READ = 32;
// The system object counts wake-ups owed to blocked waiters, at most one per waiting thread.
constexpr std::int32_t MAXIMUM_BLOCKED_WAITERS = std::numeric_limits<std::int32_t>::max();
} // namespace

Semaphore::Semaphore(std::int32_t initial)
    : m_count(initial)
    , m_maximum(initial + 1)
    , m_handle(CreateSemaphoreA(0, MAXIMUM_BLOCKED_WAITERS))
{
}

Semaphore::~Semaphore()
{
    Close();
}

void Semaphore::Release()
{
    if (m_handle == nullptr)
        return;
    std::int32_t count = m_count.load(std::memory_order_relaxed);
    do
    {
        if (count >= m_maximum)
            return;
    } while (!m_count.compare_exchange_weak(count, count + 1, std::memory_order_release, std::memory_order_relaxed));
    if (count < 0)
        ReleaseSemaphore(m_handle, 1, nullptr);
}

void Semaphore::Wait(std::int32_t spinMicroseconds)
{
    Wait(spinMicroseconds, INFINITE);
}

bool Semaphore::Wait(std::int32_t spinMicroseconds, std::uint32_t timeoutMilliseconds)
{
    if (m_handle == nullptr)
        return true;
    if (SpinForCount(timeoutMilliseconds == 0 ? 0 : spinMicroseconds))
        return true;
    // Takes a count or registers as a blocked waiter, whom the next release wakes.
    if (m_count.fetch_sub(1, std::memory_order_acq_rel) > 0)
        return true;
    if (WaitForSingleObject(m_handle, timeoutMilliseconds) != WAIT_TIMEOUT)
        return true;
    // Timed out: leave the waiters, unless a release has counted on this one already; its wake-up
    // then comes at once and is taken.
    std::int32_t count = m_count.load(std::memory_order_relaxed);
    while (count < 0)
    {
        if (m_count.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
            return false;
    }
    WaitForSingleObject(m_handle, INFINITE);
    return true;
}

bool Semaphore::TryWait()
{
    if (m_handle == nullptr)
        return false;
    std::int32_t count = m_count.load(std::memory_order_relaxed);
    while (count > 0)
    {
        if (m_count.compare_exchange_weak(count, count - 1, std::memory_order_acquire, std::memory_order_relaxed))
            return true;
    }
    return false;
}

void Semaphore::Close()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
}

bool Semaphore::SpinForCount(std::int32_t spinMicroseconds)
{
    if (spinMicroseconds <= 0)
        return TryWait();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(spinMicroseconds);
    do
    {
        for (int pause = 0; pause < PAUSES_PER_CLOCK_READ; ++pause)
        {
            if (TryWait())
                return true;
            PauseProcessor();
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}
