#pragma once

// The lock interface of the engine. Lock returns true when the lock is held; each successful Lock is
// paired with one Unlock on the same thread.
class SynchronizationPrimitive
{
public:
    SynchronizationPrimitive() = default;
    SynchronizationPrimitive(const SynchronizationPrimitive&) = delete;
    SynchronizationPrimitive& operator=(const SynchronizationPrimitive&) = delete;
    virtual ~SynchronizationPrimitive() = default;

    virtual bool Lock() = 0;
    virtual void Unlock() = 0;
};
