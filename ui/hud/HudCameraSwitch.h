#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// The hint that the camera can be switched, shown for every minigame, with the buttons of a platform:
// 1 pc, 2 ps3, 3 wii, 4 ps3move.
class HudCameraSwitch : public UiBase
{
public:
    HudCameraSwitch();

    void Reset() { CallMethod("reset"); }
    void FadeOut() { CallMethod("fadeOut"); }
    void ShowTutorial(bool show) { CallMethod(show ? "showTutorial" : "hideTutorial"); }
    // Another number writes nothing.
    void SetPlatform(std::int32_t platform);
};
