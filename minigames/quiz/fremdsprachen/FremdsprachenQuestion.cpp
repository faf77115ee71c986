/*
 * Turns the current row of the question table into a question with its choices, words and voice
 * files, and draws random orders. Gaps in the data are reported but do not stop the reading, so a
 * question always comes back.
 */
#include "minigames/quiz/fremdsprachen/FremdsprachenQuestion.h"

#include "foundation/core/ShuffleIndices.h"
#include "foundation/diagnostics/Log.h"

namespace
{
// Maps a null cell to an empty string, so one IsEmpty test covers both a missing and a blank cell.
String FremdsprachenCell(const char* text)
{
    return String(text != nullptr ? text : "");
}
} // namespace

FremdsprachenQuestion ReadFremdsprachenQuestion(const QuizSystem& questions)
{
    using namespace FremdsprachenRules;
    FremdsprachenQuestion question;
    question.solutionVoiceOver = FremdsprachenCell(questions.GetCurrentQuestion().text1);
    // Answer 0 is the right one; its text also names the question in the messages below.
    const String right = FremdsprachenCell(questions.GetAnswer(0).text);
    // Problems with data reach standard error.
    if (question.solutionVoiceOver.IsEmpty())
        LogDataProblem("FremdsprachenMiniGame: the question '%s' has no solution voice-over; its solution stays silent",
                       right.GetCString());
    for (std::int32_t i = 0; i < ANSWER_COUNT; ++i)
        question.answers[static_cast<std::size_t>(i)] = questions.GetAnswer(i);
    for (std::int32_t language = 0; language < LANGUAGE_COUNT; ++language)
    {
        // Answer 4 + 2i is column 8 + 2i.
        const auto i = static_cast<std::size_t>(language);
        // Voice and word alternate after the four choices: language 0 takes answers 4 and 5,
        // language 11 takes 26 and 27.
        question.voiceOvers[i] = FremdsprachenCell(questions.GetAnswer(ANSWER_COUNT + 2 * language).text);
        question.words[i] = FremdsprachenCell(questions.GetAnswer(ANSWER_COUNT + 2 * language + 1).text);
        if (question.words[i].IsEmpty())
            LogDataProblem("FremdsprachenMiniGame: language %d of the question '%s' has no word; it is shown empty",
                           language, right.GetCString());
        if (question.voiceOvers[i].IsEmpty())
            LogDataProblem("FremdsprachenMiniGame: language %d of the question '%s' has no voice-over; it stays silent",
                           language, right.GetCString());
    }
    return question;
}

// Fills the list with 0 to count - 1 before shuffling, so a count of 4 starts from 0, 1, 2, 3. A
// count of zero or less gives an empty list.
std::vector<std::int32_t> ShuffledFremdsprachenOrder(std::int32_t count)
{
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < count; ++i)
        order.push_back(i);
    ShuffleIndices(order);
    return order;
}
