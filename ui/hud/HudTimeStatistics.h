/*
 * Passes values straight through to variables of one movie. Names, times and differences arrive as
 * finished texts, colours and icons as plain integers, and the class keeps no copy of what it
 * wrote.
 */
#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// The goal time and both players' times and differences to it.
class HudTimeStatistics : public UiBase
{
public:
    HudTimeStatistics() { Init(HUD_MOVIE("HudTimeStatistics.swf"), true, true); }

    void SetGoalTime(const Text& time) { SetWideString("goalTime", time); }
    // Hiding leaves the goal time's text in its own variable, so showing it again brings back the
    // last text written.
    void SetGoalTimeVisible(bool visible) { SetBool("goalTimeVisible", visible); }
    void SetFirstName(const Text& name) { SetWideString("firstName", name); }
    void SetFirstTime(const Text& time) { SetWideString("firstTime", time); }
    void SetFirstDifference(const Text& difference) { SetWideString("firstDifference", difference); }
    // As with the goal time, text and visibility are separate, so write a current difference
    // before showing it.
    void SetFirstDifferenceVisible(bool visible) { SetBool("firstDifferenceVisible", visible); }
    void SetFirstColor(std::int32_t colour) { SetInt("firstColor", colour); }
    void SetSecondName(const Text& name) { SetWideString("secondName", name); }
    void SetSecondTime(const Text& time) { SetWideString("secondTime", time); }
    void SetSecondDifference(const Text& difference) { SetWideString("secondDifference", difference); }
    void SetSecondDifferenceVisible(bool visible) { SetBool("secondDifferenceVisible", visible); }
    void SetSecondColor(std::int32_t colour) { SetInt("secondColor", colour); }
    void SetPlayerIcon1(std::int32_t icon) { SetInt("playerIcon1", icon); }
    void SetPlayerIcon2(std::int32_t icon) { SetInt("playerIcon2", icon); }
};
