#pragma once

#include "foundation/core/SynchronizationPrimitive.h"

// Holds an engine lock for its scope.
//
//   const SaveLock hold(SaveDataLock());
class SaveLock
{
public:
    explicit SaveLock(SynchronizationPrimitive& lock) : m_lock(lock) { m_lock.Lock(); }
    ~SaveLock() { m_lock.Unlock(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    SynchronizationPrimitive& m_lock;
};

// The one lock of the live save data: held while a save serializes it, while a load fills it and
// around every change its accessors make. Re-entrant. A quiz minigame saves from its loading thread
// while the main thread changes the data, and a load fills it on the save worker: unguarded, a save
// could write a record half changed into the file, or a reader see one half loaded.
SynchronizationPrimitive& SaveDataLock();
