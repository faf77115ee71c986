#pragma once

#include "input/gestures/GestureServices.h"
#include "minigames/framework/MiniGameManager.h"

// The gestures' controller mode, answered by the minigame manager: the platform index it hands the
// minigames.
//
//   MiniGameGestureServices gestures;
//   ServiceSlot<GestureServices>::Install(&gestures);
class MiniGameGestureServices final : public GestureServices
{
public:
    std::int32_t GetControllerMode() const override { return MiniGameManager::GetInstance()->GetPlatform(); }
};
