/*
 * Hands the stored rectangle and depth range to the device, which must already be open.
 */
#include "render/device/ViewPort.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/RenderDevice.h"

void ViewPort::Apply() const
{
    const D3DVIEWPORT9 viewport{x, y, width, height, minZ, maxZ};
    RenderDevice::GetInstance()->GetDevice()->SetViewport(&viewport);
}
