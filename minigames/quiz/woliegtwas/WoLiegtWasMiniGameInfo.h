#pragma once

#include "minigames/framework/MiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"

#include <array>
#include <cstdint>

// The map quiz's settings, registered as "WoLiegtWasMiniGameInfo": per difficulty (easy, medium, hard)
// the computer's distance band in kilometres for a target in Germany and for one elsewhere, and the
// kilometres per map pixel by which the computer turns its distance into pixels. A "km/Pixel" of 0 or
// less (or not a number) read from a file is replaced by the default, with a log line.
class WoLiegtWasMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(WoLiegtWasMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    static constexpr float DEFAULT_KM_PER_PIXEL = 8.48512f;
    using PerDifficulty = std::array<std::int32_t, DIFFICULTY_COUNT>;

    // Per difficulty " Min Distance Germany", " Max Distance Germany", " Min Distance Europe",
    // " Max Distance Europe" after the difficulty's name, then "km/Pixel".
    void Serialize(Serializer& serializer) override;

    // The band for a target in Germany or elsewhere at a difficulty of 0 to 2.
    WoLiegtWasBand GetBand(std::int32_t difficulty, bool germany) const;

    PerDifficulty minDistanceGermany{200, 100, 50};
    PerDifficulty maxDistanceGermany{400, 200, 100};
    PerDifficulty minDistanceEurope{400, 200, 100};
    PerDifficulty maxDistanceEurope{800, 400, 200};
    float kmPerPixel = DEFAULT_KM_PER_PIXEL;
};
