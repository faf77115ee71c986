#include "models/modelfile/Gr2FileBusyScope.h"

#include "foundation/core/WaitWatchdog.h"
#include "foundation/diagnostics/Log.h"
#include "platform/windows/Clock.h"
#include "platform/windows/ThreadApi.h"
#include "models/modelfile/Gr2FileRecord.h"

CriticalSection Gr2FileBusyLock;

namespace
{
constexpr std::uint32_t PollIntervalMilliseconds = 1;
} // namespace

Gr2FileBusyScope::Gr2FileBusyScope(Gr2FileRecord* record) : m_record(record)
{
    const std::uint32_t thread = GetCurrentThreadId();
    WaitWatchdog watchdog("Gr2FileBusyScope: a model file another thread loads");
    for (;;)
    {
        Gr2FileBusyLock.Lock();
        if (!m_record->busy.load(std::memory_order_acquire))
        {
            m_record->busy.store(true, std::memory_order_relaxed);
            m_record->busyThread.store(thread, std::memory_order_relaxed);
            Gr2FileBusyLock.Unlock();
            return;
        }
        const bool heldHere = m_record->busyThread.load(std::memory_order_relaxed) == thread;
        Gr2FileBusyLock.Unlock();
        if (heldHere)
        {
            Log("Gr2FileBusyScope: the thread already holds '%s'\n", m_record->GetFileName().GetCString());
            m_record = nullptr;
            return;
        }
        Sleep(PollIntervalMilliseconds);
        watchdog.Check();
    }
}

Gr2FileBusyScope::~Gr2FileBusyScope()
{
    if (m_record != nullptr)
        m_record->busy.store(false, std::memory_order_release);
}
