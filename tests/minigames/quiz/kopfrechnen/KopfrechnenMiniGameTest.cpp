// The mental-arithmetic quiz over its sample folder: each answer of the side that buzzed with its point,
// verdict, revealed result and statistics, the same-frame buzz, a task nobody buzzes, the computer's
// answer (and its late answer that runs into the countdown), the winning rule, the tryout, and the
// numpad's focus and hotspots.
#include "minigames/quiz/kopfrechnen/KopfrechnenMiniGame.h"

#include "foundation/core/Timer.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "tests/minigames/quiz/common/numpad/NumPadQuizFixture.h"
#include "tests/support/CapturedLog.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudPlayer.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The columns these tests rely on are the fourth, the spread in percent for the computer's wrong
// results (10), and the fifth, the result (12). With these numbers the wrong results can be 11 or
// 13.
constexpr const char* kKopfrechnenTwelve = "Wie viel ist sechs mal zwei?;VO_KOPF_SOL_001;;10;12;13;14;22\r\n";
// The result is 0, which is also what a pad typed in and then emptied counts as. This row tells an
// emptied pad from an untouched one.
constexpr const char* kKopfrechnenZero = "Wie viel ist drei minus drei?;;;10;0;1;2;10\r\n";

// The helpers work on the loaded game and its pad, so a test has to call Load or Start before it
// uses them.
class KopfrechnenTest : public NumPadQuizFixture<KopfrechnenMiniGame>
{
protected:
    // The cast is dereferenced unchecked, so this may only be called while the game holds its own
    // kind of settings, not after LoadWithoutItsSettings.
    KopfrechnenMiniGameInfo& Settings() const { return *dynamic_cast<KopfrechnenMiniGameInfo*>(m_game->GetInfo()); }
    // The computer never buzzes.
    void SilenceComputer() const { Settings().opponent.noBuzzChance = {100, 100, 100}; }
    void Buzz(std::int32_t controller) { Step({{Player::ACTION_BUTTON, controller}}); }
    // Runs whole frames, so it can overshoot the requested time by up to one frame; the time
    // checks allow two frames for that.
    void Wait(float seconds)
    {
        for (float waited = 0.0f; waited < seconds; waited += FRAME)
            Step();
    }
    // The value comes back as the fixture writes it: texts keep their quotation marks, as in "12",
    // while booleans are a bare true or false.
    std::string PadValue(const char* name) const { return Variable(*m_game->GetNumPad(), name); }
};
} // namespace

