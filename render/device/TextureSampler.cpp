/*
 * Routes axis and filter numbers to the sampler's separate fields, and turns the border colour
 * choice into one packed colour.
 */
#include "render/device/TextureSampler.h"

#include "foundation/math/Color.h"
#include "platform/d3d9/D3D9TextureTypes.h"

namespace
{
// Packed as 0xAARRGGBB, so the top byte alone separates transparent black from opaque black.
constexpr std::uint32_t kBorderColors[] = {0x00000000u, 0xFF000000u, 0xFFFFFFFFu};
constexpr std::int32_t kDefaultBorderColorIndex = 1;
} // namespace

void TextureSampler::SetAddressMode(std::int32_t axis, std::uint32_t mode)
{
    std::uint32_t* const modes[] = {&m_addressU, &m_addressV, &m_addressW};
    if (axis >= 0 && axis < 3)
        *modes[axis] = mode;
}

void TextureSampler::SetFilter(std::int32_t which, std::uint32_t filter)
{
    std::uint32_t* const filters[] = {&m_magFilter, &m_minFilter, &m_mipFilter};
    if (which >= 0 && which < 3)
        *filters[which] = filter;
}

std::uint32_t TextureSampler::GetBorderColorARGB() const
{
    // Tested before the table range, because BORDER_COLOR_OWN lies far outside 0 to 2 and would
    // otherwise end in the default colour.
    if (m_borderColorIndex == BORDER_COLOR_OWN)
        return Color::ToARGB(m_borderColor);
    if (m_borderColorIndex >= 0 && m_borderColorIndex < 3)
        return kBorderColors[m_borderColorIndex];
    // Any other index would read past the table; the sampler's default colour stands in.
    return kBorderColors[kDefaultBorderColorIndex];
}

// Changes U and V only; W keeps whatever mode it had.
void TextureSampler::ClampAddressing()
{
    m_addressU = D3DTADDRESS_CLAMP;
    m_addressV = D3DTADDRESS_CLAMP;
}

void TextureSampler::DisableMipFilter()
{
    m_mipFilter = D3DTEXF_NONE;
}
