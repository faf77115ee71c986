/*
 * Loads one of two result panels and fills in both players' names, results and value rows through
 * variables that the two panels share by name.
 */
#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// The two players' results with a row of values each; kind SHOOTING shows the shooting games' panel.
class HudStatistics : public UiBase
{
public:
    static constexpr std::int32_t SHOOTING = 1;

    explicit HudStatistics(std::int32_t kind)
    {
        // Each kind other than SHOOTING gets the general panel, so no value is rejected here.
        Init(kind == SHOOTING ? HUD_MOVIE("HudStatisticsSchiessen.swf") : HUD_MOVIE("HudStatistics.swf"), true, true);
    }

    void SetFirstName(const Text& name) { SetWideString("firstName", name); }
    void SetFirstResult(const Text& result) { SetWideString("firstResult", result); }
    void SetSecondName(const Text& name) { SetWideString("secondName", name); }
    void SetSecondResult(const Text& result) { SetWideString("secondResult", result); }
    void SetSlotCount(std::int32_t count) { SetInt("slotCount", count); }
    // The slot is passed on as the element index; neither row setter compares it with the count
    // given to SetSlotCount.
    void SetFirstValues(std::uint32_t slot, const Text& value) { SetWideStringElement("firstValues", slot, value); }
    void SetSecondValues(std::uint32_t slot, const Text& value) { SetWideStringElement("secondValues", slot, value); }
};
