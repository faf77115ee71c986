#include "render/immediate/DebugFont.h"

#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/RenderState.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexDeclaration.h"
#include "render/images/Image.h"
#include "render/immediate/DebugFontImage.h"
#include "render/immediate/DebugGlyphList.h"
#include "render/immediate/DebugGlyphVertices.h"
#include "render/immediate/DebugTextLayout.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/immediate/VertexBufferRing.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"

#include <cstring>
#include <memory>

namespace
{
constexpr std::uint32_t kPointFilter = 1;

struct DebugFontState
{
    TextureManager::Texture* texture = nullptr;
    ShaderMaterial* material = nullptr;
    Shader* shader = nullptr;
    VertexDeclaration* declaration = nullptr;
    std::unique_ptr<VertexBufferRing> ring;
};

std::unique_ptr<DebugFontState>& Instance()
{
    static std::unique_ptr<DebugFontState> state;
    return state;
}

DebugGlyphList& Glyphs()
{
    static DebugGlyphList glyphs;
    return glyphs;
}

TextureManager::Texture* CreateFontTexture()
{
    // Only the work image comes from the TEMP heap; what the device keeps of the texture must not.
    Image image;
    bool made = false;
    {
        MemoryHint temporary(Memory::TempHeapId, Memory::DefaultHeapId);
        made = MakeDebugFontImage(image);
    }
    // Our allocation returns null on an exhausted heap instead of throwing: without a texture there is
    // nothing to fill or filter (the font then draws with none), and without the image the texture is
    // left blank rather than filled from pixels that were never made.
    TextureManager::Texture* texture =
        TextureManager::GetInstance()->CreateTexture(DEBUG_FONT_IMAGE_WIDTH, DEBUG_FONT_IMAGE_HEIGHT, D3DFMT_A8R8G8B8, 1);
    if (texture == nullptr)
        return nullptr;
    if (made)
        texture->FromImage(image, 0);
    texture->SetFilter(0, kPointFilter);
    texture->SetFilter(1, kPointFilter);
    return texture;
}

void WriteGlyphs(const DebugGlyphList& glyphs, float scale, std::uint32_t argb, VertexBuffer::Data& data)
{
    TexturedVertex* vertices = static_cast<TexturedVertex*>(data.GetPointer());
    for (std::int32_t i = 0; i < glyphs.GetCount(); ++i)
        WriteGlyphVertices(glyphs[i], scale, argb, vertices + i * VERTICES_PER_GLYPH);
    data.Unlock();
}
} // namespace

void DebugFont::Startup()
{
    auto state = std::make_unique<DebugFontState>();
    state->texture = CreateFontTexture();
    state->material = new ShaderMaterial("TextureColorShaderMaterial");
    state->material->SetTexture(state->texture, 0);
    state->shader = ShaderManager::GetInstance()->GetShader("TextureColorShader");
    state->declaration = GetVertexDeclaration(TexturedVertexLayout());
    state->ring = std::make_unique<VertexBufferRing>(TexturedVertexLayout());
    Instance() = std::move(state);
}

void DebugFont::Shutdown()
{
    std::unique_ptr<DebugFontState> state = std::move(Instance());
    if (state == nullptr)
        return;
    state->ring.reset();
    ReleaseVertexDeclaration(&state->declaration);
    state->shader->Release();
    state->material->Release();
    if (state->texture != nullptr)
        state->texture->Release();
}

float DrawDebugText(const char* text, std::size_t length, float x, float y, Color32 colour, float scale)
{
    DebugGlyphList& glyphs = Glyphs();
    const float height = LayoutDebugText(text, length, x, y, scale, glyphs);
    if (glyphs.IsEmpty())
        return height;

    DebugFontState* state = Instance().get();

    const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
    const std::int32_t vertexCount = glyphs.GetCount() * VERTICES_PER_GLYPH;
    VertexBuffer* buffer = state->ring->Next(vertexCount);
    VertexBuffer::Data* data = buffer->Lock(0, vertexCount, 0);
    // A lock the device refuses (a lost device) gives nothing to write the glyphs into: this call's text
    // is not drawn this frame, and writing through null would crash.
    if (data == nullptr)
        return height;
    WriteGlyphs(glyphs, scale, RgbaToArgb(colour), *data);
    state->shader->Draw(state->material,
                        DrawPrimitiveDesc{buffer, D3DPT_TRIANGLELIST, 0, glyphs.GetCount() * 2});
    return height;
}

float DrawDebugText(const char* text, float x, float y, Color32 colour, float scale)
{
    return DrawDebugText(text, std::strlen(text), x, y, colour, scale);
}
