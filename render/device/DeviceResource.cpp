#include "render/device/DeviceResource.h"

#include "render/device/LockScope.h"

#include <algorithm>

DeviceResource::DeviceResource(DeviceResourceKind kind) : m_kind(kind)
{
    DeviceResourceRegistry::Of(m_kind).Add(this);
}

DeviceResource::~DeviceResource()
{
    DeviceResourceRegistry::Of(m_kind).Remove(this);
}

DeviceResourceRegistry& DeviceResourceRegistry::Of(DeviceResourceKind kind)
{
    static DeviceResourceRegistry registries[DEVICE_RESOURCE_KIND_COUNT];
    return registries[static_cast<std::size_t>(kind)];
}

void DeviceResourceRegistry::Add(DeviceResource* resource)
{
    LockScope scope(m_lock);
    m_resources.push_back(resource);
}

void DeviceResourceRegistry::Remove(DeviceResource* resource)
{
    LockScope scope(m_lock);
    m_resources.erase(std::remove(m_resources.begin(), m_resources.end(), resource), m_resources.end());
}

void DeviceResourceRegistry::ReleaseAll(CriticalSection& deviceLock)
{
    LockScope scope(m_lock);
    for (DeviceResource* resource : m_resources)
    {
        LockScope device(deviceLock);
        resource->ReleaseDeviceObjects();
    }
}

void DeviceResourceRegistry::RestoreAll(CriticalSection& deviceLock)
{
    LockScope scope(m_lock);
    for (DeviceResource* resource : m_resources)
    {
        LockScope device(deviceLock);
        resource->RestoreDeviceObjects();
    }
}
