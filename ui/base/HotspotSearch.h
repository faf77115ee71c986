#pragma once

#include "ui/base/Hotspot.h"

#include <cstdint>
#include <span>

// The two ways the selection moves over a list of hotspots. Both look at the list once at most: an
// empty list answers -1, and a search that finds no enabled hotspot answers the index it started from.
//
//   index = HotspotSearch::Next(hotspots, index, HOTSPOT_DOWN);
namespace HotspotSearch
{
constexpr std::int32_t NONE = -1;

// One step in list order over count hotspots, wrapping at both ends: up and left step back, down and
// right forward; another direction makes no step. A negative index starts at 0. count must be above 0.
std::int32_t Step(std::int32_t count, std::int32_t index, std::int32_t direction);

// The next enabled hotspot in list order, wrapping at both ends: up and left step back, down and right
// forward; another direction makes no step. A negative index starts at hotspot 0.
std::int32_t Next(std::span<const Hotspot> hotspots, std::int32_t index, std::int32_t direction);

// The nearest enabled hotspot in a screen direction from the hotspot at index: first only those on
// the same row or column (within STRICT_TOLERANCE), then any in that half of the screen (with
// LOOSE_TOLERANCE). A later candidate replaces an earlier one only when it is nearer by at least the
// tolerance. Answers index itself when there is none, the direction is not one of the four, or the
// index names no hotspot (logged).
std::int32_t InDirection(std::span<const Hotspot> hotspots, std::int32_t index, std::int32_t direction);

constexpr std::int32_t STRICT_TOLERANCE = 10;
constexpr std::int32_t LOOSE_TOLERANCE = 20;
} // namespace HotspotSearch
