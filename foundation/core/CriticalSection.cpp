/*
 * Wraps a Windows critical section that exists exactly as long as the object, so no thread may
 * still hold it at destruction.
 */
#include "foundation/core/CriticalSection.h"

CriticalSection::CriticalSection()
{
    InitializeCriticalSection(&m_section);
}

CriticalSection::~CriticalSection()
{
    DeleteCriticalSection(&m_section);
}

bool CriticalSection::Lock()
{
    EnterCriticalSection(&m_section);
    return true;
}

bool CriticalSection::TryLock()
{
    return TryEnterCriticalSection(&m_section);
}

void CriticalSection::Unlock()
{
    LeaveCriticalSection(&m_section);
}
