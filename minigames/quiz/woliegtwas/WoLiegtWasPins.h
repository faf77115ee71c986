#pragma once

#include "foundation/math/Vector2i.h"

#include <array>
#include <cstdint>
#include <optional>

class RandomGenerator;
class WoLiegtWasRegionMap;

// What the map quiz does in map pixels: the distance shown for a pin, a pin moved by the direction
// actions, and the computer's pin.

// The direction actions that move a pin, in the order they are asked: up, down, left, right.
inline constexpr std::array<std::uint32_t, 4> kWoLiegtWasPinActions = {0x40574024u, 0x40574025u, 0x40574026u, 0x40574027u};

// Ten kilometres per whole pixel: the length of target - pin, truncated, times 10.
std::int32_t WoLiegtWasDistanceKm(Vector2i target, Vector2i pin);

// The pin moved one pixel by the first held direction (held in the order of kWoLiegtWasPinActions) and
// kept inside the map; nothing when no direction is held.
std::optional<Vector2i> MoveWoLiegtWasPin(Vector2i pin, const std::array<bool, 4>& held);

// The computer's distance band in kilometres.
struct WoLiegtWasBand
{
    std::int32_t minKm = 0;
    std::int32_t maxKm = 0;
};

// The computer's pin for the target: up to 25 tries, each a direction of two signed draws made unit
// length (so the diagonals come up more often than the axes), a distance drawn in the band and turned
// into pixels by kmPerPixel (which must be above 0), rounded by adding 0.5 and truncating, and kept inside
// the map. The first try on a pixel of the target's code is taken, else the last. A direction of two
// zero draws keeps that try on the target. The band is Germany's when the target lies in Germany.
Vector2i ChooseWoLiegtWasAiPin(const WoLiegtWasRegionMap& map, Vector2i target, WoLiegtWasBand band, float kmPerPixel,
                               RandomGenerator& random);

inline constexpr std::int32_t kWoLiegtWasAiTries = 25;
