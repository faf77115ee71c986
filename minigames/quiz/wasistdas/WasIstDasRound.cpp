/*
 * Gathers the current question's picture and answers for the photo quiz.
 */
#include "minigames/quiz/wasistdas/WasIstDasRound.h"

#include "minigames/framework/quiz/QuizSystem.h"

WasIstDasRound ReadWasIstDasRound(const QuizSystem& questions)
{
    WasIstDasRound round;
    round.pictureName = BuzzerQuizCell(questions.GetCurrentQuestion().text2);
    // Derived from pictureName, so that must be filled first.
    round.pictureFile = BuzzerQuizPictureFile(round.pictureName);
    round.answers = ReadBuzzerQuizAnswers(questions);
    return round;
}
