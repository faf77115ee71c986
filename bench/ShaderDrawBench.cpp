#include "foundation/math/Color.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexDeclaration.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// An open stand-in device with the managers, and one colour and one textured shader with a material.
class Scene
{
public:
    Scene() : m_window(640, 480)
    {
        D3D9StandIn::Restore();
        RenderDevice::SetInstance(m_device.get());
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = 640;
        settings.height = 480;
        settings.refreshRate = 60;
        m_device->CreateDevice(settings, 0);
        MatrixStack::SetInstance(&m_matrixStack);
        m_textures = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textures.get());
        m_shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_shaders.get());
        m_material->SetColor("tint", Color(1, 0, 0, 1));
        m_device->BeginScene();
    }

    ~Scene()
    {
        m_device->EndScene();
        m_material->Release();
        ShaderManager::SetInstance(nullptr);
        m_shaders.reset();
        TextureManager::SetInstance(nullptr);
        m_textures.reset();
        MatrixStack::SetInstance(nullptr);
        RenderDevice::SetInstance(nullptr);
        m_device.reset();
    }

    RenderDevice& Device() { return *m_device; }
    ShaderManager& Shaders() { return *m_shaders; }
    ShaderMaterial* Material() { return m_material; }

private:
    Window m_window;
    std::unique_ptr<RenderDevice> m_device = std::make_unique<RenderDevice>();
    MatrixStack m_matrixStack;
    std::unique_ptr<TextureManager> m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
    ShaderMaterial* m_material = new ShaderMaterial("bench");
};

// Draws through a shader and a material, the path every draw of the engine takes (the binding exists
// after the first draw), against the device's own draw as the floor.
void DrawThrough(benchmark::State& state, const char* shaderName)
{
    Scene scene;
    Shader* shader = scene.Shaders().GetShader(shaderName);
    VertexDeclaration* declaration = GetVertexDeclaration(*shader->GetVertexElements());
    float vertices[3 * 16] = {};
    const DrawPrimitiveUPDesc desc{declaration, vertices, D3DPT_TRIANGLELIST, 0, 1};
    for (auto _ : state)
    {
        shader->DrawUserPrimitives(scene.Material(), desc);
        D3D9StandIn::GetCallLog().Clear();
    }
    ReleaseVertexDeclaration(&declaration);
    shader->Release();
}

void BM_DrawColorShader(benchmark::State& state)
{
    DrawThrough(state, "ColorShader");
}

void BM_DrawTextureShader(benchmark::State& state)
{
    DrawThrough(state, "TextureShader");
}

void BM_DeviceDrawAlone(benchmark::State& state)
{
    Scene scene;
    Shader* shader = scene.Shaders().GetShader("ColorShader");
    VertexDeclaration* declaration = GetVertexDeclaration(*shader->GetVertexElements());
    float vertices[3 * 16] = {};
    const DrawPrimitiveUPDesc desc{declaration, vertices, D3DPT_TRIANGLELIST, 0, 1};
    for (auto _ : state)
    {
        scene.Device().DrawPrimitiveUP(desc);
        D3D9StandIn::GetCallLog().Clear();
    }
    ReleaseVertexDeclaration(&declaration);
    shader->Release();
}
} // namespace

BENCHMARK(BM_DrawColorShader);
BENCHMARK(BM_DrawTextureShader);
BENCHMARK(BM_DeviceDrawAlone);
