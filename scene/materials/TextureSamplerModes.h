#pragma once

#include "render/device/TextureImpl.h"

#include <cstdint>

template <typename Impl>
class TextureBase;
class TextureSampler;

// How materials sample their textures, by the codes their data stores: a filter ("Point", "Bilinear",
// "Trilinear", "Anisotropic") and a repeat mode per texture dimension ("Wrap", "Mirror", "Clamp").
// Both set the texture's own sampler, so every user of a loaded texture sees the change.
namespace TextureSamplerModes
{
enum Filter : std::int32_t
{
    FILTER_POINT = 0,
    FILTER_BILINEAR = 1,
    FILTER_TRILINEAR = 2,
    FILTER_ANISOTROPIC = 3,
};

enum AddressMode : std::int32_t
{
    ADDRESS_WRAP = 0,
    ADDRESS_MIRROR = 1,
    ADDRESS_CLAMP = 2,
};

// The maximum anisotropy of FILTER_ANISOTROPIC.
inline constexpr std::uint32_t ANISOTROPY = 8;
} // namespace TextureSamplerModes

// Magnification, minification and mip filter and maximum anisotropy of the filter code; a texture with
// a single mip level samples without mip filter. False, and nothing changed, for a null texture or an
// unknown code.
bool ApplyTextureFilter(TextureBase<TextureImpl>* texture, std::int32_t filter);
// The repeat mode of dimension 0 (U), 1 (V) or 2 (W). False, and nothing changed, for a null texture or
// an unknown code.
bool ApplyTextureAddressMode(TextureSampler* texture, std::int32_t dimension, std::int32_t mode);
