#pragma once

#include "render/device/DeviceResource.h"

// The registry entry of a buffer that lives in Direct3D's default pool: managed buffers survive a
// device loss and take no entry. The buffer keeps one of these only while it is in the default pool;
// the walks call its ReleaseDeviceObject and CreateDeviceObject.
template <typename Buffer>
class DefaultPoolEntry final : public DeviceResource
{
public:
    DefaultPoolEntry(DeviceResourceKind kind, Buffer& buffer) : DeviceResource(kind), m_buffer(buffer) {}

    void ReleaseDeviceObjects() override { m_buffer.ReleaseDeviceObject(); }
    void RestoreDeviceObjects() override { m_buffer.CreateDeviceObject(); }

private:
    Buffer& m_buffer;
};
