#include "platform/windows/MutexApi.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <new>
#include <pthread.h>

namespace
{
class MutexObject final : public KernelObject
{
public:
    MutexObject()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&m_mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }

    ~MutexObject() override { pthread_mutex_destroy(&m_mutex); }

    std::uint32_t Wait(std::uint32_t timeoutMilliseconds) override
    {
        const std::uint32_t result = ToWaitResult(Take(timeoutMilliseconds));
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED)
        {
            // An abandoned mutex passes to the caller with a depth of one, whatever its owner held.
            m_depth = result == WAIT_ABANDONED ? 1 : m_depth + 1;
            m_owner.store(pthread_self(), std::memory_order_relaxed);
        }
        return result;
    }

    bool Release()
    {
        if (!pthread_equal(m_owner.load(std::memory_order_relaxed), pthread_self()))
        {
            SetLastError(ERROR_NOT_OWNER);
            return false;
        }
        if (--m_depth == 0)
            m_owner.store(pthread_t{}, std::memory_order_relaxed);
        pthread_mutex_unlock(&m_mutex);
        return true;
    }

private:
    int Take(std::uint32_t timeoutMilliseconds)
    {
        if (timeoutMilliseconds == INFINITE)
            return pthread_mutex_lock(&m_mutex);
        if (timeoutMilliseconds == 0)
            return pthread_mutex_trylock(&m_mutex);
        timespec deadline;
        clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_sec += static_cast<time_t>(timeoutMilliseconds / 1000);
        deadline.tv_nsec += static_cast<long>(timeoutMilliseconds % 1000) * 1000000L;
        if (deadline.tv_nsec >= 1000000000L)
        {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000L;
        }
        return pthread_mutex_timedlock(&m_mutex, &deadline);
    }

    std::uint32_t ToWaitResult(int result)
    {
        switch (result)
        {
        case 0:
            return WAIT_OBJECT_0;
        case EOWNERDEAD:
            // The previous owner ended while holding the mutex: the caller owns it now.
            pthread_mutex_consistent(&m_mutex);
            return WAIT_ABANDONED;
        case EBUSY:
        case ETIMEDOUT:
            return WAIT_TIMEOUT;
        default:
            SetLastError(static_cast<std::uint32_t>(result));
            return WAIT_FAILED;
        }
    }

    pthread_mutex_t m_mutex;
    // Set by a thread that takes the mutex and cleared before its last release, so it names the calling
    // thread only while that thread owns the mutex; the depth is only touched by the owner.
    std::atomic<pthread_t> m_owner{};
    std::uint32_t m_depth = 0;
};
} // namespace

HANDLE CreateMutexA(bool initiallyOwned)
{
    auto* mutex = new (std::nothrow) MutexObject();
    if (mutex == nullptr)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (initiallyOwned)
        mutex->Wait(INFINITE);
    return mutex;
}

bool ReleaseMutex(HANDLE mutex)
{
    auto* object = dynamic_cast<MutexObject*>(mutex);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return object->Release();
}
