#pragma once

#include <cstdint>

// Drawing goes into up to four targets at once; the binding tables have one entry per slot.
inline constexpr std::int32_t RENDER_SLOT_COUNT = 4;

// Binding to a slot outside 0 to 3 is refused.
inline constexpr bool IsValidRenderSlot(std::int32_t slot)
{
    return slot >= 0 && slot < RENDER_SLOT_COUNT;
}
