#pragma once

#include "foundation/core/SynchronizationPrimitive.h"
#include "platform/windows/CriticalSectionApi.h"

// The lock that the engine's objects embed by value. Re-entrant: the owning thread may lock it again
// and unlocks it as often. Lock always succeeds.
class CriticalSection : public SynchronizationPrimitive
{
public:
    CriticalSection();
    ~CriticalSection() override;

    bool Lock() override;
    // Locks without waiting; false when another thread holds the lock.
    bool TryLock();
    void Unlock() override;

private:
    CRITICAL_SECTION m_section;
};
