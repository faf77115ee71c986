// The true-or-false quiz: the statement row, the panels' display, the outcomes of a statement with their
// points, icons and verdicts, the winning rule with its tie-breaker, the tryout, the computer's answer
// and the reminder, over the game's sample folder.
#include "minigames/quiz/stimmts/StimmtsMiniGame.h"

#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "minigames/quiz/stimmts/StimmtsStatement.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/minigames/quiz/common/QuizTestHelpers.h"
#include "tests/support/CapturedLog.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudYesNo.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Plays the true-or-false game frame by frame and compares the players' points, the panels, the
// yes/no display, the statistics and the spoken lines with what each pair of answers should bring.
// RunUntil steps to a named state, Say puts one player's answer into a frame, and PlayStatement
// joins them into a whole statement that stops at SHOW SOLUTION. The helpers that read m_game need
// a started game. Tests that script both answers make the second player human before Start; in the
// others the computer answers as player 1.
class StimmtsTest : public QuizGameFixture<StimmtsMiniGame>
{
protected:
    // Reads the quiz system's current row on each call, so ask while the statement in question is
    // still the one being played.
    bool Truth() const { return ReadStimmtsStatement(m_game->GetQuizSystem()).IsTrue(); }
    // The player answers in one frame.
    void Say(std::int32_t player, bool yes)
    {
        // One step carries one action with its player's index, so two calls of Say put the answers
        // into two successive frames.
        Step({{yes ? StimmtsMiniGame::ACTION_YES : StimmtsMiniGame::ACTION_NO, player}});
    }
    // Both humans answer the next statement, each right or not; then the solution's voice-overs.
    void PlayStatement(bool firstRight, bool secondRight)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
        const bool truth = Truth();
        // Comparing with the truth turns right or wrong into yes or no: on a false statement a
        // right player gives true == false, so no, and a wrong one false == false, so yes.
        Say(0, firstRight == truth);
        Say(1, secondRight == truth);
        // The event of both choices is taken in the next frame.
        Step();
        ASSERT_EQ(State(), "SHOW SOLUTION");
    }
    std::int32_t Panel(std::int32_t player, const char* name) const
    {
        // GetInt's result is not looked at. If it writes nothing, -100 comes back, which no
        // expected point value equals.
        std::int32_t value = -100;
        m_game->GetHudPlayer(player)->GetInt(name, value);
        return value;
    }
    std::int32_t YesNo(const char* name) const
    {
        std::int32_t value = -100;
        m_game->GetYesNoHud()->GetInt(name, value);
        return value;
    }
    std::int32_t Points(std::int32_t player) const { return m_game->GetPlayer(player)->GetPoints(); }
    // How often the tie-breaker message faded in.
    std::size_t TieBreakersShown() const
    {
        // Call records carry the number of the movie player they came from. Matching it as well as
        // the name keeps another movie's FadeInNumber out of the count.
        const std::uint32_t player = SwfStandIn::GetPlayerNumber(m_game->GetTieBreakerHud()->GetMovie()->GetPlayer());
        const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [player](const SwfScriptCallRecord& call) {
            return call.player == player && call.name == "FadeInNumber";
        }));
    }
    // The second argument is a position taken with Mark; the default 0 searches the whole
    // transcript.
    std::vector<std::string> Lines(const std::string& text, std::size_t from = 0) const { return m_transcript.Lines(text, from); }
    std::size_t Mark() const { return m_transcript.Mark(); }

    QuizTranscriptLines m_transcript;
};
} // namespace

TEST(StimmtsStatementTest, EachPanelCountsItsOwnWrongAnswersWithAtMostFourMarks)
{
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        std::int32_t firstPanel;
        std::int32_t secondPanel;
    };
    // The panels show the scores crosswise, so 3:2 gives 2 and 3. Once either score is above four,
    // both panels drop four marks: 5:4 gives 4 - 4 = 0 and 5 - 4 = 1, and 6:6 gives 2 and 2, while
    // 4:4 still shows all four.
    for (const Case& c : {Case{0, 1, 1, 0}, Case{1, 0, 0, 1}, Case{3, 2, 2, 3}, Case{4, 4, 4, 4}, Case{5, 4, 0, 1},
                          Case{4, 5, 1, 0}, Case{6, 6, 2, 2}, Case{5, 5, 1, 1}})
        EXPECT_EQ(StimmtsPanelPoints(c.first, c.second), std::make_pair(c.firstPanel, c.secondPanel))
            << c.first << ":" << c.second;
}

