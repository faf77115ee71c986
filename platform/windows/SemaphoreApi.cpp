/*
 * Builds a counting semaphore from a mutex, a condition variable and a count that stays between 0
 * and the maximum. Wait blocks until the count is positive and takes one; Release adds counts and
 * wakes the waiters. The free functions check their arguments and the kind of handle before they
 * reach the object.
 */
#include "platform/windows/SemaphoreApi.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace
{
class SemaphoreObject final : public KernelObject
{
public:
    SemaphoreObject(std::int32_t initialCount, std::int32_t maximumCount)
        : m_count(initialCount)
        , m_maximum(maximumCount)
    {
    }

    std::uint32_t Wait(std::uint32_t timeoutMilliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto available = [this] { return m_count > 0; };
        // Both waits test the count again under the lock after each wake-up, so a thread that
        // loses the race for a count goes on waiting. A timeout of 0 only polls.
        if (timeoutMilliseconds == INFINITE)
            m_available.wait(lock, available);
        else if (!m_available.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), available))
            return WAIT_TIMEOUT;
        --m_count;
        return WAIT_OBJECT_0;
    }

    bool Release(std::int32_t releaseCount, std::int32_t* previousCount)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (releaseCount <= 0)
            {
                SetLastError(ERROR_INVALID_PARAMETER);
                return false;
            }
            // Compares with the room left because adding first could overflow. With a maximum of 5
            // and a count of 3, releasing 3 fails, as only 2 fit.
            if (releaseCount > m_maximum - m_count)
            {
                SetLastError(ERROR_TOO_MANY_POSTS);
                return false;
            }
            if (previousCount != nullptr)
                *previousCount = m_count;
            m_count += releaseCount;
        }
        // One release can serve several waiters, so all are woken; those that find no count left
        // sleep again.
        m_available.notify_all();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::int32_t m_count;
    const std::int32_t m_maximum;
};
} // namespace

HANDLE CreateSemaphoreA(std::int32_t initialCount, std::int32_t maximumCount)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
        return nullptr;
    auto* semaphore = new (std::nothrow) SemaphoreObject(initialCount, maximumCount);
    if (semaphore == nullptr)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return semaphore;
}

bool ReleaseSemaphore(HANDLE semaphore, std::int32_t releaseCount, std::int32_t* previousCount)
{
    auto* object = dynamic_cast<SemaphoreObject*>(semaphore);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return object->Release(releaseCount, previousCount);
}
