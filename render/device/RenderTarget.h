#pragma once

#include "foundation/core/NonCopyable.h"
#include "platform/d3d9/D3D9Types.h"

#include <cstdint>
#include <vector>

class ColorBuffer;
class DepthBuffer;
class TextureImpl;
template <typename Impl>
class TextureBase;

// Somewhere to draw that shaders can sample afterwards: colour buffers (one from every constructor),
// an optional depth buffer, and a texture over colour buffer 0 made on first request. Every new target
// tells the render-target observers, and so does every target about to go.
class RenderTarget : public NonCopyable
{
public:
    // With depth, a D24S8 depth buffer without multisampling. The name is not kept.
    RenderTarget(std::int32_t width, std::int32_t height, D3DFORMAT colorFormat, D3DMULTISAMPLE_TYPE colorMultisample,
                 bool withDepth, const char* name);
    RenderTarget(std::int32_t width, std::int32_t height, D3DFORMAT colorFormat, D3DMULTISAMPLE_TYPE colorMultisample,
                 D3DFORMAT depthFormat, D3DMULTISAMPLE_TYPE depthMultisample, const char* name);
    // Over existing parts (a render context's); takes a reference on each. The depth buffer and the
    // texture may be null; the size is the colour buffer's.
    RenderTarget(ColorBuffer* colorBuffer, DepthBuffer* depthBuffer, TextureBase<TextureImpl>* texture);
    ~RenderTarget() override;

    // Gives up the target's textures, colour buffers and depth buffer (each goes with its last
    // reference); the target keeps its size and slot but has nothing left to draw into or sample.
    void Release();

    // Colour buffer i goes to slot + i, the depth buffer to the slot.
    void Bind(std::int32_t slot);
    void Unbind();

    // Under the device lock; no new reference for the caller.
    TextureBase<TextureImpl>* GetTexture();
    // The same over the depth buffer (null without one); a depth buffer has nothing to sample, so the
    // texture binds an empty stage (see TextureImpl).
    TextureBase<TextureImpl>* GetDepthTexture();

    // Null for an index outside the colour buffers.
    ColorBuffer* GetColorBuffer(std::int32_t index) const;
    std::int32_t GetColorBufferCount() const { return static_cast<std::int32_t>(m_colorBuffers.size()); }
    DepthBuffer* GetDepthBuffer() const { return m_depthBuffer; }
    // Replaces colour buffer index. Index = the count appends: a target gets its further colour buffers
    // (drawn at the following slots) only this way, since every constructor makes one. Any other index
    // is ignored: a negative one, or one past the count, would write outside the array.
    void SetColorBuffer(ColorBuffer* buffer, std::int32_t index);
    void SetDepthBuffer(DepthBuffer* buffer);

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    // -1 while unbound.
    std::int32_t GetSlot() const { return m_slot; }

    // The render target bound to the slot, or null.
    static RenderTarget* GetBound(std::int32_t slot);

private:
    TextureBase<TextureImpl>* m_colorTexture = nullptr;
    TextureBase<TextureImpl>* m_depthTexture = nullptr;
    std::vector<ColorBuffer*> m_colorBuffers;
    DepthBuffer* m_depthBuffer = nullptr;
    std::int32_t m_width;
    std::int32_t m_height;
    std::int32_t m_slot = -1;
};
