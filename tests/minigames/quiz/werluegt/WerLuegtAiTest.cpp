// The statement quiz's host: the settings as declared, the round's plan from the roll, the fall-backs
// for boards without the asked kind of answer, and the buzz timing.
#include "minigames/quiz/werluegt/WerLuegtAi.h"

#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"
#include "minigames/quiz/werluegt/WerLuegtRound.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/scene/particles/ScriptedRandom.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Board order as shuffled: the correct answers are the numbers 1 to 3, at positions 1, 3 and 5.
std::vector<WerLuegtAnswer> WerLuegtTestBoard()
{
    std::vector<WerLuegtAnswer> board;
    // The ten numbers stand at zero-based positions 0 to 9. A drawn value picks position value x
    // 10, cut to a whole number: 0.55 gives position 5, which holds number 3.
    for (std::int32_t number : {5, 1, 8, 2, 9, 3, 10, 4, 6, 7})
        board.push_back(WerLuegtAnswer{number, String::Format("answer %d", number), String(), number <= 3});
    return board;
}

// Keeps the order, numbers and texts of the test board and overwrites only the flag, so one kind
// of answer is missing altogether.
std::vector<WerLuegtAnswer> WerLuegtBoardAll(bool correct)
{
    std::vector<WerLuegtAnswer> board = WerLuegtTestBoard();
    for (WerLuegtAnswer& answer : board)
        answer.correct = correct;
    return board;
}
} // namespace

TEST(WerLuegtAiTest, TheSettingsDeclareThePercentagesPerDifficultyThenTheTimes)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("WerLuegtMiniGame"));
    ASSERT_STREQ(info->GetClassName(), "WerLuegtMiniGameInfo");
    RecordingSerializer recording;
    info->Serialize(recording);
    std::vector<std::string> names;
    // Tooltip lines are left out; only the declared values and their order are compared.
    for (const std::string& line : recording.Declarations())
        if (line.rfind("hint ", 0) != 0)
            names.push_back(line);
    const std::vector<std::string> expected = {
        "U32 Easy Percentage Correct=10",   "U32 Easy Percentage Wrong=50",   "U32 Easy Percentage Not Buzzing=40",
        "U32 Medium Percentage Correct=33", "U32 Medium Percentage Wrong=33", "U32 Medium Percentage Not Buzzing=34",
        "U32 Hard Percentage Correct=70",   "U32 Hard Percentage Wrong=30",   "U32 Hard Percentage Not Buzzing=0",
        "U32 Seconds Per Answer=5",         "U32 Minimum Ai Reaction Time=1", "U32 Maximum Ai Reaction Time=4"};
    // Guards the iterator arithmetic below: with fewer than twelve names, the start of the tail
    // would lie before the first element. Only the tail is compared, so settings declared ahead of
    // these do not matter.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(expected.size()), names.end()), expected);
}

