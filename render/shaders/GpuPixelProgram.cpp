#include "render/shaders/GpuPixelProgram.h"

#include "foundation/diagnostics/Log.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DShader9.h"
#include "platform/d3dx/D3DXBuffer.h"
#include "render/shaders/DeviceStateCache.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/device/DeviceLock.h"

GpuPixelProgram::GpuPixelProgram(GpuCompiledProgram& program)
{
    DeviceLock lock;
    const HRESULT result = RenderDevice::GetInstance()->GetDevice()->CreatePixelShader(
        static_cast<const DWORD*>(program.GetCode()->GetBufferPointer()), &m_shader);
    // A program the device refused (damaged program bytes) is made all the same and draws nothing: the
    // line is the only word that it failed.
    if (result < 0)
        Log("GpuPixelProgram: the device refused the pixel shader (0x%08X)\n", static_cast<std::uint32_t>(result));
    m_parameters.emplace(program.GetConstants());
}

GpuPixelProgram::~GpuPixelProgram()
{
    // The device-state cache would otherwise keep a pointer to a freed program, and the next program
    // made at that address would be taken as already set.
    if (DeviceStateCache::GetCurrentPixelProgram() == this)
        DeviceStateCache::SetCurrentPixelProgram(nullptr);
    if (m_shader != nullptr)
    {
        DeviceLock lock;
        m_shader->Release();
    }
}

void GpuPixelProgram::SetOnDevice()
{
    if (DeviceStateCache::GetCurrentPixelProgram() == this)
        return;
    DeviceStateCache::SetCurrentPixelProgram(this);
    RenderDevice::GetInstance()->GetDevice()->SetPixelShader(m_shader);
}