TEST_F(KopfrechnenTest, TheBuzzingSidesAnswerScoresForItOrItsOpponentWithVerdictRevealAndStatistics)
{
    struct Case
    {
        const char* what;
        const char* table;
        // Each entry is the pad's whole content after a key press, not the single digit: typing 12
        // reports 1 and then 12.
        std::vector<const char*> typed;
        bool close; // else the countdown runs out
        std::int32_t firstPoints;
        std::int32_t secondPoints;
        const char* verdict;
        std::int32_t wrongAnswers;
        // Seconds expected in player one's statistic. A turn ended by the countdown adds none,
        // even when the number typed before it was right.
        float seconds;
    };
    // An untouched pad is no answer and gets the timeout voice. A number typed and deleted again
    // is an answer of 0: wrong for the result 12, right for the result 0.
    const Case cases[] = {
        {"right", kKopfrechnenTwelve, {"1", "12"}, true, 1, 0, "voice ID_PANSWEROK 0", 0, 2.0f},
        {"wrong", kKopfrechnenTwelve, {"13"}, true, 0, 1, "voice ID_PANSWERNO 0", 1, 2.0f},
        {"closed without a number", kKopfrechnenTwelve, {}, true, 0, 1, "voice ID_TIMEOUT3 0", 1, 2.0f},
        {"typed and deleted", kKopfrechnenTwelve, {"4", ""}, true, 0, 1, "voice ID_PANSWERNO 0", 1, 2.0f},
        {"typed and deleted on a result of 0", kKopfrechnenZero, {"4", ""}, true, 1, 0, "voice ID_PANSWEROK 0", 0, 2.0f},
        {"the countdown runs out", kKopfrechnenTwelve, {}, false, 0, 1, "voice ID_TIMEOUT3 0", 1, 0.0f},
        {"typed but the countdown runs out", kKopfrechnenTwelve, {"12"}, false, 1, 0, "voice ID_PANSWEROK 0", 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The save outlives each Load, so the statistics are emptied here; otherwise the sums of
        // the earlier cases would add to this one's.
        m_quizSave.ints.clear();
        m_quizSave.floats.clear();
        Load(KopfrechnenMiniGame::NAME, std::string(c.table));
        // Has to come between Load, which provides the settings, and Begin, so that the computer
        // cannot buzz ahead of player one.
        SilenceComputer();
        Begin();
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 10.0f));
        // This second before the buzz must not show up in the statistic: a closed pad expects 2 s,
        // not 3 s, because the answer time starts at the buzz.
        Wait(1.0f);
        Buzz(0);
        Step();
        ASSERT_EQ(State(), "SHOW_INPUT");
        EXPECT_EQ(m_game->GetBuzzingPlayer(), m_game->GetPlayer(0));
        const std::size_t mark = Mark();
        for (const char* text : c.typed)
            Pad(std::string("numPadValueChanged:") + text);
        if (c.close)
        {
            Wait(2.0f);
            Pad("closeNumPad");
        }
        else
        {
            // Emptied so that the state times read below belong to this case's turn.
            m_trace.clear();
            const float buzzed = m_time;
            ASSERT_TRUE(RunUntil("SHOW SOLUTION", 13.0f));
            // The pad stays open for 7 s before the 5 s countdown starts, 12 s in all, so the
            // limit of 13 s above leaves one second to spare.
            EXPECT_NEAR(EnteredAt("COUNTDOWN") - buzzed, 7.0f, FRAME * 2);
            EXPECT_NEAR(m_time - EnteredAt("COUNTDOWN"), 5.0f, FRAME * 2);
            EXPECT_TRUE(Said("minigame enters CLOSE NUMPAD", mark));
        }
        ASSERT_TRUE(RunUntil("SHOW SOLUTION", 1.0f));
        EXPECT_EQ(Points(0), c.firstPoints);
        EXPECT_EQ(Points(1), c.secondPoints);
        EXPECT_TRUE(Said(c.verdict, mark));
        // Exactly one side gets the point in each case, so a point for the second player means
        // that player one's answer was wrong or absent.
        const bool wrong = c.secondPoints == 1;
        EXPECT_EQ(Said("voice ID_GEN_SOLUTION 0", mark), wrong);
        EXPECT_EQ(m_quizSave.ints[KopfrechnenMiniGame::STATISTIC_WRONG_ANSWERS], c.wrongAnswers);
        EXPECT_NEAR(m_quizSave.floats[KopfrechnenMiniGame::STATISTIC_SECONDS_TO_ANSWER], c.seconds, FRAME * 2);
        if (wrong)
        {
            ASSERT_TRUE(RunUntil("SHOW RIGHT ANSWER", 10.0f));
            // Compares the pointers, not the texts. That works because each case stores the very
            // pointer of the table constant.
            EXPECT_EQ(PadValue("answerValue"), std::string("\"") + (c.table == kKopfrechnenZero ? "0" : "12") + "\"");
            EXPECT_EQ(PadValue("isAnswerVisible"), "true");
        }
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 15.0f));
        // Can only fail after a right answer: then the state that reveals the result must have
        // been skipped.
        EXPECT_FALSE(Said("minigame enters SHOW RIGHT ANSWER", mark) && !wrong);
    }
}

TEST_F(KopfrechnenTest, PlayerOneWinsABuzzInTheSameFrameAndNobodyBuzzingEndsTheTaskWithoutAPoint)
{
    MakeSecondPlayerHuman();
    Start(KopfrechnenMiniGame::NAME, std::string(kKopfrechnenTwelve));
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 10.0f));
    // Controller 1 is listed first on purpose: player one has to win by rule and not because its
    // press comes first in the list.
    Step({{Player::ACTION_BUTTON, 1}, {Player::ACTION_BUTTON, 0}});
    Step();
    EXPECT_EQ(State(), "SHOW_INPUT");
    EXPECT_EQ(m_game->GetBuzzingPlayer(), m_game->GetPlayer(0));
    // Closing the untouched pad counts against player one. This is the one point of player two
    // that is checked at the end.
    Pad("closeNumPad");
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 20.0f));

    // The table has a single row, yet a second task follows and is counted, so running out of rows
    // does not end the game.
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 10.0f));
    const std::size_t mark = Mark();
    const float shown = m_time;
    m_trace.clear();
    ASSERT_TRUE(RunUntil("BUZZ TIMEOUT", 31.0f));
    EXPECT_NEAR(m_time - shown, 30.0f, FRAME * 2);
    EXPECT_TRUE(Said("voice ID_TIMEOUT2 0", mark));
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 10.0f));
    EXPECT_EQ(Points(0), 0);
    EXPECT_EQ(Points(1), 1);
    EXPECT_EQ(m_game->GetTaskCount(), 2);
}