TEST(WerLuegtAiTest, TheRollDecidesTheRoundsPlan)
{
    using Aim = WerLuegtPlan::Aim;
    struct Case
    {
        const char* what;
        std::int32_t difficulty;
        // The first value is the roll, read as a percentage (0.395 is 39); each later one draws a
        // board position.
        std::vector<float> draws;
        Aim aim;
        // -1 when no answer is planned.
        std::int32_t planned;
        const char* trace;
    };
    // The percentages split 0 to 99 in the order not buzzing, correct, wrong. Easy: 0 to 39, 40 to
    // 49, 50 to 99. Medium: 0 to 33, 34 to 66, 67 to 99. Hard has no silent share, and its correct
    // share, 0 to 69, takes the first correct answer on the board. In the case easy 99, 0.35 draws
    // position 3, the correct number 2, so 0.99 is drawn next and gives position 9, number 7.
    const std::vector<Case> cases = {
        {"easy 39 < 40: no buzz", 0, {0.395f}, Aim::None, -1, "Tamo wont buzz in this round.\n"},
        // A drawn board position of the other kind is drawn again.
        {"easy 40: a drawn correct answer", 0, {0.405f, 0.0f, 0.55f}, Aim::Correct, 3, "Tamo will buzz at correct answer #3: answer 3\n"},
        {"easy 49: the first of the correct ones", 0, {0.495f, 0.1f}, Aim::Correct, 1, "Tamo will buzz at correct answer #1: answer 1\n"},
        {"easy 50: a wrong answer", 0, {0.505f, 0.0f}, Aim::Wrong, 5, "Tamo will buzz at wrong answer #5: answer 5\n"},
        {"easy 99: the last wrong one", 0, {0.995f, 0.35f, 0.99f}, Aim::Wrong, 7, "Tamo will buzz at wrong answer #7: answer 7\n"},
        {"medium 33 < 34: no buzz", 1, {0.335f}, Aim::None, -1, "Tamo wont buzz in this round.\n"},
        {"medium 66: correct", 1, {0.665f, 0.5f}, Aim::Correct, 3, "Tamo will buzz at correct answer #3: answer 3\n"},
        {"medium 67: wrong", 1, {0.675f, 0.5f, 0.65f}, Aim::Wrong, 10, "Tamo will buzz at wrong answer #10: answer 10\n"},
        {"hard 0: the first correct on the board", 2, {0.0f, 0.99f}, Aim::FirstCorrect, 1,
         "Tamo will buzz at first correct answer #1: answer 1\n"},
        {"hard 70: wrong", 2, {0.705f, 0.3f, 0.85f}, Aim::Wrong, 6, "Tamo will buzz at wrong answer #6: answer 6\n"},
    };
    const std::vector<WerLuegtAnswer> board = WerLuegtTestBoard();
    WerLuegtMiniGameInfo tunables;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new script for each case, so draws left over from one cannot feed the next.
        ScriptedRandomScope random;
        random->Script(c.draws);
        CapturedLog log;
        const WerLuegtPlan plan = PlanWerLuegtRound(board, tunables, c.difficulty, *random);
        EXPECT_EQ(plan.aim, c.aim);
        EXPECT_EQ(plan.plannedNumber, c.planned);
        // Compares the whole log, so a second message would fail the case as well as a different
        // one.
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.trace});
        // Hard's first correct answer and the no-buzz decision draw nothing after the roll.
        EXPECT_EQ(random->Remaining(), c.aim == Aim::None || c.aim == Aim::FirstCorrect ? c.draws.size() - 1 : 0u);
    }
}

TEST(WerLuegtAiTest, PercentagesAbove100LeaveTheWrongBranchUnreachable)
{
    WerLuegtMiniGameInfo tunables;
    tunables.noBuzzPercentage[0] = 50;
    tunables.correctPercentage[0] = 60;
    ScriptedRandomScope random;
    // No buzz covers 0 to 49 and correct 50 to 109, so even a roll of 99 lands in the correct
    // share. 0.1 then draws position 1, number 1.
    random->Script({0.995f, 0.1f});
    const WerLuegtPlan plan = PlanWerLuegtRound(WerLuegtTestBoard(), tunables, 0, *random);
    EXPECT_EQ(plan.aim, WerLuegtPlan::Aim::Correct);
    EXPECT_EQ(plan.plannedNumber, 1);
}

TEST(WerLuegtAiTest, ABoardWithoutTheAskedKindOfAnswerPlansNoBuzz)
{
    struct Case
    {
        const char* what;
        std::vector<WerLuegtAnswer> board;
        std::int32_t difficulty;
        float roll;
        const char* trace;
    };
    const std::vector<Case> cases = {
        {"easy, no correct answer", WerLuegtBoardAll(false), 0, 0.455f, "no correct answer"},
        {"hard, no correct answer", WerLuegtBoardAll(false), 2, 0.0f, "no correct answer"},
        {"every answer correct, wrong asked", WerLuegtBoardAll(true), 1, 0.995f, "no wrong answer"},
        {"empty board", {}, 1, 0.995f, "no wrong answer"},
    };
    WerLuegtMiniGameInfo tunables;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedRandomScope random;
        // Only the roll is scripted. None of these boards holds a matching answer, so drawing
        // again until one matches could not end; the plan has to settle on NoCandidate instead.
        random->Script({c.roll});
        CapturedLog log;
        const WerLuegtPlan plan = PlanWerLuegtRound(c.board, tunables, c.difficulty, *random);
        // NoCandidate is kept apart from None, the silence decided by the roll, though both leave
        // the planned number at -1.
        EXPECT_EQ(plan.aim, WerLuegtPlan::Aim::NoCandidate);
        EXPECT_EQ(plan.plannedNumber, -1);
        EXPECT_TRUE(log.Contains(c.trace));
    }
}

