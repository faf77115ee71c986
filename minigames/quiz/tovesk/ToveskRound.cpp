/*
 * Turns the question system's current row into a round and builds the solution's voice-over name
 * from an id cut out of the question's own.
 */
#include "minigames/quiz/tovesk/ToveskRound.h"

#include "minigames/framework/quiz/QuizSystem.h"

String ToveskRound::GetSolutionVoiceOver() const
{
    return String::Format(SOLUTION_FORMAT, solutionId.GetCString());
}

ToveskRound ReadToveskRound(const QuizSystem& questions)
{
    const QuizQuestion& question = questions.GetCurrentQuestion();
    ToveskRound round;
    round.questionText = BuzzerQuizCell(question.text);
    round.questionVoiceOver = BuzzerQuizCell(question.text1);
    // Needs questionVoiceOver set above; a name "ABCDEFGH01234_X" gives "01234".
    round.solutionId = ToveskSolutionId(round.questionVoiceOver);
    round.answers = ReadBuzzerQuizAnswers(questions);
    return round;
}

String ToveskSolutionId(const String& voiceOverName)
{
    return voiceOverName.Mid(ToveskRound::SOLUTION_ID_START, ToveskRound::SOLUTION_ID_LENGTH);
}
