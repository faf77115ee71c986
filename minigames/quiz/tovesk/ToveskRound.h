#pragma once

#include "foundation/text/String.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizAnswers.h"

class QuizSystem;

// One question of the buzzer quiz as its row gives it: the text typed onto the question widget
// (column 0), the question's voice-over file (column 1), the solution id (the five characters of
// column 1 from index 8, fewer or none for a shorter name) and the four answers.
struct ToveskRound
{
    static constexpr const char* SOLUTION_FORMAT = "VO_TOVES_%s";
    static constexpr std::uint32_t SOLUTION_ID_START = 8;
    static constexpr std::uint32_t SOLUTION_ID_LENGTH = 5;

    String questionText;
    String questionVoiceOver;
    String solutionId;
    BuzzerQuizAnswers answers;

    // "VO_TOVES_<id>".
    String GetSolutionVoiceOver() const;
};

// The round of the question system's current question.
ToveskRound ReadToveskRound(const QuizSystem& questions);
// The solution id of a voice-over name (see ToveskRound).
String ToveskSolutionId(const String& voiceOverName);
