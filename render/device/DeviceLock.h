#pragma once

#include "render/device/RenderDevice.h"

// Holds the render device's lock for the rest of the enclosing block. While the device is being
// deleted (its instance already withdrawn, its lock held by its destructor) there is nothing to take.
//
// The order of the locks around the device. A thread that holds one of them takes only those below
// it, so that no two threads can each hold a lock the other waits for:
//   1. the cast manager's lock (CastManager::GetLock), then a material loader's (MaterialLoader.h);
//   2. the Flash lock (FlashFile.h): the frame loop holds it while it renders;
//   3. the render device's lock (this class): the frame loop, the state stack's render preparation
//      (which fills the render queues) and whatever creates, changes or releases device objects;
//   4. a render queue's lock (RenderQueue::GetLock), taken to fill, draw or reset the queue; the list
//      of every queue (RenderQueue::ResetAll) comes just before it;
//   5. the material registry's lock (MaterialRegistry.cpp): a notification, whose listeners link
//      materials under the device's lock, takes the device's lock first;
//   6. the materials' shared lock (ShaderMaterial::GetLock).
// Taking a lock again that the thread already holds is always allowed (every one is re-entrant). Work
// that needs an upper lock while it holds a lower one (a game's start, which creates casts, Flash
// movies and device objects) runs outside the lower one: a minigame's start runs between two resets of
// its render queue (the queue reset, then its parameters applied), each under the queue's lock alone,
// and not under it.
class DeviceLock
{
public:
    DeviceLock() : m_device(RenderDevice::GetInstance())
    {
        if (m_device != nullptr)
            m_device->Lock();
    }
    ~DeviceLock()
    {
        if (m_device != nullptr)
            m_device->Unlock();
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    RenderDevice* m_device;
};
