/*
 * Holds the host's decision making apart from the game's states: it copies the current question's
 * answers into a board, picks from it the answer he will buzz on, and puts his reaction times in
 * order. The functions keep no state; the plan depends on the board, settings, difficulty and
 * random generator passed in.
 */
#include "minigames/quiz/werluegt/WerLuegtRound.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"

#include <algorithm>

namespace
{
String WerLuegtCell(const char* cell)
{
    return cell != nullptr ? String(cell) : String();
}
} // namespace

std::vector<WerLuegtAnswer> ReadWerLuegtAnswers(const QuizSystem& questions)
{
    std::vector<WerLuegtAnswer> board;
    for (std::int32_t i = 0; i < questions.GetAnswerCount(); ++i)
    {
        const QuizAnswer answer = questions.GetAnswer(i);
        board.push_back(WerLuegtAnswer{answer.number, WerLuegtCell(answer.text), WerLuegtCell(answer.secondText),
                                       answer.correct});
    }
    return board;
}

WerLuegtPlan PlanWerLuegtRound(const std::vector<WerLuegtAnswer>& board, const WerLuegtMiniGameInfo& tunables,
                               std::int32_t difficulty, RandomGenerator& random)
{
    // d indexes the three percentage tables: a difficulty outside them would read past their ends.
    const auto d = static_cast<std::size_t>(std::clamp(difficulty, 0, WerLuegtMiniGameInfo::DIFFICULTY_COUNT - 1));
    // Unsigned like the percentages it is compared with. This single roll decides both whether he
    // buzzes and which kind of answer he aims at.
    const auto roll = static_cast<std::uint32_t>(random.GetInt(0, 100));
    WerLuegtPlan plan;
    if (roll < tunables.noBuzzPercentage[d])
    {
        Log("Tamo wont buzz in this round.\n");
        return plan;
    }
    // The bands are stacked on the same roll. With the default Easy values 40 and 10, a roll of 39
    // plans no buzz, 40 to 49 aim at a correct answer and 50 upwards at a wrong one. If the two
    // add up to 100 or more, no roll is left for a wrong answer.
    const bool aimCorrect = roll < tunables.noBuzzPercentage[d] + tunables.correctPercentage[d];
    const auto ofKind = [aimCorrect](const WerLuegtAnswer& answer) { return answer.correct == aimCorrect; };
    const auto first = std::find_if(board.begin(), board.end(), ofKind);
    // Also catches an empty board, so the drawing below has at least one answer it can stop at.
    if (first == board.end())
    {
        plan.aim = WerLuegtPlan::Aim::NoCandidate;
        Log("Tamo finds no %s answer on the board and wont buzz in this round.\n", aimCorrect ? "correct" : "wrong");
        return plan;
    }
    auto index = static_cast<std::size_t>(first - board.begin());
    // Index 2 is Hard: the index found above is kept, so he goes for the earliest correct answer
    // and nothing more is drawn.
    if (aimCorrect && d == 2)
    {
        plan.aim = WerLuegtPlan::Aim::FirstCorrect;
    }
    else
    {
        plan.aim = aimCorrect ? WerLuegtPlan::Aim::Correct : WerLuegtPlan::Aim::Wrong;
        // Drawn over the whole board until the answer is of the asked kind, which the board holds.
        do
            index = static_cast<std::size_t>(random.GetInt(0, static_cast<std::int32_t>(board.size())));
        while (!ofKind(board[index]));
    }
    const WerLuegtAnswer& answer = board[index];
    // The number and not the board index is kept, because the shuffle changes positions and the
    // host is told of each shown answer by its number.
    plan.plannedNumber = answer.number;
    const char* format = plan.aim == WerLuegtPlan::Aim::FirstCorrect ? "Tamo will buzz at first correct answer #%d: %s\n"
                         : plan.aim == WerLuegtPlan::Aim::Correct    ? "Tamo will buzz at correct answer #%d: %s\n"
                                                                     : "Tamo will buzz at wrong answer #%d: %s\n";
    Log(format, answer.number, answer.text.GetCString());
    return plan;
}

// Settings of minimum 4 and maximum 1 give 1.0 to 4.0 with swapped set; equal values give a range
// of one point and are not swapped.
WerLuegtReactionRange GetWerLuegtReactionRange(const WerLuegtMiniGameInfo& tunables)
{
    WerLuegtReactionRange range;
    range.minimum = static_cast<float>(std::min(tunables.minimumReactionTime, tunables.maximumReactionTime));
    range.maximum = static_cast<float>(std::max(tunables.minimumReactionTime, tunables.maximumReactionTime));
    range.swapped = tunables.maximumReactionTime < tunables.minimumReactionTime;
    return range;
}
