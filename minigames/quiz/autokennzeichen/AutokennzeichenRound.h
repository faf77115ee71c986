#pragma once

#include "audio/voice/VoiceOverId.h"
#include "foundation/text/String.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizAnswers.h"

#include <optional>

class QuizSystem;

// One question of the licence-plate quiz as its row gives it: the question text (column 0, shown at
// once), the solution's voice-over file (column 1), the plate picture's name (column 2) and its path,
// the question voice-over its first letter picks ("D" ID_WOHERD, "A" ID_WOHERA, "S" ID_WOHERS, any
// other none) and the four answers.
struct AutokennzeichenRound
{
    String questionText;
    String solutionVoiceOver;
    String pictureName;
    // The picture's file in the game's "Images/" folder.
    String pictureFile;
    std::optional<VoiceOverId> questionVoiceOver;
    BuzzerQuizAnswers answers;
};

// The round of the question system's current question.
AutokennzeichenRound ReadAutokennzeichenRound(const QuizSystem& questions);
// The picture name trimmed of white space at both ends, put into "%s.png".
String AutokennzeichenPictureFile(const String& pictureName);
// The question voice-over of a picture name (see AutokennzeichenRound).
std::optional<VoiceOverId> AutokennzeichenQuestionVoiceOver(const String& pictureName);