TEST_F(KopfrechnenTest, TheComputerAnswersAWrongNumberNearTheResultOrRunsIntoTheCountdownWhenItNeverAnswers)
{
    struct Case
    {
        const char* what;
        std::int32_t hitRate;
        std::int32_t noAnswerChance;
    };
    // With a hit rate of 0 or 100 and a no-answer chance of 0 or 100 each case has a fixed
    // outcome, whatever the random draws are.
    for (const Case& c : {Case{"wrong", 0, 0}, Case{"right", 100, 0}, Case{"never answers", 0, 100}})
    {
        SCOPED_TRACE(c.what);
        Load(KopfrechnenMiniGame::NAME, std::string(kKopfrechnenTwelve));
        // All three difficulties get the same values, so the test does not depend on the one the
        // computer plays at.
        Settings().opponent.minReactionTime = {1, 1, 1};
        Settings().opponent.maxReactionTime = {2, 2, 2};
        Settings().opponent.hitRate = {c.hitRate, c.hitRate, c.hitRate};
        Settings().opponent.noAnswerChance = {c.noAnswerChance, c.noAnswerChance, c.noAnswerChance};
        Begin();
        const std::size_t mark = Mark();
        ASSERT_TRUE(RunUntil("SHOW AI INPUT", 15.0f));
        const float asked = m_time;
        m_trace.clear();
        ASSERT_TRUE(RunUntil("SHOW SOLUTION", 14.0f));
        if (c.noAnswerChance == 100)
        {
            // The computer has the same 12 s as a human, 7 s of open pad and 5 s of countdown,
            // before the pad is closed for it.
            EXPECT_NEAR(EnteredAt("SHOW SOLUTION") - asked, 12.0f, FRAME * 2);
            EXPECT_TRUE(Said("minigame enters CLOSE NUMPAD", mark));
            EXPECT_FALSE(m_game->HasAnswer());
            EXPECT_TRUE(Said("voice ID_TIMEOUT3 1", mark));
            EXPECT_EQ(Points(0), 1);
            continue;
        }
        // Well below the 12 s of a turn that runs out, so the answer came from the computer and
        // not from the end of the countdown.
        EXPECT_LE(EnteredAt("SHOW SOLUTION") - asked, 4.0f + FRAME * 2);
        EXPECT_TRUE(m_game->HasAnswer());
        if (c.hitRate == 100)
        {
            EXPECT_EQ(m_game->GetAnswer(), 12);
            EXPECT_EQ(Points(1), 1);
        }
        else
        {
            // 12 with 10 %: 1.2 truncates to 1.
            EXPECT_TRUE(m_game->GetAnswer() == 11 || m_game->GetAnswer() == 13) << m_game->GetAnswer();
            EXPECT_EQ(Points(0), 1);
            EXPECT_TRUE(Said("voice ID_PANSWERNO 1", mark));
        }
        // The pad shows the computer's number too, although nobody typed it.
        EXPECT_EQ(PadValue("numPadValue"), "\"" + std::to_string(m_game->GetAnswer()) + "\"");
        // The computer's answers count in no statistic.
        EXPECT_EQ(m_quizSave.ints[KopfrechnenMiniGame::STATISTIC_WRONG_ANSWERS], 0);
    }
}

TEST_F(KopfrechnenTest, AWrongAnswerAtFourGivesThePointAwayAndOnlyFivePointsEndTheGame)
{
    Load(KopfrechnenMiniGame::NAME, std::string(kKopfrechnenTwelve));
    SilenceComputer();
    Begin();
    m_game->GetPlayer(0)->SetPoints(4);
    // From 4:0 the wrong answer leads to 4:1 and play goes on; from 4:4 it leads to 4:5 and the
    // game ends. Player one keeps its 4 points both times, as a wrong answer costs none of its
    // own.
    for (const std::int32_t second : {0, 4})
    {
        SCOPED_TRACE(second);
        // Overwrites the point that the first round gave to player two, so the second round starts
        // at exactly 4:4.
        m_game->GetPlayer(1)->SetPoints(second);
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 20.0f));
        Buzz(0);
        Step();
        Pad("numPadValueChanged:99");
        Pad("closeNumPad");
        ASSERT_TRUE(RunUntil("SHOW SOLUTION", 1.0f));
        EXPECT_EQ(Points(0), 4);
        EXPECT_EQ(Points(1), second + 1);
        ASSERT_TRUE(RunUntil(second == 0 ? "NEXT QUESTION" : "FINAL WIDESHOT", 15.0f));
    }
}

