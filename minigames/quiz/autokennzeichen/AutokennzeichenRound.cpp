/*
 * Turns the quiz system's current question row into a round. The picture name is read first, since
 * both the file name and the question's voice-over are derived from it.
 */
#include "minigames/quiz/autokennzeichen/AutokennzeichenRound.h"

#include "minigames/framework/quiz/QuizSystem.h"

AutokennzeichenRound ReadAutokennzeichenRound(const QuizSystem& questions)
{
    const QuizQuestion& question = questions.GetCurrentQuestion();
    AutokennzeichenRound round;
    round.questionText = BuzzerQuizCell(question.text);
    round.solutionVoiceOver = BuzzerQuizCell(question.text1);
    round.pictureName = BuzzerQuizCell(question.text2);
    round.pictureFile = AutokennzeichenPictureFile(round.pictureName);
    round.questionVoiceOver = AutokennzeichenQuestionVoiceOver(round.pictureName);
    round.answers = ReadBuzzerQuizAnswers(questions);
    return round;
}

String AutokennzeichenPictureFile(const String& pictureName)
{
    // RequestPicture and the round both build the file name here, so they agree on the file.
    return BuzzerQuizPictureFile(pictureName);
}

std::optional<VoiceOverId> AutokennzeichenQuestionVoiceOver(const String& pictureName)
{
    // Only the first character counts, and in upper case: "AB" gives ID_WOHERA, while "ab" gives
    // no voice-over.
    switch (pictureName.GetCString()[0])
    {
    case 'D':
        return VoiceOverId::ID_WOHERD;
    case 'A':
        return VoiceOverId::ID_WOHERA;
    case 'S':
        return VoiceOverId::ID_WOHERS;
    default:
        return std::nullopt;
    }
}
