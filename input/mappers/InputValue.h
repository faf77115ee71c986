#pragma once

#include <cstdint>

// The value of a digital id: 1 or 0.
constexpr float InputBitValue(bool set)
{
    return set ? 1.0f : 0.0f;
}

// The value of a bit-mask id.
constexpr float InputMaskValue(std::uint32_t mask)
{
    return static_cast<float>(mask);
}
