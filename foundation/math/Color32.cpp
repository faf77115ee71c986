/*
 * Fills the packed word from float channels; the constructor and the vector Set share one
 * conversion.
 */
#include "foundation/math/Color32.h"

#include "foundation/math/Vector4.h"

namespace
{
std::uint8_t ChannelFromFraction(float fraction)
{
    const float scaled = fraction * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    // Truncates, so 0.5 gives 127.5 and is stored as 127.
    return static_cast<std::uint8_t>(scaled);
}
}

Color32::Color32(const Vector4& channels)
{
    Set(channels);
}

std::uint32_t Color32::Set(const Vector4& channels)
{
    return Set(ChannelFromFraction(channels.x), ChannelFromFraction(channels.y), ChannelFromFraction(channels.z),
               ChannelFromFraction(channels.w));
}