TEST_F(StimmtsTest, EachOutcomeScoresOnlyTheOpponentsMistakesWithItsIconsAndVerdict)
{
    struct Case
    {
        bool firstRight;
        bool secondRight;
        std::int32_t firstPoints;
        std::int32_t secondPoints;
        // Text looked up in the transcript. With a single winner its last number is 0 if the first
        // player was right and 1 if the second was.
        const char* verdict;
    };
    for (const Case& c : {Case{true, true, 0, 0, "voice ID_BCORRECT 0"}, Case{false, false, 1, 1, "voice ID_BWRONG 0"},
                          Case{true, false, 1, 0, "voice ID_PWIN1 0"}, Case{false, true, 0, 1, "voice ID_PWIN1 1"}})
    {
        SCOPED_TRACE(c.verdict);
        MakeSecondPlayerHuman();
        Start(StimmtsMiniGame::NAME);
        // Taken after Start, so that only lines spoken from here on count towards this case's
        // verdict.
        const std::size_t mark = Mark();
        PlayStatement(c.firstRight, c.secondRight);
        EXPECT_EQ(Points(0), c.firstPoints);
        EXPECT_EQ(Points(1), c.secondPoints);
        // Each panel shows the opponent's points, i.e. its own player's wrong answers.
        EXPECT_EQ(Panel(0, "points"), c.secondPoints);
        if (c.firstPoints + c.secondPoints > 0)
        {
            EXPECT_EQ(Panel(1, "points"), c.firstPoints);
        }
        // Still in SHOW SOLUTION, the row is the one just answered.
        const bool truth = Truth();
        // The right answer is shown with state 2 and the other with 1, whatever the players chose.
        EXPECT_EQ(YesNo("answerStateYes"), truth ? 2 : 1);
        EXPECT_EQ(YesNo("answerStateNo"), truth ? 1 : 2);
        const std::int32_t c0 = m_game->GetPlayer(0)->GetCharacterNumber();
        const std::int32_t c1 = m_game->GetPlayer(1)->GetCharacterNumber();
        // Works out which answer each player gave, with the same comparison PlayStatement used.
        const bool firstYes = c.firstRight == truth;
        const bool secondYes = c.secondRight == truth;
        if (firstYes == secondYes)
        {
            // Players who agree share one answer: player 0's character stands left and player 1's
            // right.
            EXPECT_EQ(YesNo(firstYes ? "iconYesLeft" : "iconNoLeft"), c0);
            EXPECT_EQ(YesNo(firstYes ? "iconYesRight" : "iconNoRight"), c1);
        }
        else
        {
            // Players who differ each stand alone at their answer, and a lone icon takes the left
            // place even if it is player 1's.
            EXPECT_EQ(YesNo("iconYesLeft"), firstYes ? c0 : c1);
            EXPECT_EQ(YesNo("iconNoLeft"), firstYes ? c1 : c0);
        }
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 15.0f));
        EXPECT_EQ(Lines(c.verdict, mark).size(), 1u);
        // The statistic counts only player 0's mistakes: it stays 0 when just the second player
        // was wrong.
        EXPECT_EQ(m_quizSave.ints[StimmtsMiniGame::STATISTIC_WRONG_ANSWERS], c.firstRight ? 0 : 1);
        m_game->Exit();
        m_game.reset();
        // The saved numbers outlive the game. Without this, the mistake counted in the both-wrong
        // case could still be there when the next case expects 0.
        m_quizSave.ints.clear();
    }
}

TEST_F(StimmtsTest, EqualPointsOfFourBringTheTieBreakerAndTheNextLeadWins)
{
    MakeSecondPlayerHuman();
    Start(StimmtsMiniGame::NAME);
    // Two wrong answers give each player a point, so three statements make 3:3, a draw that must
    // not yet bring the tie-breaker.
    for (int statement = 0; statement < 3; ++statement)
        PlayStatement(false, false);
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 15.0f));
    EXPECT_EQ(Points(0), 3);
    EXPECT_EQ(TieBreakersShown(), 0u);
    PlayStatement(false, false);
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 15.0f));
    EXPECT_EQ(Points(0), 4);
    EXPECT_EQ(Points(1), 4);
    EXPECT_EQ(TieBreakersShown(), 1u);
    // 5 : 4: player one was right, player two wrong.
    PlayStatement(true, false);
    // At 5:4 both panels have dropped four marks: 4 - 4 = 0 wrong answers for player 0 and 5 - 4 =
    // 1 for player 1.
    EXPECT_EQ(Panel(0, "points"), 0);
    EXPECT_EQ(Panel(1, "points"), 1);
    // After 4:4 a lead of one point is enough to end the game.
    EXPECT_TRUE(RunUntil("FINAL WIDESHOT", 15.0f));
    EXPECT_EQ(Points(0), 5);
    EXPECT_EQ(Points(1), 4);
}

