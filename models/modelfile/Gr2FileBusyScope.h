#pragma once

#include "foundation/core/CriticalSection.h"

class Gr2FileRecord;

// Guards the test-and-set of every record's busy flag; held only for that, never across a load.
extern CriticalSection Gr2FileBusyLock;

// Lets one thread at a time load a model-file record. The constructor returns once the calling
// thread has set the record busy, polling every millisecond while another thread holds it; the
// destructor gives the record free. The scope is not re-entrant: a thread never takes a second scope on
// a record it holds. The wait has no end: past the wait limit (see UnboundedWait.h) it reports once and
// keeps waiting.
//
// The loading pattern: take the scope; load only when the record's file info is still null; let the
// scope go. A thread that had to wait then finds the record loaded.
class Gr2FileBusyScope
{
public:
    explicit Gr2FileBusyScope(Gr2FileRecord* record);
    ~Gr2FileBusyScope();

    Gr2FileBusyScope(const Gr2FileBusyScope&) = delete;
    Gr2FileBusyScope& operator=(const Gr2FileBusyScope&) = delete;

private:
    Gr2FileRecord* m_record;
};
