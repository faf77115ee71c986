#pragma once

#include <pthread.h>

// A thread-specific key whose destructor is AtExit: it runs, with the value the thread set under the key,
// when a thread that set a non-null value ends, after the thread's C++ thread-local objects are destroyed.
// One key per AtExit, created on first use and never deleted, since threads may end after static objects
// are gone.
//
//   pthread_setspecific(ThreadExitKey<&RetireAtThreadExit>(), this);
template <void (*AtExit)(void*)>
pthread_key_t ThreadExitKey()
{
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, AtExit);
        return created;
    }();
    return key;
}
