#include "tools/characterrun/StandInDisplay.h"

#include "platform/d3d9/D3D9StandIn.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr const char* DrawPrefix = "IDirect3DDevice9::DrawIndexedPrimitive";
constexpr const char* VertexLockPrefix = "IDirect3DVertexBuffer9::Lock";
constexpr const char* VertexUnlockPrefix = "IDirect3DVertexBuffer9::Unlock";
constexpr const char* MeshShader = "PositionOnlyShader";

// The primitive count: the last argument of a recorded DrawIndexedPrimitive.
std::int64_t PrimitiveCount(const std::string& call)
{
    // A record ending in ", 12)" gives 12: atoll skips the blank and stops at the bracket. A
    // record without a comma counts as 0.
    const std::size_t comma = call.rfind(',');
    return comma == std::string::npos ? 0 : std::atoll(call.c_str() + comma + 1);
}
} // namespace

StandInDisplay::StandInDisplay(std::int32_t width, std::int32_t height)
    : m_window(width, height), m_device(std::make_unique<RenderDevice>())
{
    // The device is published before it is created, and the managers are made only once it exists.
    // Immediate drawing starts after all of them are in place.
    RenderDevice::SetInstance(m_device.get());
    DisplaySettings settings;
    settings.window = &m_window;
    settings.width = width;
    settings.height = height;
    m_device->CreateDevice(settings, 0);
    m_textures = std::make_unique<TextureManager>();
    TextureManager::SetInstance(m_textures.get());
    m_shaders = std::make_unique<ShaderManager>();
    ShaderManager::SetInstance(m_shaders.get());
    MaterialDefinitionCache::SetInstance(&m_definitions);
    MatrixStack::SetInstance(&m_matrices);
    StartImmediateDrawing();
    MaterialShaderAssembly::RegisterCallback(&m_assembly);
}

StandInDisplay::~StandInDisplay()
{
    // The assembly callback points at this object, so it goes first, while the shader manager it
    // uses is still alive. Below, each instance pointer is cleared before its object is destroyed,
    // so no global is left dangling.
    MaterialShaderAssembly::UnregisterCallback(&m_assembly);
    StopImmediateDrawing();
    ImmediatePrimitive::Shutdown();
    MatrixStack::SetInstance(nullptr);
    MaterialDefinitionCache::SetInstance(nullptr);
    ShaderManager::SetInstance(nullptr);
    m_shaders.reset();
    TextureManager::SetInstance(nullptr);
    m_textures.reset();
    RenderDevice::SetInstance(nullptr);
    m_device.reset();
    // These caches belong to the class, not to the device object, so destroying the device does
    // not reset them.
    RenderDevice::ForgetDeviceStateCaches();
}

bool StandInDisplay::Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*& material,
                              Shader*& shader)
{
    // Every material shares this one shader, whatever the description asks for; only the
    // material's name is taken from it. The new material is handed out through the reference and
    // not kept here.
    shader = m_shaders->GetShader(MeshShader);
    material = new ShaderMaterial(description.materialName);
    return true;
}

void StandInDisplay::BeginFrame()
{
    // The lock is taken before the scene opens and released after it closes, so each BeginFrame
    // needs its EndFrame.
    m_device->Lock();
    m_device->BeginScene();
}

void StandInDisplay::EndFrame()
{
    m_device->EndScene();
    m_device->Unlock();
}

void StandInDisplay::StartFrameRecord()
{
    D3D9StandIn::GetCallLog().Clear();
}

DisplayFrameRecord StandInDisplay::GetFrameRecord() const
{
    // Reading leaves the log as it is, so the record covers everything since the last
    // StartFrameRecord. Two draws of 12 and 20 triangles give 2 draws and 32 triangles.
    const CallLog& log = D3D9StandIn::GetCallLog();
    DisplayFrameRecord record;
    for (const std::string& draw : log.GetCalls(DrawPrefix))
    {
        ++record.draws;
        record.triangles += PrimitiveCount(draw);
    }
    record.vertexLocks = static_cast<std::int32_t>(log.Count(VertexLockPrefix));
    record.vertexUnlocks = static_cast<std::int32_t>(log.Count(VertexUnlockPrefix));
    return record;
}
