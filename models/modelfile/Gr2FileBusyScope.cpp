#include "models/modelfile/Gr2FileBusyScope.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "models/modelfile/Gr2FileRecord.h"
#include "platform/windows/ThreadApi.h"
#include "render/device/LockScope.h"

CriticalSection Gr2FileBusyLock;

Gr2FileBusyScope::Gr2FileBusyScope(Gr2FileRecord* record) : m_record(record)
{
    const std::uint32_t thread = GetCurrentThreadId();
    bool heldHere = false;
    BoundedWait wait("Gr2FileBusyScope: a model file another thread loads");
    const bool taken = wait.Until([&] {
        LockScope scope(Gr2FileBusyLock);
        if (m_record->busy.load(std::memory_order_acquire))
        {
            heldHere = m_record->busyThread.load(std::memory_order_relaxed) == thread;
            return heldHere;
        }
        m_record->busy.store(true, std::memory_order_relaxed);
        m_record->busyThread.store(thread, std::memory_order_relaxed);
        return true;
    });
    if (heldHere)
        Log("Gr2FileBusyScope: the thread already holds '%s'\n", m_record->GetFileName().GetCString());
    m_gaveUp = !taken;
    if (heldHere || m_gaveUp)
        m_record = nullptr;
}

Gr2FileBusyScope::~Gr2FileBusyScope()
{
    if (m_record != nullptr)
        m_record->busy.store(false, std::memory_order_release);
}
