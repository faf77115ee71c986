#pragma once

#include "foundation/text/String.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizAnswers.h"

class QuizSystem;

// One picture of the photo quiz as its row gives it: the picture's name (column 2), its file in the
// game's "Images/" folder and the four answers (column 4 right, columns 5 to 7 wrong, as the question
// system shuffles them). The other columns are not the game's.
struct WasIstDasRound
{
    String pictureName;
    String pictureFile;
    BuzzerQuizAnswers answers;
};

// The round of the question system's current question.
WasIstDasRound ReadWasIstDasRound(const QuizSystem& questions);
