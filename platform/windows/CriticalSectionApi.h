#pragma once

#include <pthread.h>

// Re-entrant lock of the Windows services layer: the owning thread may enter it again and must leave
// it as often as it entered. It allocates nothing, so it may be used from the first static initialiser
// on (the allocator's heaps embed one).
struct CRITICAL_SECTION
{
    pthread_mutex_t mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
// Enters without waiting; false when another thread owns the section.
bool TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
