#pragma once

#include "minigames/framework/MiniGameInfo.h"

// The card duel's settings: the minigame settings of every game, with no tunable of its own.
class KartenduellMiniGameInfo final : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(KartenduellMiniGameInfo)
};
