#pragma once

#include "audio/voice/VoiceApparatus.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/buzzer/BuzzerQuizMiniGame.h"
#include "tests/minigames/quiz/QuizGameFixture.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudPlayer.h"

#include <cstdint>

// A buzzer quiz in the quiz games' fixture, with its buzzers and its answers widget.
class BuzzerQuizFixture : public QuizGameFixture<BuzzerQuizMiniGame>
{
protected:
    // The player (0 or 1) buzzes for one frame.
    void Buzz(std::int32_t player) { Step({{Player::ACTION_BUTTON, player}}); }

    // The answers widget's callback for the shown answer (0 to 3), then a frame.
    void Answer(std::int32_t index)
    {
        m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer%d", index + 1));
        Step();
    }
    // The index of the first right (or wrong) answer on the widget.
    std::int32_t AnswerIndex(bool right) const
    {
        for (std::int32_t i = 0; i < BuzzerQuizMiniGame::ANSWER_COUNT; ++i)
            if (m_game->GetQuizSystem().GetAnswer(i).correct == right)
                return i;
        return -1;
    }
};
