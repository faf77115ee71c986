#pragma once

#include "foundation/core/SynchronizationPrimitive.h"
#include "platform/windows/KernelObject.h"

// A system mutex, re-entrant for its owner. Lock fails (false) when the wait does not end with the
// mutex simply taken: a mutex left held by a thread that ended reports false once.
class Mutex : public SynchronizationPrimitive
{
public:
    Mutex();
    ~Mutex() override;

    bool Lock() override;
    void Unlock() override;

private:
    HANDLE m_handle;
};
