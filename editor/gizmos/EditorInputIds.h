#pragma once

#include "input/mappers/InputIds.h"

#include <cstdint>

// The input actions the editor's gizmos and tools ask for player -1. No mapper of the game answers the
// editor's own family (0x4040), so they read 0 until an editor mapper is registered; the first mouse
// button is the device mapper's.
namespace EditorInputIds
{
inline constexpr std::uint32_t MOUSE_BUTTON = InputIds::MOUSE_LEFT_HELD;
// Held: the keyboard steps are the fast ones and the rotate tools snap to eighths of a turn.
inline constexpr std::uint32_t MODIFIER = 0x40404000u;
inline constexpr std::uint32_t HORIZONTAL_DECREASE = 0x40404002u;
inline constexpr std::uint32_t HORIZONTAL_INCREASE = 0x40404003u;
inline constexpr std::uint32_t VERTICAL_INCREASE = 0x40404004u;
inline constexpr std::uint32_t VERTICAL_DECREASE = 0x40404005u;
} // namespace EditorInputIds

// True while the action reads other than 0 for player -1.
bool IsEditorInputHeld(std::uint32_t id);
