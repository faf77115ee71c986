#include "render/device/DeviceResource.h"

#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "render/device/LockScope.h"

#include <algorithm>

namespace
{
// Room each registry has before its list first grows.
constexpr std::size_t kRegistryRoom = 16;
} // namespace

DeviceResource::DeviceResource(DeviceResourceKind kind) : m_kind(kind)
{
    DeviceResourceRegistry::Of(m_kind).Add(this);
}

DeviceResource::~DeviceResource()
{
    DeviceResourceRegistry::Of(m_kind).Remove(this);
}

// Made on first use rather than by a static initialiser of this file: a resource that another file's
// static initialiser creates would otherwise register in a list not yet constructed.
DeviceResourceRegistry& DeviceResourceRegistry::Of(DeviceResourceKind kind)
{
    static DeviceResourceRegistry registries[DEVICE_RESOURCE_KIND_COUNT];
    return registries[static_cast<std::size_t>(kind)];
}

// The lists live as long as the process: their memory comes from the DEFAULT heap whatever heap the
// registering thread has hinted, since a loader thread's hinted heap holds only what its load needs.
DeviceResourceRegistry::DeviceResourceRegistry()
{
    MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
    m_resources.reserve(kRegistryRoom);
}

void DeviceResourceRegistry::Add(DeviceResource* resource)
{
    LockScope scope(m_lock);
    MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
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
