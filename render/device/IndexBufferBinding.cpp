#include "render/device/IndexBufferBinding.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/IndexBuffer.h"
#include "render/device/RenderDevice.h"

namespace
{
// The device object last set; the device holds a reference on it while it is set, so its address
// cannot come back for another buffer.
IDirect3DIndexBuffer9* g_current = nullptr;
} // namespace

void SetCurrentIndexBuffer(IndexBuffer* buffer)
{
    IDirect3DIndexBuffer9* indices = buffer != nullptr ? buffer->GetDeviceBuffer().GetDeviceObject() : nullptr;
    if (indices == g_current)
        return;
    g_current = indices;
    RenderDevice::GetInstance()->GetDevice()->SetIndices(indices);
}

void ResetCurrentIndexBuffer()
{
    g_current = nullptr;
}
