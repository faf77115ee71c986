#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/Vector4.h"

#include <cstdint>

// How a texture is sampled: addressing, filtering, level limits and border colour. The values go to
// the stage's sampler states whenever the texture is bound (SetStageSampler) and reach the device at
// the next FlushSamplerStates. The setters are plain stores.
class TextureSampler : public ReferenceCounted
{
public:
    // Bit of the flags word that samples with sRGB conversion.
    static constexpr std::uint32_t FLAG_SRGB = 0x1000;
    // Border index that selects the sampler's own colour instead of the table below.
    static constexpr std::int32_t BORDER_COLOR_OWN = 0x7FFFFFFF;

    // Axis 0 = U, 1 = V, 2 = W; other axes are ignored: a store for them would land past the three
    // fields, in whatever the sampler holds next.
    void SetAddressMode(std::int32_t axis, std::uint32_t mode);
    // Which 0 = magnification, 1 = minification, 2 = mip; others are ignored, for the same reason.
    void SetFilter(std::int32_t which, std::uint32_t filter);
    void SetMaxAnisotropy(std::uint32_t value) { m_maxAnisotropy = value; }
    void SetMaxMipLevel(float value) { m_maxMipLevel = value; }
    // Kept, never applied.
    void SetMaxLod(float value) { m_maxLod = value; }
    void SetMipLodBias(float value) { m_mipLodBias = value; }
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    // 0 transparent black, 1 opaque black, 2 opaque white, BORDER_COLOR_OWN the colour below.
    void SetBorderColorIndex(std::int32_t index) { m_borderColorIndex = index; }
    void SetBorderColor(const Vector4& colour) { m_borderColor = colour; }

    std::uint32_t GetAddressU() const { return m_addressU; }
    std::uint32_t GetAddressV() const { return m_addressV; }
    std::uint32_t GetAddressW() const { return m_addressW; }
    std::uint32_t GetMagFilter() const { return m_magFilter; }
    std::uint32_t GetMinFilter() const { return m_minFilter; }
    std::uint32_t GetMipFilter() const { return m_mipFilter; }
    std::uint32_t GetMaxAnisotropy() const { return m_maxAnisotropy; }
    float GetMaxMipLevel() const { return m_maxMipLevel; }
    float GetMaxLod() const { return m_maxLod; }
    float GetMipLodBias() const { return m_mipLodBias; }
    std::uint32_t GetFlags() const { return m_flags; }
    bool IsSrgb() const { return (m_flags & FLAG_SRGB) != 0; }
    std::int32_t GetBorderColorIndex() const { return m_borderColorIndex; }
    const Vector4& GetBorderColor() const { return m_borderColor; }
    // The border colour as the device takes it (0xAARRGGBB). An index outside the table and not
    // BORDER_COLOR_OWN gives opaque black, the default.
    std::uint32_t GetBorderColorARGB() const;

    // Sets the stage's texture (each kind its own device texture) and sampler states, sent at the next
    // FlushSamplerStates; Unbind clears the stage's texture again.
    virtual void Bind(std::uint32_t stage) = 0;
    virtual void Unbind(std::uint32_t stage) = 0;

protected:
    TextureSampler() = default;

    // Textures that are not powers of two in size are clamped; single-level ones sample without mips.
    void ClampAddressing();
    void DisableMipFilter();

private:
    std::uint32_t m_addressU = 1;
    std::uint32_t m_addressV = 1;
    std::uint32_t m_addressW = 1;
    std::uint32_t m_magFilter = 2;
    std::uint32_t m_minFilter = 2;
    std::uint32_t m_mipFilter = 2;
    std::uint32_t m_maxAnisotropy = 1;
    float m_maxMipLevel = 0.0f;
    float m_maxLod = 3.402823466e+38f;
    float m_mipLodBias = 0.0f;
    std::uint32_t m_flags = 0;
    std::int32_t m_borderColorIndex = 1;
    Vector4 m_borderColor{0.0f, 0.0f, 0.0f, 0.0f};
};
