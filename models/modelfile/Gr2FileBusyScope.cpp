#include "models/modelfile/Gr2FileBusyScope.h"

#include "foundation/core/UnboundedWait.h"
#include "models/modelfile/Gr2FileRecord.h"
#include "render/device/LockScope.h"

Gr2FileBusyScope::Gr2FileBusyScope(Gr2FileRecord* record) : m_record(record)
{
    // The thread that holds the record is writing its file info: the caller reads it next, so the scope
    // waits as long as that load takes.
    UnboundedWait wait("Gr2FileBusyScope: a model file another thread loads");
    wait.Until([&] {
        LockScope scope(Gr2FileBusyLock);
        if (m_record->busy.load(std::memory_order_acquire))
            return false;
        m_record->busy.store(true, std::memory_order_relaxed);
        return true;
    });
}

Gr2FileBusyScope::~Gr2FileBusyScope()
{
    m_record->busy.store(false, std::memory_order_release);
}
