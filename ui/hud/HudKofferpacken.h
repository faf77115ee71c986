#pragma once

#include "foundation/core/Delegate.h"
#include "ui/base/UiBase.h"

#include <cstdint>
#include <vector>

// The suitcase board: fifteen objects with texts, states and correct-answer icons, of which the movie
// shows "visibleAnswers" in its packing list in its own order ("answerMapping"). The movie answers
// "triggerAnswer:" and the object's number; the selection moves geometrically.
class HudKofferpacken : public UiBase
{
public:
    static constexpr std::int32_t ANSWER_COUNT = 15;

    HudKofferpacken();

    void AddAnswer() { CallMethod("addAnswer"); }
    // The computer player picks the object.
    void TriggerAiAnswer(std::int32_t answer);
    void Reset() { CallMethod("reset"); }
    // Shuffles the objects and sets every state back to 0.
    void Shuffle();

    void SetAnswerState(std::uint32_t answer, std::int32_t state) { SetIntElement("answerState", answer, state); }
    void SetAnswerText(std::uint32_t answer, const Text& text) { SetWideStringElement("answerTexts", answer, text); }
    // Does not mark the widget dirty.
    void SetCorrectIconVisible(std::int32_t answer, bool visible);

    // 0 where unread.
    std::int32_t GetVisibleAnswers() const;
    // The objects in the order of the packing list: entry p is the object at place p, for the
    // "visibleAnswers" places, held to 0 ... ANSWER_COUNT because the board has no more places and a
    // damaged movie's count must not size the list. Places the movie's mapping leaves out hold 0; a
    // mapping entry outside the places is ignored with a log line.
    std::vector<std::int32_t> GetAnswerOrder() const;

    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;

    Delegate<void, std::int32_t> onAnswer;

protected:
    bool HandleCallback(const String& message) override;
};
