/*
 * Copies the quiz system's current row into a struct of strings, turning null cells into empty
 * ones, and derives the panels' marks from the points.
 */
#include "minigames/quiz/stimmts/StimmtsStatement.h"

#include "minigames/framework/quiz/QuizSystem.h"

namespace
{
String StimmtsCell(const char* text)
{
    return String(text != nullptr ? text : "");
}
} // namespace

StimmtsStatement ReadStimmtsStatement(const QuizSystem& questions)
{
    const QuizQuestion& question = questions.GetCurrentQuestion();
    StimmtsStatement row;
    row.statement = StimmtsCell(question.text);
    row.voiceOver = StimmtsCell(question.text1);
    row.truthValue = question.value;
    row.solution = StimmtsCell(questions.GetAnswer(0).text);
    row.solutionVoiceOver = StimmtsCell(questions.GetAnswer(1).text);
    return row;
}

std::pair<std::int32_t, std::int32_t> StimmtsPanelPoints(std::int32_t firstPoints, std::int32_t secondPoints)
{
    std::int32_t first = secondPoints;
    std::int32_t second = firstPoints;
    // Points 5 and 4 start as 4 and 5 and end as 0 and 1. Neither count drops below 0, because
    // play stops at the first unequal score of 4 or more.
    while (first > 4 || second > 4)
    {
        first -= 4;
        second -= 4;
    }
    return {first, second};
}
