#pragma once

#include "ui/base/Hotspot.h"

#include <cstdint>
#include <span>

// The hotspot navigation of the HUD widgets that replace UiBase's step through the list.
//
//   index = HudNavigation::Grid(GetHotspots(), index, HOTSPOT_LEFT);
namespace HudNavigation
{
// Keys or answers on a grid: the nearest enabled hotspot on the start's row (left, right) or column
// (up, down) in the direction, one at the same place counting in both directions; the earlier one in
// list order on equal distances. The start itself without one, or for another direction; 0 for a start
// that names no hotspot.
std::int32_t Grid(std::span<const Hotspot> hotspots, std::int32_t start, std::int32_t direction);

// Answers stacked vertically: up the previous, down the next enabled hotspot in list order, wrapping
// at both ends and visiting each hotspot once at most. The start itself when the search comes back to
// it or finds none, for left, right and other directions, and for an empty list.
std::int32_t Stacked(std::span<const Hotspot> hotspots, std::int32_t start, std::int32_t direction);
} // namespace HudNavigation