TEST_F(KopfrechnenTest, ATryoutEndsAfterThreeTasksAndATableWithoutTasksEndsAtOnce)
{
    Load(KopfrechnenMiniGame::NAME, std::nullopt, true);
    SilenceComputer();
    Begin();
    for (int task = 1; task <= 3; ++task)
    {
        ASSERT_TRUE(RunUntil("SHOW QUESTION", 20.0f)) << task;
        Buzz(0);
        Step();
        // Each untouched pad gives the computer a point, 3 in all. That is below the 5 needed to
        // win, so it is the tryout that ends the game.
        Pad("closeNumPad");
    }
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 20.0f));
    EXPECT_EQ(m_game->GetTaskCount(), 3);
    EXPECT_FALSE(m_game->GetNumPad()->IsVisible());

    Start(KopfrechnenMiniGame::NAME, std::string(""));
    // Read straight after Start, without running until a state, so the game has to be at its end
    // by then.
    EXPECT_EQ(State(), "FINAL WIDESHOT");
}

TEST_F(KopfrechnenTest, TheNumPadWithoutCommaIsTheHotspotsElementAndHasTheFocusOnlyWhileItIsAsked)
{
    Load(KopfrechnenMiniGame::NAME, std::string(kKopfrechnenTwelve));
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), m_game->GetNumPad());
    // Starts as true so that a read that leaves it untouched fails the check as well.
    bool comma = true;
    m_game->GetNumPad()->GetBool("isCommaVisible", comma);
    EXPECT_FALSE(comma);
    // Drawn at the default order, among the other widgets (the estimation quiz lifts its own pad).
    EXPECT_EQ(m_game->GetNumPad()->GetMovie()->GetDrawOrder(), 0);
    SilenceComputer();
    Begin();
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 10.0f));
    // The pad takes no answer before anybody buzzed.
    Pad("numPadValueChanged:12");
    Pad("closeNumPad");
    Step();
    EXPECT_EQ(State(), "SHOW QUESTION");
    EXPECT_FALSE(m_game->HasAnswer());
    Buzz(0);
    Step();
    // Focus and input switch are static in FlashFile, shared by all movies, so the pad has to give
    // both back once it closes, as checked below.
    EXPECT_EQ(FlashFile::GetFocusedFile(), m_game->GetNumPad()->GetMovie());
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    Pad("closeNumPad");
    Step();
    EXPECT_EQ(FlashFile::GetFocusedFile(), nullptr);
    EXPECT_FALSE(FlashFile::IsInputEnabled());
}

// Nobody presses for player one, so its points can only come from tasks the computer got wrong or
// left unanswered. At one point a task, 4:4 and one more make the longest game, 9 tasks.
TEST_F(KopfrechnenTest, AGameAgainstAComputerThatMayNeverAnswerStillEnds)
{
    Load(KopfrechnenMiniGame::NAME);
    Settings().opponent.noAnswerChance = {50, 50, 50};
    Begin();
    // Every task is buzzed by the computer and scores for one side: 9 tasks of at most 40 s.
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 9 * 40.0f));
    EXPECT_EQ(std::max(Points(0), Points(1)), KopfrechnenMiniGame::WINNING_POINTS);
    EXPECT_GT(Points(0), 0) << "the computer's unanswered tasks went to player one";
}

TEST_F(KopfrechnenTest, SettingsChangedDuringPlayReachTheComputerInTheNextFrame)
{
    Start(KopfrechnenMiniGame::NAME);
    const std::int32_t before = m_game->GetAi().GetDifficultySettings(1).hitChance;
    // One more than the present value differs from it whatever the loaded settings hold, so an
    // update that is not passed on cannot go unnoticed.
    Settings().opponent.hitRate = {before + 1, before + 1, before + 1};
    // The frame is needed: the running game takes over the changed settings while it steps, not
    // when they are written.
    Step();
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, before + 1);
}

// Loaded under a name whose settings are of no known kind, the game plays on its defaults and says so in
// the log.
TEST_F(KopfrechnenTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    CapturedLog log;
    LoadWithoutItsSettings(KopfrechnenMiniGame::NAME);
    EXPECT_TRUE(log.Contains("KopfrechnenMiniGame: no mental-arithmetic settings; playing on the defaults"));
    Begin();
    // Compared with freshly built tunables instead of a fixed number, so the test still holds when
    // the defaults change.
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, QuizOpponentTunables{}.hitRate[1]);
}