TEST_F(StimmtsTest, ATryoutEndsAfterThreeStatementsWhateverTheScore)
{
    MakeSecondPlayerHuman();
    Start(StimmtsMiniGame::NAME, std::nullopt, true);
    // With every answer right the score stays 0:0, so only the number of statements can end the
    // game.
    for (int statement = 0; statement < 3; ++statement)
        PlayStatement(true, true);
    EXPECT_TRUE(RunUntil("FINAL WIDESHOT", 15.0f));
    EXPECT_EQ(m_game->GetStatementCount(), 3);
}

TEST_F(StimmtsTest, TheComputerAnswersAfterItsReactionTimeWithoutAnAnswerCallback)
{
    Start(StimmtsMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 20.0f));
    // Read on entering SHOW QUESTION, where the reaction time starts; started below notes the same
    // moment.
    const float drawn = m_game->GetAi().GetBuzzTimer();
    EXPECT_GE(drawn, 3.0f);
    EXPECT_LE(drawn, 5.0f);
    const float started = m_time;
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
    // Time until answers are accepted. With 3.5 s drawn and answers opening after 4 s the choice
    // is due at 4 s; with 5 s drawn it is due at 5 s.
    const float opened = m_time - started;
    // The 200 frames only bound the loop; they last well beyond the longest reaction time of 5 s.
    for (int frame = 0; frame < 200 && m_game->GetChoice(1) == StimmtsMiniGame::CHOICE_NONE; ++frame)
        Step();
    EXPECT_NE(m_game->GetChoice(1), StimmtsMiniGame::CHOICE_NONE);
    // The reaction time counts from the statement; one that passed while it was read answers in the
    // first frame of the answers.
    EXPECT_NEAR(m_time - started, std::max(drawn, opened), 2 * FRAME) << drawn << " " << opened;
    // Its answer timer runs out with no callback bound while player one thinks.
    for (int frame = 0; frame < 6 * 16; ++frame)
        Step();
    EXPECT_EQ(State(), "SHOW ANSWERS");
    EXPECT_FALSE(m_game->GetAi().IsAnswerPending());
    Say(0, true);
    Step();
    EXPECT_EQ(State(), "SHOW SOLUTION");
    EXPECT_GT(m_quizSave.floats[StimmtsMiniGame::STATISTIC_SECONDS_TO_ANSWER], 6.0f);
}

TEST_F(StimmtsTest, SettingsChangedDuringPlayReachTheComputerInTheNextFrame)
{
    Start(StimmtsMiniGame::NAME);
    const std::int32_t before = m_game->GetAi().GetDifficultySettings(1).hitChance;
    // All three rates get the same value, so the check does not depend on which of them applies,
    // and adding one makes it differ from the old value. The settings are changed in place, with
    // no call that tells the game.
    dynamic_cast<StimmtsMiniGameInfo&>(*m_game->GetInfo()).opponent.hitRate = {before + 1, before + 1, before + 1};
    Step();
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, before + 1);
}

TEST_F(StimmtsTest, AnIdlePlayerHearsTheReminderEveryTimeOutAndHoldsTheGame)
{
    Start(StimmtsMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
    const std::size_t mark = Mark();
    for (float waited = 0.0f; waited < 61.0f; waited += FRAME)
        Step();
    EXPECT_EQ(State(), "SHOW ANSWERS");
    // Two reminders within 61 s show that the time-out starts again after the first one, while the
    // state stays open for an answer.
    EXPECT_EQ(Lines("voice ID_YOURTURN", mark).size(), 2u);
}

TEST_F(StimmtsTest, ATableWithoutStatementsEndsTheGameWithoutPoints)
{
    Start(StimmtsMiniGame::NAME, std::string());
    // If the state is not seen within a second, a transcript entry showing that it was entered is
    // accepted instead.
    EXPECT_TRUE(RunUntil("FINAL WIDESHOT", 1.0f) || !Lines("minigame enters FINAL WIDESHOT").empty());
    EXPECT_EQ(m_game->GetStatementCount(), 0);
    EXPECT_EQ(Points(0) + Points(1), 0);
}

// Loaded under a name whose settings are of no known kind, the game plays on its defaults and says so in
// the log.
TEST_F(StimmtsTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    // Has to exist before loading, since the message is written while the game loads.
    CapturedLog log;
    LoadWithoutItsSettings(StimmtsMiniGame::NAME);
    EXPECT_TRUE(log.Contains("StimmtsMiniGame: no true-or-false settings; playing on the defaults"));
    Begin();
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
    // The expected value comes from default-constructed tunables, so it follows a change of the
    // defaults.
    EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, QuizOpponentTunables{}.hitRate[1]);
}
