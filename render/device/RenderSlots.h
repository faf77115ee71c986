#pragma once

#include <cstdint>

// Drawing goes into up to four targets at once; the binding tables have one entry per slot.
inline constexpr std::int32_t RENDER_SLOT_COUNT = 4;

// Binding to a slot outside 0 to 3 is refused (nothing recorded, no device call): the binding tables
// have four entries, so such a bind would write past them, and Direct3D 9 has no fifth target to give
// it. For the same reason a render target's colour buffer whose slot + index passes 3 stays unbound.
inline constexpr bool IsValidRenderSlot(std::int32_t slot)
{
    return slot >= 0 && slot < RENDER_SLOT_COUNT;
}