TEST(WerLuegtAiTest, TheHostBuzzesOnlyOnHisAnswerOnceItsDelayHasRunOut)
{
    struct Case
    {
        const char* what;
        std::uint32_t minimum;
        std::uint32_t maximum;
        float u;
        std::int32_t shown;
        float elapsed;
        bool buzz;
    };
    // The plan: hard, first correct answer, number 1. Delay = u * (max - min) + min.
    const std::vector<Case> cases = {
        {"delay 2.5 not yet over", 1, 4, 0.5f, 1, 2.4f, false},
        {"delay 2.5 over", 1, 4, 0.5f, 1, 2.6f, true},
        {"delay exactly the minimum", 1, 4, 0.0f, 1, 1.01f, true},
        {"another answer on screen", 1, 4, 0.0f, 5, 10.0f, false},
        {"a swapped range draws between the two", 4, 1, 0.0f, 1, 1.01f, true},
        {"a swapped range, not yet", 4, 1, 0.5f, 1, 2.4f, false},
    };
    QuizSystem questions;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WerLuegtMiniGameInfo tunables;
        // With 4 and 1 and u = 0 the delay must be 1, so 1.01 seconds are enough. Taken unswapped
        // it would be 0 x (1 - 4) + 4 = 4 and the host would stay silent.
        tunables.minimumReactionTime = c.minimum;
        tunables.maximumReactionTime = c.maximum;
        WerLuegtAi ai(questions, tunables);
        ai.SetDifficulty(2);
        ScriptedRandomScope random;
        // Planning uses up only the roll, because difficulty 2 with roll 0 takes the first correct
        // answer without a draw. That leaves u for the delay, drawn when the planned answer shows.
        random->Script({0.0f, c.u});
        CapturedLog log;
        ai.PlanRound(WerLuegtTestBoard());
        // A plan alone is not enough to buzz; its answer has to be on screen first.
        EXPECT_FALSE(ai.ShouldBuzz());
        ai.OnAnswerShown(c.shown);
        ai.Update(c.elapsed);
        EXPECT_EQ(ai.ShouldBuzz(), c.buzz);
        EXPECT_EQ(log.Contains("swapped"), c.maximum < c.minimum);
    }
}

TEST(WerLuegtAiTest, TheSameAnswerAgainKeepsItsDelayAndAMissedAnswerIsNotMadeUpLater)
{
    QuizSystem questions;
    WerLuegtMiniGameInfo tunables;
    tunables.minimumReactionTime = 6; // longer than the 5 seconds an answer shows
    tunables.maximumReactionTime = 8;
    WerLuegtAi ai(questions, tunables);
    ai.SetDifficulty(2);
    ScriptedRandomScope random;
    // The roll, the delay, then 0.9 to expose a repeated draw: it would give 0.9 x 2 + 6 = 7.8
    // seconds instead of the 4 that are left.
    random->Script({0.0f, 0.0f, 0.9f, 0.0f});
    ai.PlanRound(WerLuegtTestBoard());
    ai.OnAnswerShown(1);
    EXPECT_FLOAT_EQ(ai.GetReactionDelay(), 6.0f);
    ai.Update(2.0f);
    ai.OnAnswerShown(1); // no new draw
    EXPECT_FLOAT_EQ(ai.GetReactionDelay(), 4.0f);
    // 5 of the 6 seconds are now gone, so the host is one second short when the answer changes.
    ai.Update(3.0f);
    ai.OnAnswerShown(5); // the next answer: the host missed his
    ai.Update(100.0f);
    EXPECT_FALSE(ai.ShouldBuzz());
}

TEST(WerLuegtAiTest, ARoundWithoutBuzzForgetsTheLastRoundsAnswer)
{
    QuizSystem questions;
    WerLuegtMiniGameInfo tunables;
    WerLuegtAi ai(questions, tunables);
    ai.SetDifficulty(0);
    ScriptedRandomScope random;
    // Roll 40 on easy asks for a correct answer and 0.1 draws position 1, number 1. The third
    // value is the second round's roll.
    random->Script({0.405f, 0.1f, 0.0f, 0.0f, 0.0f});
    ai.PlanRound(WerLuegtTestBoard());
    ASSERT_EQ(ai.GetPlannedAnswer(), 1);
    ai.PlanRound(WerLuegtTestBoard()); // roll 0: no buzz
    EXPECT_EQ(ai.GetPlannedAnswer(), -1);
    // Shows the number planned in the round before. The 10 seconds outlast the longest default
    // delay of 4, so only a forgotten plan keeps the host silent.
    ai.OnAnswerShown(1);
    ai.Update(10.0f);
    EXPECT_FALSE(ai.ShouldBuzz());
}
