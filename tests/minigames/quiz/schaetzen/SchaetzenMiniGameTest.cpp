// The estimation quiz over its sample folder: the turns at the numpad (the second after the prompt, the
// computer after its answer delay, its estimate inside the range), each outcome with its points, result
// fields, verdict and statistics, the decider after both reach 5, the tryout, a table without questions,
// and the numpad as the hotspots' element and the keyboard's focus.
#include "minigames/quiz/schaetzen/SchaetzenMiniGame.h"

#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGameInfo.h"
#include "tests/minigames/quiz/common/numpad/NumPadQuizFixture.h"
#include "tests/support/CapturedLog.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTimeStatistics.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// One question whose right number is 50, plausible from 0 to 100.
constexpr const char* kSchaetzenFifty = "Wie viel?;;;;50;0;100;\r\n";

class SchaetzenTest : public NumPadQuizFixture<SchaetzenMiniGame>
{
protected:
    // Frames until the pad opens for another side than the one given.
    testing::AssertionResult WaitForTurn(const Player* previous)
    {
        for (float waited = 0.0f; waited < 30.0f; waited += FRAME)
        {
            if (State() == "SHOW_INPUT" && m_game->GetInputPlayer() != previous && m_game->GetNumPad()->IsVisible())
                return testing::AssertionSuccess();
            Step();
        }
        return testing::AssertionFailure() << "no turn, in " << State();
    }
    // The side at the pad types the texts in turn (none: closes at once) and closes the pad.
    void Type(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            Pad(std::string("numPadValueChanged:") + text);
        Pad("closeNumPad");
        Step();
    }
    // Both humans answer the question: player one's and player two's texts, whoever is first.
    void Estimate(std::initializer_list<const char*> first, std::initializer_list<const char*> second)
    {
        const Player* previous = m_game->GetInputPlayer();
        for (int turn = 0; turn < 2; ++turn)
        {
            ASSERT_TRUE(WaitForTurn(previous));
            previous = m_game->GetInputPlayer();
            Type(m_game->IsFirstPlayer(previous) ? first : second);
        }
        ASSERT_TRUE(RunUntil("SHOW SOLUTION", 3.0f));
    }
    std::string Result(const char* name) const { return Variable(*m_game->GetResultHud(), name); }
};
} // namespace

TEST_F(SchaetzenTest, EachPairOfEstimatesScoresTheCloserSideWithItsResultFieldsVerdictAndStatistic)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const char*> first;
        std::initializer_list<const char*> second;
        std::int32_t firstPoints;
        std::int32_t secondPoints;
        const char* fields; // first estimate, distance, colour; second estimate, distance, colour
        const char* verdict;
        std::int32_t wrongAnswers;
    };
    // The fixture's second player is the host, whose wins the host's own lines praise.
    const Case cases[] = {
        {"equal distances", {"40"}, {"60"}, 0, 0, "\"40\" \"10\" 0 \"60\" \"10\" 0", "voice ID_TIENOPOINT 0", 0},
        {"equal estimates", {"55"}, {"55"}, 0, 0, "\"55\" \"5\" 0 \"55\" \"5\" 0", "voice ID_TIENOPOINT 0", 0},
        {"first closer", {"45"}, {"60"}, 1, 0, "\"45\" \"5\" 0 \"60\" \"10\" 1", "voice ID_SCHA_CLOSE 0", 0},
        {"first exact", {"50"}, {"49"}, 1, 0, "\"50\" \"0\" 0 \"49\" \"1\" 1", "voice ID_SCHA_CORRECT 0", 0},
        {"second closer", {"60"}, {"55"}, 0, 1, "\"60\" \"10\" 1 \"55\" \"5\" 0", "voice ID_SCHA_CLOSET 1", 1},
        {"both give up", {}, {}, 0, 0, "\"-\" \"-\" 1 \"-\" \"-\" 1", "voice ID_TIENOPOINT 0", 0},
        {"first gives up", {}, {"99"}, 0, 1, "\"-\" \"-\" 1 \"99\" \"49\" 0", "voice ID_SCHA_CLOSET 1", 0},
        {"first deletes its number", {"4", ""}, {"99"}, 0, 1, "\"-\" \"-\" 1 \"99\" \"49\" 0", "voice ID_SCHA_CLOSET 1", 0},
        {"second gives up", {"1"}, {}, 1, 0, "\"1\" \"49\" 0 \"-\" \"-\" 1", "voice ID_SCHA_CLOSE 0", 0},
        // A given-up estimate is -2 when the distances are compared: 52 from 50 both.
        {"first gives up, second as far", {}, {"102"}, 0, 0, "\"-\" \"-\" 1 \"-\" \"-\" 1", "voice ID_TIENOPOINT 0", 0},
        {"second gives up, first as far", {"102"}, {}, 0, 0, "\"102\" \"52\" 0 \"-\" \"-\" 0", "voice ID_TIENOPOINT 0", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeSecondPlayerHuman();
        m_quizSave.ints.clear();
        Start(SchaetzenMiniGame::NAME, std::string(kSchaetzenFifty));
        const std::size_t mark = Mark();
        Estimate(c.first, c.second);
        EXPECT_EQ(Points(0), c.firstPoints);
        EXPECT_EQ(Points(1), c.secondPoints);
        EXPECT_EQ(Result("firstTime") + " " + Result("firstDifference") + " " + Result("firstColor") + " " +
                      Result("secondTime") + " " + Result("secondDifference") + " " + Result("secondColor"),
                  c.fields);
        EXPECT_EQ(Result("goalTime"), "\"50\"");
        EXPECT_TRUE(Said(c.verdict, mark));
        EXPECT_EQ(m_quizSave.ints[SchaetzenMiniGame::STATISTIC_WRONG_ANSWERS], c.wrongAnswers);
        const bool firstGaveUpTie = std::string(c.what) == "both give up" || std::string(c.what) == "first gives up, second as far";
        EXPECT_EQ(Said("tie, player 1 gave up", mark), firstGaveUpTie);
        EXPECT_EQ(Panel(0, "points"), c.firstPoints);
        EXPECT_EQ(Panel(1, "points"), c.secondPoints);
    }
}

