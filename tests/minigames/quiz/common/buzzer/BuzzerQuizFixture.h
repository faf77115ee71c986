#pragma once

#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudPlayer.h"

#include <cstdint>
#include <string>

// A buzzer quiz in the quiz games' fixture, with its buzzers and its answers widget. Pictures load inline
// unless a test chooses otherwise.
class BuzzerQuizFixture : public QuizGameFixture<BuzzerQuizMiniGame>
{
protected:
    // The first state of each question.
    static const char* NextQuestionState(const char* game)
    {
        return std::string(game) == "WasIstDasMiniGame" ? "NEXT IMAGE" : "NEXT QUESTION";
    }

    // The player (0 or 1) buzzes for one frame.
    void Buzz(std::int32_t player) { Step({{Player::ACTION_BUTTON, player}}); }

    // The answers widget's callback for the shown answer (0 to 3), then a frame.
    void Answer(std::int32_t index)
    {
        m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer%d", index + 1));
        Step();
    }
    // The index of the right (or the first wrong) answer on the widget.
    std::int32_t AnswerIndex(bool right) const
    {
        const std::int32_t rightIndex = m_game->GetRightAnswer();
        return right ? rightIndex : (rightIndex == 0 ? 1 : 0);
    }

    const ScopedThreadingMode m_inlineLoads{ThreadingMode::Inline};
};
