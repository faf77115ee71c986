#pragma once

#include "foundation/core/Delegate.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The sorting board: up to eight words ("answers") to place on nine markers between two descriptors.
// The movie answers "selectAnswer:1" ... "selectAnswer:8" and "selectMarker:1" ... "selectMarker:9";
// each match is logged. The movie counts answers, markers and slots from 1.
class HudSortieren : public UiBase
{
public:
    static constexpr std::int32_t ANSWER_COUNT = 8;
    static constexpr std::int32_t MARKER_COUNT = 9;
    static constexpr std::int32_t NO_ANSWER = -1;

    HudSortieren();

    void Reset() { CallMethod("reset"); }
    void ResetGame() { CallMethod("resetGame"); }
    void SelectAiAnswer() { CallMethod("selectAiAnswer"); }
    void SortAnswer() { CallMethod("sortAnswer"); }
    // Sorts the selected word to its correct place and resolves it as correct.
    void SortCorrectAnswer();
    void ResolveAnswer(bool correct);

    void SetAiActive(bool active) { SetBool("isAiActive", active); }
    void SetSelection(std::int32_t answer, std::int32_t marker);
    void SetCorrectAnswerSlot(std::int32_t slot);
    void SetDescriptorTexts(const Text& first, const Text& second);
    void SetAnswer(std::uint32_t answer, const Text& text) { SetWideStringElement("answers", answer, text); }
    // The word on the marker, NO_ANSWER for none or unread.
    std::int32_t GetSlotPosition(std::uint32_t marker) const;

    Delegate<void, std::int32_t> onAnswerSelected;
    Delegate<void, std::int32_t> onMarkerSelected;

protected:
    bool HandleCallback(const String& message) override;
};
