#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/NonCopyable.h"

#include <cstddef>
#include <vector>

// The kinds of objects that keep device objects in Direct3D's default pool. When the device is lost
// they release those objects, and they create them again after the reset; RenderDevice walks the kinds
// in a fixed order for each (see RenderDevice::ReleaseResources and RestoreResources).
enum class DeviceResourceKind
{
    IndexBuffers,
    VertexBuffers,
    BorrowingTextures,
    ColorBuffers,
    DepthBuffers,
    CubeRenderTargets,
    RenderContexts,
    OcclusionQueries,
    WindowSwapChains,
};

inline constexpr std::size_t DEVICE_RESOURCE_KIND_COUNT = 9;

// An object with default-pool device objects. It enters the registry of its kind when it is constructed
// and leaves it when it is destroyed.
class DeviceResource : public NonCopyable
{
public:
    ~DeviceResource() override;

    // Called on the main thread while the device lock is held.
    virtual void ReleaseDeviceObjects() = 0;
    virtual void RestoreDeviceObjects() = 0;

protected:
    explicit DeviceResource(DeviceResourceKind kind);

private:
    DeviceResourceKind m_kind;
};

// The objects of one kind, in construction order, under a lock of their own. A walk holds this lock and
// takes the device lock around each entry; a resource takes only this lock to enter or leave.
//
// One class serves every kind, so that the release and re-creation orders stand side by side in the
// device's tables and the walk is written once (the project keeps one way of doing each thing). The
// walks of each kind (ReleaseAll and RestoreAll, in registration order) are the engine's:
// - IndexBuffers: DeviceIndexBuffer::ReleaseAll and CreateAll;
// - VertexBuffers: DeviceVertexBuffer::ReleaseAll and CreateAll;
// - BorrowingTextures: TextureImpl::ReleaseAllBorrowed and ReacquireAllBorrowed;
// - ColorBuffers: ColorBufferSurface::ReleaseAll and CreateAll;
// - DepthBuffers: DepthBufferSurface::ReleaseAll and CreateAll;
// - CubeRenderTargets: ReleaseAllCubeRenderTargets and RecreateAllCubeRenderTargets;
// - RenderContexts: RenderContext::ReleaseAll and CreateAll;
// - OcclusionQueries: OcclusionQuery::ReleaseAll and CreateAll;
// - WindowSwapChains: ReleaseAllWindowSwapChains and RecreateAllWindowSwapChains.
class DeviceResourceRegistry : public NonCopyable
{
public:
    static DeviceResourceRegistry& Of(DeviceResourceKind kind);

    void Add(DeviceResource* resource);
    void Remove(DeviceResource* resource);

    void ReleaseAll(CriticalSection& deviceLock);
    void RestoreAll(CriticalSection& deviceLock);

private:
    DeviceResourceRegistry();

    CriticalSection m_lock;
    std::vector<DeviceResource*> m_resources;
};
