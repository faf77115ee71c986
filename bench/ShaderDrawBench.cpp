#include "bench/HeadlessDevice.h"
#include "foundation/math/Color.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/VertexDeclaration.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// An open stand-in device with the managers, and a material for the shaders to draw with.
class Scene
{
public:
    Scene()
    {
        m_material->SetColor("tint", Color(1, 0, 0, 1));
        m_headless.Device().BeginScene();
    }

    ~Scene()
    {
        m_headless.Device().EndScene();
        m_material->Release();
    }

    RenderDevice& Device() { return m_headless.Device(); }
    ShaderManager& Shaders() { return m_headless.Shaders(); }
    ShaderMaterial* Material() { return m_material; }

private:
    HeadlessDevice m_headless;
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
