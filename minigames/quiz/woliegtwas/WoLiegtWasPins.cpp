/*
 * Does the pin arithmetic of the map quiz in whole map pixels. Moved and chosen pins pass through
 * the region map's clamp, so they stay on the map. The computer's pin also depends on the region
 * codes, which decide whether a random try is kept.
 */
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Vector2.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::int32_t kWoLiegtWasKmPerPixelShown = 10;
// Far beyond the map either way: offsets are bounded before they become integers.
constexpr float kWoLiegtWasLargestOffset = 100000.0f;

// The cast truncates toward zero after the 0.5 is added, so 2.6 becomes 3 while -2.6 becomes -2.
// Not-a-number is caught first because clamping would let it through to the cast, which is
// undefined for it.
std::int32_t WoLiegtWasRoundOffset(float pixels)
{
    if (std::isnan(pixels))
        return 0;
    return static_cast<std::int32_t>(std::clamp(pixels + 0.5f, -kWoLiegtWasLargestOffset, kWoLiegtWasLargestOffset));
}
} // namespace

std::int32_t WoLiegtWasDistanceKm(Vector2i target, Vector2i pin)
{
    // This scale is fixed and separate from the km/Pixel setting, which moves the computer's pins
    // but not the figures shown. An offset of (3, 4) has length 5 and gives 50 km.
    return kWoLiegtWasKmPerPixelShown * (target - pin).Length();
}

// Up held together with left moves the pin up only. At an edge the clamp returns the pin
// unchanged, which still counts as a move rather than as nothing.
std::optional<Vector2i> MoveWoLiegtWasPin(Vector2i pin, const std::array<bool, 4>& held)
{
    static constexpr Vector2i steps[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (std::size_t direction = 0; direction < held.size(); ++direction)
        if (held[direction])
            return WoLiegtWasRegionMap::Clamp(pin + steps[direction]);
    return std::nullopt;
}

Vector2i ChooseWoLiegtWasAiPin(const WoLiegtWasRegionMap& map, Vector2i target, WoLiegtWasBand band, float kmPerPixel,
                               RandomGenerator& random)
{
    const std::uint8_t code = map.GetCode(target);
    Vector2i pin = target;
    for (std::int32_t attempt = 1; attempt <= kWoLiegtWasAiTries; ++attempt)
    {
        Vector2 direction;
        direction.x = random.GetFloatSigned();
        direction.y = random.GetFloatSigned();
        // Two zero draws give no direction to normalise (it would become FLT_MAX), so that try stays on
        // the target.
        const bool still = direction.x == 0.0f && direction.y == 0.0f;
        if (!still)
            direction.Normalize();
        // Subtracted as double because the difference of two extreme 32-bit limits could overflow
        // an integer.
        const float spread = static_cast<float>(static_cast<double>(band.maxKm) - band.minKm);
        const float km = random.GetFloat() * spread + static_cast<float>(band.minKm);
        // For a band of 200 to 400 km, a draw of 0.5 gives 300 km; at 8.48512 km per pixel along
        // (1, 0) that is 35.36 pixels, so the offset is 35.
        const Vector2i offset = still ? Vector2i() : Vector2i(WoLiegtWasRoundOffset(direction.x * km / kmPerPixel),
                                                              WoLiegtWasRoundOffset(direction.y * km / kmPerPixel));
        pin = WoLiegtWasRegionMap::Clamp(target + offset);
        // A try that stayed on the target matches here and ends the loop. With no map loaded every
        // code is sea, so the first try is taken.
        if (map.GetCode(pin) == code)
            break;
    }
    return pin;
}