TEST_F(SchaetzenTest, TheComputerTypesAfterItsDelayAnEstimateInsideTheRangeAndPlayerOnesTurnIsTimed)
{
    // Several questions, so the computer types both first and second.
    Start(SchaetzenMiniGame::NAME);
    bool computerFirst = false;
    bool humanFirst = false;
    for (int question = 0; question < 6; ++question)
    {
        SCOPED_TRACE(question);
        const Player* previous = m_game->GetInputPlayer();
        for (int turn = 0; turn < 2; ++turn)
        {
            ASSERT_TRUE(WaitForTurn(previous));
            previous = m_game->GetInputPlayer();
            if (previous->IsHuman())
            {
                humanFirst = humanFirst || turn == 0;
                const float before = m_quizSave.floats[SchaetzenMiniGame::STATISTIC_SECONDS_TO_ANSWER];
                for (float waited = 0.0f; waited < 2.0f; waited += FRAME)
                    Step();
                Type({"42"});
                if (turn == 1)
                {
                    ASSERT_TRUE(RunUntil("SHOW SOLUTION", 1.0f));
                    EXPECT_NEAR(m_quizSave.floats[SchaetzenMiniGame::STATISTIC_SECONDS_TO_ANSWER] - before, 2.0f, FRAME);
                }
                continue;
            }
            computerFirst = computerFirst || turn == 0;
            const float turnStart = m_time;
            m_trace.clear();
            ASSERT_TRUE(RunUntil("CLOSE NUMPAD", 10.0f));
            EXPECT_NEAR(EnteredAt("SHOW AI INPUT") - turnStart, 5.5f, FRAME);
            EXPECT_NEAR(EnteredAt("CLOSE NUMPAD") - EnteredAt("SHOW AI INPUT"), 1.5f, FRAME);
            const std::int32_t estimate = m_game->GetEstimate(1);
            const SchaetzenRound& round = m_game->GetRound();
            EXPECT_GE(estimate, round.lowest);
            EXPECT_LE(estimate, round.highest);
            const bool twoDigits = SchaetzenRoundEstimate(estimate, round.lowest, round.highest) == estimate;
            EXPECT_TRUE(estimate == round.answer || twoDigits || estimate == round.lowest || estimate == round.highest)
                << estimate;
        }
        ASSERT_TRUE(RunUntil("SHOW SOLUTION", 5.0f));
        if (m_game->HasOnePlayerWon())
            break;
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 20.0f));
    }
    EXPECT_TRUE(computerFirst);
    EXPECT_TRUE(humanFirst);
    EXPECT_EQ(m_quizSave.ints[SchaetzenMiniGame::STATISTIC_WRONG_ANSWERS], Points(1));
}

