/*
 * Maps slots directly onto pthread keys, so a slot index is the key's own number and no table is
 * kept here.
 */
#include "platform/windows/ThreadLocalStorageApi.h"

#include <pthread.h>

static_assert(sizeof(pthread_key_t) <= sizeof(std::uint32_t), "slot indices must fit the index type");

std::uint32_t TlsAlloc()
{
    pthread_key_t key;
    // No destructor is given, so a value still set when its thread exits is not freed.
    if (pthread_key_create(&key, nullptr) != 0)
        return TLS_OUT_OF_INDEXES;
    return static_cast<std::uint32_t>(key);
}

bool TlsFree(std::uint32_t index)
{
    return pthread_key_delete(static_cast<pthread_key_t>(index)) == 0;
}

void* TlsGetValue(std::uint32_t index)
{
    return pthread_getspecific(static_cast<pthread_key_t>(index));
}

bool TlsSetValue(std::uint32_t index, void* value)
{
    return pthread_setspecific(static_cast<pthread_key_t>(index), value) == 0;
}
