#pragma once

#include "render/device/RenderDevice.h"

// Holds the render device's lock for the rest of the enclosing block. While the device is being
// deleted (its instance already withdrawn, its lock held by its destructor) there is nothing to take.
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
