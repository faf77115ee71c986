/*
 * Gives one thread at a time a hold on a record by polling its busy flag, from construction to
 * destruction of the scope.
 */
#include "render/modelfile/Gr2FileBusyScope.h"

#include "platform/windows/Clock.h"
#include "render/modelfile/Gr2File.h"

CriticalSection Gr2FileBusyLock;

namespace
{
constexpr std::uint32_t PollIntervalMilliseconds = 1;
} // namespace

Gr2FileBusyScope::Gr2FileBusyScope(Gr2File* record) : m_record(record)
{
    for (;;)
    {
        // The lock makes the test and the set one step; otherwise two threads could both find the
        // flag clear.
        Gr2FileBusyLock.Lock();
        if (!m_record->busy.load(std::memory_order_acquire))
        {
            m_record->busy.store(true, std::memory_order_relaxed);
            Gr2FileBusyLock.Unlock();
            return;
        }
        // Released before sleeping, so that waiters on other records can get in.
        Gr2FileBusyLock.Unlock();
        Sleep(PollIntervalMilliseconds);
    }
}

Gr2FileBusyScope::~Gr2FileBusyScope()
{
    // Pairs with the acquire load in the constructor: the next holder sees everything written
    // under this hold.
    m_record->busy.store(false, std::memory_order_release);
}
