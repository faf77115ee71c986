#pragma once

#include "foundation/core/Delegate.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The answers to check off on a grid: how many show, their texts, states and correct-answer icons. The
// movie answers "triggerAnswer:" and the answer's number; the selection moves along rows and columns.
class HudCheckAnswers : public UiBase
{
public:
    HudCheckAnswers();

    void SetVisibleAnswers(std::int32_t count) { SetInt("visibleAnswers", count); }
    void SetAnswerText(std::uint32_t answer, const Text& text) { SetWideStringElement("answerTexts", answer, text); }
    void SetAnswerState(std::uint32_t answer, std::int32_t state) { SetIntElement("answerState", answer, state); }
    // Does not mark the widget dirty.
    void SetCorrectIconVisible(std::int32_t answer, bool visible);

    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;

    Delegate<void, std::int32_t> onAnswer;

protected:
    bool HandleCallback(const String& message) override;
};
