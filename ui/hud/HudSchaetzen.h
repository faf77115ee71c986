/*
 * Loads the comparison movie and forwards both players' icons and texts to it, each setter writing
 * one variable.
 */
#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// The estimate comparison: both players' icons and estimates and the correct value.
class HudSchaetzen : public UiBase
{
public:
    HudSchaetzen() { Init(HUD_MOVIE("HudSchaetzen.swf"), true, true); }

    void SetFirstCorrect(bool correct) { SetBool("isFirstCorrect", correct); }
    void SetFirstIcon(std::int32_t icon) { SetInt("firstIcon", icon); }
    // Estimates go out as String through SetString, already formatted by the caller, unlike the
    // Text used for names and titles elsewhere.
    void SetFirstText(const String& text) { SetString("firstText", text); }
    void SetSecondIcon(std::int32_t icon) { SetInt("secondIcon", icon); }
    void SetSecondText(const String& text) { SetString("secondText", text); }
    void SetCorrectText(const String& text) { SetString("correctText", text); }
};
