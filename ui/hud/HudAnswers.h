#pragma once

#include "foundation/core/Delegate.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// Four answers stacked vertically (layout 0, or the thin layout 1): their texts, states (0 neutral,
// 1 wrong, 2 correct), icons and locks. The movie answers "triggerAnswer1" ... "triggerAnswer4"; up and
// down move through the enabled answers in list order, wrapping.
//
// The movie registers its hotspots HOTSPOT_SHIFT_X to the left of where the selection is to sit, so
// each is moved right by that many units of the 1280 x 720 layout, the units of the coordinate it is
// added to. A shift in back-buffer pixels (ScreenLayout::ScaleX(50)) would agree with it on a
// 1280-pixel-wide back buffer only and move the hotspot off its answer at every other width.
class HudAnswers : public UiBase
{
public:
    static constexpr std::int32_t ANSWER_COUNT = 4;
    static constexpr std::int32_t HOTSPOT_SHIFT_X = 50;

    // A layout other than 0 or 1 loads no movie.
    explicit HudAnswers(std::int32_t layout);

    void SetAnswerText(std::uint32_t answer, const Text& text);
    void SetAnswerState(std::uint32_t answer, std::int32_t state);
    void SetAnswerIcons(std::uint32_t answer, std::int32_t first, std::int32_t second);
    void SetAnswerLocked(std::uint32_t answer, bool locked);

    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;
    // The common commands with the hotspots shifted; the answers are asked only for a message that is
    // none of them.
    void OnFlashCallback(const String& message) override;

    // The answer chosen, 0 ... 3.
    Delegate<void, std::int32_t> onAnswer;

protected:
    bool HandleCallback(const String& message) override;
};
