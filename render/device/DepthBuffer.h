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

// A depth-stencil surface to draw with, shared by reference count. Depth buffers are plain surfaces:
// their texture (made on request) has nothing to sample and binds an empty stage.
class DepthBuffer : public ReferenceCounted
{
public:
    // Count 1, unbound. The name is not kept.
    DepthBuffer(std::int32_t width, std::int32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multisample,
                const char* name);
    // The context's depth-stencil surface (D24S8, no multisampling).
    explicit DepthBuffer(RenderContext& context);

    // Makes the surface the device's depth-stencil surface (slots 0 to 3; others are refused).
    void Bind(std::int32_t slot);
    // Clears its binding-table entry only.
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

    // The depth buffer bound to the slot, or null.
    static DepthBuffer* GetBound(std::int32_t slot);

private:
    ~DepthBuffer() override;

    std::unique_ptr<BufferSurface> m_surface;
    TextureBase<TextureImpl>* m_texture = nullptr;
    std::int32_t m_width;
    std::int32_t m_height;
    D3DFORMAT m_format;
    D3DMULTISAMPLE_TYPE m_multisample;
    std::int32_t m_slot = -1;
};
