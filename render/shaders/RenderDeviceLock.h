#pragma once

#include "render/device/RenderDevice.h"

// Holds the render device's lock for the rest of the enclosing block; does nothing without a device.
class RenderDeviceLock
{
public:
    RenderDeviceLock() : m_device(RenderDevice::GetInstance())
    {
        if (m_device != nullptr)
            m_device->Lock();
    }
    ~RenderDeviceLock()
    {
        if (m_device != nullptr)
            m_device->Unlock();
    }
    RenderDeviceLock(const RenderDeviceLock&) = delete;
    RenderDeviceLock& operator=(const RenderDeviceLock&) = delete;

private:
    RenderDevice* m_device;
};
