#pragma once

#include "render/device/IndexBuffer.h"
#include "render/device/RenderTarget.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"
#include "render/device/ViewPort.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ProxyShader.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/renderables/KeyRenderable.h"
#include "scene/renderables/ManualLink.h"
#include "tests/scene/shaders/SceneShaderFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// What a queued object was drawn with.
struct DrawRecord
{
    int tag;
    Shader* shader;
    ShaderMaterial* material;
    // The states group being applied at the time (RenderQueue::GetCurrentStatesGroup).
    RenderStatesGroup* group;
    Matrix4 world;
    Matrix4 view;
    Matrix4 projection;
};

// A self-drawing object that notes what it was drawn with and draws one triangle through the shader, with
// its tag as the start index, so that the call log shows "draw <tag>" in drawing order.
class TaggedLink : public ManualLink
{
public:
    TaggedLink(int tag, std::vector<DrawRecord>& records, const DrawIndexedPrimitiveDesc& geometry)
        : m_tag(tag), m_records(records), m_geometry(geometry)
    {
        m_geometry.startIndex = tag;
    }

    void Draw(Shader* shader, ShaderMaterial* material) override
    {
        const MatrixStack& stack = *MatrixStack::GetInstance();
        m_records.push_back(DrawRecord{m_tag, shader, material, RenderQueue::GetCurrentStatesGroup(), stack.GetWorld(),
                                       stack.GetView(), stack.GetProjection()});
        if (shader != nullptr)
            shader->DrawIndexed(material, m_geometry);
    }

private:
    int m_tag;
    std::vector<DrawRecord>& m_records;
    DrawIndexedPrimitiveDesc m_geometry;
};

// A shader of its own (not a proxy, so it keeps its own id) that draws with another shader's programs and
// notes the matrix-stack tops of every draw.
class MatrixProbeShader : public Shader
{
public:
    // Holds a count of the shader it draws like.
    explicit MatrixProbeShader(Shader* drawsLike) : m_drawsLike(drawsLike) { m_drawsLike->AddReference(); }
    ~MatrixProbeShader() override { m_drawsLike->Release(); }

    void PrepareMaterial(ShaderMaterial* material) override
    {
        const MatrixStack& stack = *MatrixStack::GetInstance();
        worlds.push_back(stack.GetWorld());
        views.push_back(stack.GetView());
        projections.push_back(stack.GetProjection());
        m_drawsLike->PrepareMaterial(material);
    }
    void SetOnDevice() override { m_drawsLike->SetOnDevice(); }
    const VertexElementList* GetVertexElements() const override { return m_drawsLike->GetVertexElements(); }
    const ShaderParameters& GetParameters() const override { return m_drawsLike->GetParameters(); }
    ShaderParameters& GetParameters() override { return m_drawsLike->GetParameters(); }

    std::vector<Matrix4> worlds;
    std::vector<Matrix4> views;
    std::vector<Matrix4> projections;

private:
    Shader* m_drawsLike;
};

// A queue over the scene shaders of the sample data, with the render-states groups built, two shaders,
// three materials, two off-screen targets (one without a depth buffer) and a depth target. Links are
// made by tag. The call log is read through Events, which keeps what the queue changes on the device:
// "target", "depth surface", "clear <flags> <ARGB colour>", "viewport x y w h", "state <state>=<value>"
// and "draw <tag>".
class RenderQueueFixture : public SceneShaderFixture
{
protected:
    RenderQueueFixture()
    {
        RenderStatesGroups::BuildAll();
        m_elements.Add(VertexElement(0, 0, 3, 0, 0));
        m_vertices = new VertexBuffer(m_elements, 3, D3DUSAGE_WRITEONLY, false);
        m_indices = new IndexBuffer(-1, 3, D3DUSAGE_WRITEONLY);
        m_geometry = DrawIndexedPrimitiveDesc{m_vertices, m_indices, D3DPT_TRIANGLELIST, 0, 3, 0, 1};
        m_colorShader = Manager().GetShader("ColorShader");
        m_textureShader = Manager().GetShader("TextureShader");
        m_depthPassShader = Manager().GetShader("DepthPassShader");
        m_queue = std::make_unique<RenderQueue>();
        // The device has every base render state, so that the log shows only what the queue changes.
        RenderStateStack::Flush();
        ClearCalls();
    }

