#pragma once

#include "foundation/core/RandomGenerator.h"
#include "fuzz/FuzzCheck.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// Every pin the map quiz forms from a target, looked up on a region map: the host's pin at each
// difficulty (with the band of the target's side of the border) and the pin moved from the target either
// way; each lies on the map, at a distance in whole tens of kilometres.
//
//   CheckWoLiegtWasPins(map, Vector2i(400, 210));
inline bool InsideWoLiegtWasMap(Vector2i pin)
{
    return pin.x >= 0 && pin.x < WoLiegtWasRegionMap::WIDTH && pin.y >= 0 && pin.y < WoLiegtWasRegionMap::HEIGHT;
}

inline void CheckWoLiegtWasPins(const WoLiegtWasRegionMap& map, Vector2i target)
{
    const bool germany = map.GetCode(target) == WoLiegtWasRegionMap::GERMANY;
    const WoLiegtWasMiniGameInfo tunables;
    for (std::int32_t difficulty = 0; difficulty < WoLiegtWasMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
    {
        const Vector2i pin = ChooseWoLiegtWasAiPin(map, target, tunables.GetBand(difficulty, germany),
                                                   tunables.kmPerPixel, *g_randomGenerator);
        FuzzCheck(InsideWoLiegtWasMap(pin));
        map.GetCode(pin);
        const std::int32_t km = WoLiegtWasDistanceKm(target, pin);
        FuzzCheck(km >= 0 && km % 10 == 0 && km <= 9020);
    }
    for (std::size_t direction = 0; direction < kWoLiegtWasPinActions.size(); ++direction)
    {
        std::array<bool, 4> held{};
        held[direction] = true;
        const std::optional<Vector2i> moved = MoveWoLiegtWasPin(target, held);
        FuzzCheck(moved.has_value() && InsideWoLiegtWasMap(*moved) && WoLiegtWasDistanceKm(target, *moved) <= 10);
        map.GetCode(*moved);
    }
}
