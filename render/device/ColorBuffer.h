#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/BufferSurface.h"

#include <cstdint>
#include <memory>

class RenderContext;
class TextureImpl;
template <typename Impl>
class TextureBase;

// A colour surface to draw into, shared by reference count, with a texture to sample what was drawn
// (created on first request). Buffers of their own keep their surface in the default pool; the back
// buffer's colour buffer is handed its surfaces by its render context.
class ColorBuffer : public ReferenceCounted
{
public:
    // Count 1, unbound. The name is not kept.
    ColorBuffer(std::int32_t width, std::int32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                const char* name);
    // The back buffer of the context (A8R8G8B8, no multisampling) over its copy texture and back-buffer
    // surface.
    explicit ColorBuffer(RenderContext& context);

    // Makes the surface the device's render target of the slot (0 to 3; others are refused). Without a
    // current depth buffer (RenderBuffer::GetCurrentDepthBuffer) the device's depth surface is unbound.
    void Bind(std::int32_t slot);
    // Slot 0 keeps its render target (it cannot be empty); the others are set to null. Unbinding the
    // back buffer marks the device's back buffer as changed.
    void Unbind();

    // Under the device lock; no new reference for the caller.
    TextureBase<TextureImpl>* GetTexture();

    BufferSurface& GetSurface() { return *m_surface; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    D3DFORMAT GetFormat() const { return m_format; }
    D3DMULTISAMPLE_TYPE GetMultisampleType() const { return m_multisample; }
    // -1 while unbound.
    std::int32_t GetSlot() const { return m_slot; }
    bool IsBackBuffer() const { return m_isBackBuffer; }

    // The colour buffer bound to the slot, or null.
    static ColorBuffer* GetBound(std::int32_t slot);

private:
    ~ColorBuffer() override;

    std::unique_ptr<BufferSurface> m_surface;
    TextureBase<TextureImpl>* m_texture = nullptr;
    std::int32_t m_width;
    std::int32_t m_height;
    D3DFORMAT m_format;
    D3DMULTISAMPLE_TYPE m_multisample;
    std::int32_t m_slot = -1;
    // This colour buffer is the back buffer of a render context.
    bool m_isBackBuffer;
};