    ~RenderQueueFixture() override
    {
        m_queue.reset();
        m_links.clear();
        for (ShaderMaterial* material : m_materials)
            material->Release();
        m_depthPassShader->Release();
        m_textureShader->Release();
        m_colorShader->Release();
        m_indices->Release();
        m_vertices->Release();
        RenderStatesGroups::DestroyAll();
    }

    // The minigame layout (8 bits per part) or the menu layout (narrower parts).
    void ApplyLayout(bool menu)
    {
        RenderQueue& queue = *m_queue;
        queue.ClearKeys();
        queue.SetKeyLayout(RenderQueue::KeyPart::RenderTarget, menu ? 4 : 8, 4);
        queue.SetKeyLayout(RenderQueue::KeyPart::ViewPort, menu ? 2 : 8, 3);
        queue.SetKeyLayout(RenderQueue::KeyPart::StatesGroup, menu ? 4 : 8, 2);
        queue.SetKeyLayout(RenderQueue::KeyPart::Shader, 8, 1);
        queue.SetKeyLayout(RenderQueue::KeyPart::ShaderMaterial, 8, 0);
    }

    TaggedLink& Link(int tag)
    {
        m_links.push_back(std::make_unique<TaggedLink>(tag, m_records, m_geometry));
        return *m_links.back();
    }

    // Queues the link of the tag on the current queue.
    void Queue(int tag) { ASSERT_NE(RenderQueue::AddKeyedItem(&Link(tag)), nullptr) << "item " << tag; }

    ShaderMaterial* NewMaterial(const char* name)
    {
        m_materials.push_back(new ShaderMaterial(name));
        return m_materials.back();
    }

    RenderTarget& Target(int index) { return *m_targets[index]; }

    static RenderStatesGroup* Group(RenderStatesGroups::Handle handle) { return RenderStatesGroups::Get(handle); }

    std::vector<int> DrawnTags() const
    {
        std::vector<int> tags;
        for (const DrawRecord& record : m_records)
            tags.push_back(record.tag);
        return tags;
    }

    // The device changes the queue made, in order.
    static std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        for (const std::string& call : Calls("IDirect3DDevice9::"))
        {
            const std::string event = EventOf(call);
            if (!event.empty())
                events.push_back(event);
        }
        return events;
    }

    static std::string EventOf(const std::string& call)
    {
        unsigned a = 0;
        unsigned b = 0;
        unsigned c = 0;
        unsigned d = 0;
        int f = 0;
        char text[64] = {};
        if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetRenderTarget(0, %63[a-z])", text) == 1)
            return "target";
        if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetDepthStencilSurface(%63[a-z])", text) == 1)
            return std::string("depth ") + text;
        if (std::sscanf(call.c_str(), "IDirect3DDevice9::Clear(0, null, 0x%X, 0x%X", &a, &b) == 2)
            return "clear " + std::to_string(a) + " " + Hex(b);
        if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetViewport(%u, %u, %u, %u", &a, &b, &c, &d) == 4)
            return "viewport " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                   std::to_string(d);
        if (std::sscanf(call.c_str(), "IDirect3DDevice9::SetRenderState(%u, %u)", &a, &b) == 2)
            return "state " + std::to_string(a) + "=" + std::to_string(b);
        if (std::sscanf(call.c_str(), "IDirect3DDevice9::DrawIndexedPrimitive(%u, %d, %u, %u, %u", &a, &f, &b, &c, &d) == 5)
            return "draw " + std::to_string(d);
        return "";
    }

    // Only the events that start with the prefix.
    static std::vector<std::string> Events(const std::string& prefix)
    {
        std::vector<std::string> events;
        for (const std::string& event : Events())
            if (event.rfind(prefix, 0) == 0)
                events.push_back(event);
        return events;
    }

    static std::string Hex(unsigned value)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%08X", value);
        return text;
    }

    VertexElementList m_elements;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    DrawIndexedPrimitiveDesc m_geometry{};
    Shader* m_colorShader = nullptr;
    Shader* m_textureShader = nullptr;
    Shader* m_depthPassShader = nullptr;
    std::unique_ptr<RenderTarget> m_targets[2] = {
        std::make_unique<RenderTarget>(64, 64, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, true, "first"),
        std::make_unique<RenderTarget>(32, 32, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, false, "second")};
    RenderTarget m_depthTarget{128, 128, D3DFMT_R32F, D3DMULTISAMPLE_NONE, true, "depth"};
    std::vector<ShaderMaterial*> m_materials;
    std::vector<DrawRecord> m_records;
    std::vector<std::unique_ptr<TaggedLink>> m_links;
    std::unique_ptr<RenderQueue> m_queue;
};
