#include "bench/HeadlessDevice.h"
#include "foundation/math/Color.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "models/meshes/PrimitiveGroup.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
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

constexpr std::uint32_t kMeshCount = 3;
constexpr std::uint32_t kPartsPerMesh = 10;
constexpr std::int32_t kVertexCount = 3;

// The ColorShader with one triangle in a vertex and an index buffer of the device.
class IndexedTriangle
{
public:
    explicit IndexedTriangle(Scene& scene)
        : m_shader(scene.Shaders().GetShader("ColorShader")),
          m_vertices(new VertexBuffer(*m_shader->GetVertexElements(), kVertexCount, D3DUSAGE_WRITEONLY, false)),
          m_indices(new IndexBuffer(D3DFMT_INDEX16, kVertexCount, D3DUSAGE_WRITEONLY))
    {
    }

    ~IndexedTriangle()
    {
        m_indices->Release();
        m_vertices->Release();
        m_shader->Release();
    }

    IndexedTriangle(const IndexedTriangle&) = delete;
    IndexedTriangle& operator=(const IndexedTriangle&) = delete;

    Shader* GetShader() const { return m_shader; }
    VertexBuffer* GetVertices() const { return m_vertices; }
    IndexBuffer* GetIndices() const { return m_indices; }

private:
    Shader* m_shader;
    VertexBuffer* m_vertices;
    IndexBuffer* m_indices;
};

// The indexed draw of one triangle through the shader and material: what each part of a mesh instance
// comes down to.
void BM_DrawIndexedColorShader(benchmark::State& state)
{
    Scene scene;
    IndexedTriangle triangle(scene);
    const DrawIndexedPrimitiveDesc desc{triangle.GetVertices(), triangle.GetIndices(), D3DPT_TRIANGLELIST, 0, kVertexCount, 0, 1};
    for (auto _ : state)
    {
        triangle.GetShader()->DrawIndexed(scene.Material(), desc);
        D3D9StandIn::GetCallLog().Clear();
    }
}

// A mesh group instance of three meshes with ten parts each, every part the triangle above through the
// same shader and material; the time is given per part.
void BM_DrawMeshGroupInstancePerPart(benchmark::State& state)
{
    Scene scene;
    IndexedTriangle triangle(scene);
    auto* group = new MeshGroup();
    for (std::uint32_t meshIndex = 0; meshIndex < kMeshCount; ++meshIndex)
    {
        auto* mesh = new Mesh();
        mesh->SetVertexBuffer(triangle.GetVertices());
        mesh->SetIndexBuffer(triangle.GetIndices());
        for (std::uint32_t partIndex = 0; partIndex < kPartsPerMesh; ++partIndex)
        {
            auto* part = new PrimitiveGroup(nullptr, D3DPT_TRIANGLELIST, 0, 1);
            mesh->AddPrimitiveGroup(part);
            part->Release();
        }
        mesh->SetShaderOnAllGroups(triangle.GetShader());
        mesh->SetMaterialOnAllGroups(scene.Material());
        group->AddMesh(mesh);
        mesh->Release();
    }
    std::unique_ptr<MeshGroupInstance> instance = group->CreateInstance();
    for (auto _ : state)
    {
        instance->Draw();
        D3D9StandIn::GetCallLog().Clear();
    }
    state.counters["per_part"] = benchmark::Counter(kMeshCount * kPartsPerMesh,
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    instance.reset();
    group->Release();
}
} // namespace

BENCHMARK(BM_DrawColorShader);
BENCHMARK(BM_DrawTextureShader);
BENCHMARK(BM_DeviceDrawAlone);
BENCHMARK(BM_DrawIndexedColorShader);
BENCHMARK(BM_DrawMeshGroupInstancePerPart);