TEST_F(SchaetzenTest, BothAtFiveGoBackToHiddenZeroAndTheNextQuestionThatIsNoTieDecides)
{
    Start(SchaetzenMiniGame::NAME);
    struct Step
    {
        std::int32_t first;
        std::int32_t second;
        bool won;
        bool decider;
    };
    m_game->GetPlayer(0)->SetPoints(5);
    m_game->GetPlayer(1)->SetPoints(5);
    EXPECT_FALSE(m_game->HasOnePlayerWon());
    EXPECT_TRUE(m_game->IsDecider());
    EXPECT_EQ(Points(0), 0);
    EXPECT_EQ(Points(1), 0);
    EXPECT_EQ(Panel(0, "points"), 0);
    bool shown = true;
    m_game->GetHudPlayer(1)->GetBool("pointsVisible", shown);
    EXPECT_FALSE(shown);
    // A tie leaves the decider open; the next point wins.
    EXPECT_FALSE(m_game->HasOnePlayerWon());
    m_game->GetPlayer(1)->SetPoints(1);
    EXPECT_TRUE(m_game->HasOnePlayerWon());

    // Without the decider: one side at 5 wins, none does not.
    Start(SchaetzenMiniGame::NAME);
    m_game->GetPlayer(0)->SetPoints(4);
    EXPECT_FALSE(m_game->HasOnePlayerWon());
    m_game->GetPlayer(1)->SetPoints(5);
    EXPECT_TRUE(m_game->HasOnePlayerWon());
    EXPECT_FALSE(m_game->IsDecider());
}

TEST_F(SchaetzenTest, ATryoutEndsAfterThreeQuestionsWithTheTryoutLine)
{
    MakeSecondPlayerHuman();
    Start(SchaetzenMiniGame::NAME, std::nullopt, true);
    for (int question = 1; question <= 3; ++question)
    {
        SCOPED_TRACE(question);
        const std::size_t mark = Mark();
        Estimate({"10"}, {"20"});
        EXPECT_EQ(Said("voice ID_PROBEFIN 0", mark), question == 3);
        ASSERT_TRUE(RunUntil(question < 3 ? "NEXT QUESTION" : "FINAL WIDESHOT", 20.0f));
    }
    EXPECT_EQ(m_game->GetQuestionCount(), 3);
    EXPECT_FALSE(m_game->GetNumPad()->IsVisible());
    EXPECT_FALSE(m_game->GetResultHud()->IsVisible());
}

TEST_F(SchaetzenTest, ATableWithoutQuestionsEndsTheGameWithoutPoints)
{
    Start(SchaetzenMiniGame::NAME, std::string(""));
    EXPECT_EQ(State(), "FINAL WIDESHOT");
    EXPECT_EQ(Points(0) + Points(1), 0);
}

TEST_F(SchaetzenTest, TheNumPadWithoutCommaIsTheHotspotsElementAndTakesNoFocusWhileAHumanTypes)
{
    Start(SchaetzenMiniGame::NAME);
    EXPECT_NE(dynamic_cast<SchaetzenMiniGameInfo*>(m_game->GetInfo()), nullptr) << "the sample settings file's class";
    bool comma = true;
    m_game->GetNumPad()->GetBool("isCommaVisible", comma);
    EXPECT_FALSE(comma);
    EXPECT_EQ(m_game->GetNumPad()->GetMovie()->GetDrawOrder(), SchaetzenMiniGame::NUMPAD_DRAW_ORDER);
    m_game->OnTutorialClosed();
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), m_game->GetNumPad());
    const Player* previous = m_game->GetInputPlayer();
    for (int turn = 0; turn < 2; ++turn)
    {
        ASSERT_TRUE(WaitForTurn(previous));
        previous = m_game->GetInputPlayer();
        EXPECT_EQ(FlashFile::IsInputEnabled(), previous->IsHuman());
        if (previous->IsHuman())
        {
            // Being the top-most movie, the pad takes the clicks without the focus.
            EXPECT_EQ(FlashFile::GetFocusedFile(), nullptr);
            Type({"7"});
            EXPECT_EQ(m_game->GetEstimate(0), 7);
        }
        else
        {
            // The pad's callbacks while the computer types are not the human's.
            Pad("numPadValueChanged:3");
            Pad("closeNumPad");
            EXPECT_EQ(m_game->GetEstimate(1), SCHAETZEN_NOT_GIVEN);
        }
    }
    ASSERT_TRUE(RunUntil("SHOW SOLUTION", 10.0f));
    EXPECT_NE(m_game->GetEstimate(1), 3);
}

// Loaded under a name whose settings are of no known kind, the game plays on its defaults and says so in
// the log.
TEST_F(SchaetzenTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    CapturedLog log;
    LoadWithoutItsSettings(SchaetzenMiniGame::NAME);
    EXPECT_TRUE(log.Contains("SchaetzenMiniGame: no estimation settings; playing on the defaults"));
    Begin();
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, SchaetzenMiniGameInfo{}.exactHitRate[1]);
}
