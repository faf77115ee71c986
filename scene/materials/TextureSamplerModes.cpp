/*
 * Translates the materials' own filter and address codes into Direct3D 9 sampler values and sets
 * them on a texture; codes out of range are turned away before anything is set.
 */
#include "scene/materials/TextureSamplerModes.h"

#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/TextureBase.h"

namespace
{
// The device's filter and address values.
constexpr std::uint32_t D3D_FILTER_NONE = 0;
constexpr std::uint32_t D3D_FILTER_POINT = 1;
constexpr std::uint32_t D3D_FILTER_LINEAR = 2;
constexpr std::uint32_t D3D_FILTER_ANISOTROPIC = 3;
constexpr std::uint32_t D3D_ADDRESS_WRAP = 1;
constexpr std::int32_t SAMPLER_MAGNIFICATION = 0;
constexpr std::int32_t SAMPLER_MINIFICATION = 1;
constexpr std::int32_t SAMPLER_MIP = 2;
constexpr std::int32_t DIMENSIONS = 3;

struct FilterSetting
{
    std::uint32_t magnification;
    std::uint32_t minification;
    std::uint32_t mip;
    std::uint32_t anisotropy;
};

// Indexed by the Filter code, so the rows must keep the enum's order. The anisotropic row uses
// that filter for minification alone and stays linear for magnification.
constexpr FilterSetting kFilters[] = {
    {D3D_FILTER_POINT, D3D_FILTER_POINT, D3D_FILTER_POINT, 1},
    {D3D_FILTER_LINEAR, D3D_FILTER_LINEAR, D3D_FILTER_POINT, 1},
    {D3D_FILTER_LINEAR, D3D_FILTER_LINEAR, D3D_FILTER_LINEAR, 1},
    {D3D_FILTER_LINEAR, D3D_FILTER_ANISOTROPIC, D3D_FILTER_LINEAR, TextureSamplerModes::ANISOTROPY},
};

std::uint32_t MipLevels(const TextureBase<TextureImpl>& texture)
{
    // A texture without a device object counts as one level, which turns its mip filter off.
    const TextureImpl* impl = texture.GetImpl();
    return impl != nullptr && impl->GetTexture() != nullptr ? impl->GetTexture()->GetLevelCount() : 1;
}
} // namespace

bool ApplyTextureFilter(TextureBase<TextureImpl>* texture, std::int32_t filter)
{
    if (texture == nullptr || filter < TextureSamplerModes::FILTER_POINT || filter > TextureSamplerModes::FILTER_ANISOTROPIC)
        return false;
    const FilterSetting& setting = kFilters[filter];
    texture->SetFilter(SAMPLER_MAGNIFICATION, setting.magnification);
    texture->SetFilter(SAMPLER_MINIFICATION, setting.minification);
    texture->SetFilter(SAMPLER_MIP, MipLevels(*texture) > 1 ? setting.mip : D3D_FILTER_NONE);
    // Set for the other filters too: going from anisotropic to bilinear puts the maximum back from
    // 8 to 1.
    texture->SetMaxAnisotropy(setting.anisotropy);
    return true;
}

bool ApplyTextureAddressMode(TextureSampler* texture, std::int32_t dimension, std::int32_t mode)
{
    if (texture == nullptr || dimension < 0 || dimension >= DIMENSIONS || mode < TextureSamplerModes::ADDRESS_WRAP ||
        mode > TextureSamplerModes::ADDRESS_CLAMP)
        return false;
    // The codes follow the device's order, which starts at 1: ADDRESS_CLAMP, 2, becomes 1 + 2 = 3,
    // Direct3D's clamp value.
    texture->SetAddressMode(dimension, D3D_ADDRESS_WRAP + static_cast<std::uint32_t>(mode));
    return true;
}
