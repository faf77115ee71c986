#pragma once

#include "minigames/framework/MiniGameInfo.h"

// The tunables of the button-mashing game: per difficulty ("Easy", "Medium", "Hard") the mean of the
// host's final press count and its maximum deviation, which counts as three standard deviations of the
// normal draw. The mean also scales the players' progress marks. No platform section.
class KnoepfchenDrueckenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(KnoepfchenDrueckenMiniGameInfo)

    static constexpr int DIFFICULTIES = 3;

    // The minigame-info registry's creator: a new object with the defaults.
    static MiniGameInfo* Create();

    void Serialize(Serializer& serializer) override;

    float hostCountMean[DIFFICULTIES] = {250.0f, 300.0f, 350.0f};
    float hostCountMaxDeviation[DIFFICULTIES] = {75.0f, 75.0f, 37.5f};
};
