// The answer-picking quiz: the opponent's hit chance and think times, the computer's pick, and the game's
// turns, points, panels, statistics and end over its sample folder.
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGame.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGameInfo.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrPick.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/support/CapturedLog.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudCheckAnswers.h"
#include "ui/hud/HudPlayer.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A generator that answers GetFloat from a list (then 0), counting the draws.
class WerWeissMehrScriptedRandom final : public RandomGenerator
{
public:
    // Takes the values in the order the code under test will draw them.
    explicit WerWeissMehrScriptedRandom(std::vector<float> floats) : m_floats(std::move(floats)) {}
    void SetSeed(std::uint32_t /*seed*/) override {}
    // Past the end of the list it returns 0 without advancing, so Draws() can never exceed the
    // number of scripted values.
    float GetFloat() override { return m_next < m_floats.size() ? m_floats[m_next++] : 0.0f; }
    float GetFloatSigned() override { return GetFloat() * 2.0f - 1.0f; }
    // Both ends are included, hence the + 1: for 1 to 3 a draw of 0.99 gives 1 + 2 = 3.
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override { return min + GetIndex(max - min + 1); }
    // Scales a draw to 0 to n - 1 by cutting off: 0.7 with n = 3 gives 2.1, so 2. For n below 1 it
    // returns 0 and uses up no draw.
    std::int32_t GetIndex(std::int32_t n) override { return n < 1 ? 0 : static_cast<std::int32_t>(GetFloat() * static_cast<float>(n)); }
    std::size_t Draws() const { return m_next; }

private:
    std::vector<float> m_floats;
    std::size_t m_next = 0;
};

// A table of rows with ten right answers "R1".."R10" and five wrong ones "W1".."W5".
std::string WerWeissMehrTable(const std::vector<std::string>& questions)
{
    std::string table;
    for (const std::string& question : questions)
    {
        // Three semicolons here and one ahead of each answer leave three empty fields between the
        // question and R1. The right answers have to come first, the wrong ones after them.
        table += question + ";;;";
        for (int i = 1; i <= 10; ++i)
            table += ";R" + std::to_string(i);
        for (int i = 1; i <= 5; ++i)
            table += ";W" + std::to_string(i);
        table += "\r\n";
    }
    return table;
}

class WerWeissMehrTest : public QuizGameFixture<WerWeissMehrMiniGame>
{
protected:
    // The board's movie reports a click on the answer; then a frame.
    void Pick(std::int32_t index)
    {
        m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer:%d", index));
        Step();
    }
    // Needs at least one open right answer, since front() on an empty list is undefined. The list
    // shrinks as answers are found.
    void PickRight() { Pick(m_game->GetOpenRightAnswers().front()); }
    void PickWrong() { Pick(m_game->GetWrongAnswers().front()); }
    // For moments whose outcome the test does not control, such as the computer's pick being right
    // or wrong. The caller reads State() to learn which one came.
    testing::AssertionResult RunUntilEither(const std::string& one, const std::string& other, float seconds)
    {
        for (float waited = 0.0f; waited < seconds && State() != one && State() != other; waited += FRAME)
            Step();
        if (State() == one || State() == other)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "still in " << State();
    }
    bool IsTurnOf(std::int32_t player) const { return m_game->GetCurrentPlayer() == m_game->GetPlayer(player); }
    std::int32_t PanelPoints(std::int32_t player) const
    {
        // Stays at -1, which is no score, if the panel delivers no value.
        std::int32_t points = -1;
        m_game->GetHudPlayer(player)->GetInt("points", points);
        return points;
    }
    bool CorrectIconShown(std::int32_t answer) const
    {
        // Answers count from 0 but the movie's icons from 1, so answer 0 has correctIcon1. A
        // variable the movie does not hold counts as not shown.
        const std::string icon = "correctIcon" + std::to_string(answer + 1);
        const SwfVariables values = SwfStandIn::GetVariables(m_game->GetAnswersHud()->GetMovie()->GetPlayer());
        const auto found = values.find("answerButtons." + icon + ".visible");
        return found != values.end() && found->second == "true";
    }
    std::int32_t Points(std::int32_t player) const { return m_game->GetPlayer(player)->GetPoints(); }
};
} // namespace

TEST(WerWeissMehrMiniGameInfoTest, TheHitRateFallsWithTheOpenAnswersAndStaysWithinPercent)
{
    struct Case
    {
        std::int32_t difficulty;
        std::int32_t answered;
        std::int32_t expected;
    };
    const WerWeissMehrMiniGameInfo info;
    // The chance is a base plus a step for each answer still open out of ten. Difficulty 1 fits 70
    // + 3 per open answer: 9 answered gives 73, 5 answered gives 85, none gives 100. Difficulties
    // outside 0 to 2 behave like 1, so 5 and -1 also give 73.
    for (const Case& c : {Case{0, 0, 100}, Case{1, 0, 100}, Case{2, 0, 100}, Case{0, 9, 55}, Case{1, 9, 73},
                          Case{2, 9, 91}, Case{1, 5, 85}, Case{5, 9, 73}, Case{-1, 9, 73}, Case{3, 0, 100}})
        EXPECT_EQ(info.GetHitRate(c.difficulty, c.answered), c.expected) << c.difficulty << " " << c.answered;

    WerWeissMehrMiniGameInfo edited;
    edited.hitRate = {95, -40, 50};
    // 95 + 5 x 10 = 145 is held at 100, and -40 + 1 x 10 = -30 at 0. A step of 1.0e30 does not fit
    // an integer, and converting it would be undefined, so it has to be limited while still a
    // float.
    edited.hitRateChange = {5.0f, 1.0f, 1.0e30f};
    EXPECT_EQ(edited.GetHitRate(0, 0), 100);
    EXPECT_EQ(edited.GetHitRate(1, 0), 0);
    EXPECT_EQ(edited.GetHitRate(2, 9), 100);
    // 0.25 x 1 open + 0.5 truncates to 0.
    edited.hitRateChange[1] = 0.25f;
    edited.hitRate[1] = 60;
    EXPECT_EQ(edited.GetHitRate(1, 9), 60);
    // In single precision 0.7 x 5 open + 0.5 comes to 4 (in double to 3.99...).
    edited.hitRateChange[1] = 0.7f;
    EXPECT_EQ(edited.GetHitRate(1, 5), 64);
}

TEST(WerWeissMehrMiniGameInfoTest, UnusableThinkTimesAreReplacedWhenReadAndTheReaderIsTold)
{
    struct Case
    {
        const char* values;
        float min;
        float max;
        bool corrected;
    };
    // A pair counts as unusable when the minimum is too small, the maximum lies below it or a
    // value is no number. Then both go back to 1 and 4, even if only one was wrong: 5 and 2 does
    // not keep its 2. Equal values are accepted, and missing ones take the defaults without
    // counting as a correction.
    for (const Case& c : {Case{"", 1.0f, 4.0f, false}, Case{"<Float id=\"Min Think Time\" val=\"0.5\"/><Float id=\"Max Think Time\" val=\"2\"/>", 0.5f, 2.0f, false},
                          Case{"<Float id=\"Min Think Time\" val=\"3\"/><Float id=\"Max Think Time\" val=\"3\"/>", 3.0f, 3.0f, false},
                          Case{"<Float id=\"Min Think Time\" val=\"0\"/><Float id=\"Max Think Time\" val=\"0\"/>", 1.0f, 4.0f, true},
                          Case{"<Float id=\"Min Think Time\" val=\"5\"/><Float id=\"Max Think Time\" val=\"2\"/>", 1.0f, 4.0f, true},
                          Case{"<Float id=\"Min Think Time\" val=\"-1\"/><Float id=\"Max Think Time\" val=\"2\"/>", 1.0f, 4.0f, true},
                          Case{"<Float id=\"Min Think Time\" val=\"0.005\"/>", 1.0f, 4.0f, true},
                          Case{"<Float id=\"Max Think Time\" val=\"nan\"/>", 1.0f, 4.0f, true}})
    {
        SCOPED_TRACE(c.values);
        TemporaryFolder folder;
        folder.WriteFile("Settings.xml", std::string("<Root><Section id=\"MiniGameInfo\">") + c.values + "</Section></Root>");
        File file(String((folder / "Settings.xml").c_str()), 1);
        XmlSerializerToObject reader(file, 0);
        WerWeissMehrMiniGameInfo info;
        SerializeObject(reader, info);
        EXPECT_EQ(info.minThinkTime, c.min);
        EXPECT_EQ(info.maxThinkTime, c.max);
        // The reader is flagged only when values were replaced, not when they were merely absent.
        EXPECT_EQ(reader.NeedsRefresh(), c.corrected);
    }
}

TEST(WerWeissMehrMiniGameInfoTest, TheThinkTimeLiesBetweenTheMinimumAndTheMaximum)
{
    WerWeissMehrMiniGameInfo info;
    info.minThinkTime = 2.0f;
    info.maxThinkTime = 6.0f;
    // GetThinkTime() draws from the global generator, so it is swapped for the test. The pointer
    // has to be restored before the local one goes out of scope; the checks in between are
    // EXPECTs, which never return early and skip that.
    RandomGenerator* previous = g_randomGenerator;
    WerWeissMehrScriptedRandom random({0.0f, 0.5f, 0.999f});
    g_randomGenerator = &random;
    EXPECT_FLOAT_EQ(info.GetThinkTime(), 2.0f);
    // Half of the range of 4 seconds added to the minimum: 2 + 0.5 x 4 = 4.
    EXPECT_FLOAT_EQ(info.GetThinkTime(), 4.0f);
    EXPECT_NEAR(info.GetThinkTime(), 6.0f, 0.01f);
    g_randomGenerator = previous;
}

TEST(WerWeissMehrMiniGameInfoTest, TheComputersPickRollsAgainstTheChanceThenDrawsFromItsList)
{
    struct Case
    {
        std::vector<std::int32_t> right;
        std::vector<std::int32_t> wrong;
        std::int32_t chance;
        std::vector<float> draws;
        std::int32_t expected;
    };
    const std::vector<std::int32_t> right{3, 7, 11};
    const std::vector<std::int32_t> wrong{0, 5};
    // The first draw is the roll and hits when it lies below the chance: 72 is under 73, but 73 is
    // not. The second picks from the list: 0.7 x 3 gives index 2, answer 11, and 0.6 x 2 gives
    // index 1, answer 5. A chance of 0 misses even on a roll of 0.
    for (const Case& c : {Case{right, wrong, 100, {0.99f, 0.0f}, 3}, Case{right, wrong, 73, {0.72f, 0.7f}, 11},
                          Case{right, wrong, 73, {0.73f, 0.6f}, 5}, Case{right, wrong, 0, {0.0f, 0.0f}, 0},
                          // No wrong answer left: the miss takes an open right one.
                          Case{right, {}, 0, {0.5f, 0.4f}, 7}, Case{{}, {}, 50, {0.1f, 0.1f}, -1}})
    {
        WerWeissMehrScriptedRandom random(c.draws);
        EXPECT_EQ(ChooseWerWeissMehrPick(c.right, c.wrong, c.chance, random), c.expected) << c.chance;
        // With both lists empty there is nothing to choose from, so only the roll is drawn.
        EXPECT_EQ(random.Draws(), c.expected < 0 ? 1u : 2u);
    }
}

TEST_F(WerWeissMehrTest, IsClearLeadOnlyWithoutPointsForPlayerTwo)
{
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        bool expected;
    };
    Load(WerWeissMehrMiniGame::NAME);
    // Player one needs at least one point and player two none; 0:0 is no lead, and 0:2 is player
    // two's.
    for (const Case& c : {Case{1, 1, false}, Case{2, 0, true}, Case{0, 0, false}, Case{0, 2, false}, Case{4, 0, true}})
    {
        m_game->GetPlayer(0)->SetPoints(c.first);
        m_game->GetPlayer(1)->SetPoints(c.second);
        EXPECT_EQ(m_game->IsClearLead(), c.expected) << c.first << ":" << c.second;
    }
}

TEST_F(WerWeissMehrTest, RightPicksPassTheTurnAndTenEndTheQuestionWithoutAPoint)
{
    CapturedLog log;
    MakeSecondPlayerHuman();
    Start(WerWeissMehrMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
    EXPECT_EQ(m_game->GetQuestionsRead(), 1);
    EXPECT_EQ(m_game->GetOpenRightAnswers().size(), 10u);
    EXPECT_EQ(m_game->GetWrongAnswers().size(), 5u);
    // Null matches neither player, so the check for a changed turn passes on the first pick.
    const Player* previous = nullptr;
    for (int pick = 0; pick < 10; ++pick)
    {
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f)) << pick;
        EXPECT_NE(m_game->GetCurrentPlayer(), previous);
        previous = m_game->GetCurrentPlayer();
        // Kept before the pick, because a found answer leaves the list of open ones.
        const std::int32_t chosen = m_game->GetOpenRightAnswers().front();
        Pick(chosen);
        std::int32_t state = -1;
        m_game->GetAnswersHud()->GetIntElement("answerState", static_cast<std::uint32_t>(chosen), state);
        EXPECT_EQ(state, WerWeissMehrMiniGame::ANSWER_FOUND);
    }
    // The tenth right pick leads straight to the tie, in the frame that takes it.
    EXPECT_EQ(State(), "TIE");
    ASSERT_TRUE(RunUntil("READ QUESTION", 10.0f));
    EXPECT_EQ(m_game->GetQuestionsRead(), 2);
    EXPECT_EQ(Points(0) + Points(1), 0);
    // The music starts at the game's first question only.
    const std::vector<std::string> messages = log.Messages();
    // The failed start leaves one log line per attempt, which stands in for the music here. The
    // second question has already begun, so a start per question would count 2.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& line) { return line.starts_with("Unable to start music 'tension_03'"); }),
              1);
}

TEST_F(WerWeissMehrTest, AWrongPickScoresForTheOtherSideOnThePickersPanelAndCountsOnlyForAHumanPlayerOne)
{
    MakeSecondPlayerHuman();
    Start(WerWeissMehrMiniGame::NAME);
    for (int question = 0; question < 2; ++question)
    {
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
        // Player two misses in the first question, player one in the second.
        if (IsTurnOf(question == 0 ? 0 : 1))
        {
            PickRight();
            ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
        }
        const std::int32_t picker = question == 0 ? 1 : 0;
        ASSERT_TRUE(IsTurnOf(picker));
        // These frames make up the 2 seconds the answer-time statistic is checked against below.
        for (int frame = 0; frame < 32; ++frame)
            Step();
        // Read before the pick, to compare with the same panel afterwards.
        const std::int32_t otherPanel = PanelPoints(1 - picker);
        PickWrong();
        EXPECT_EQ(State(), "ANSWER WRONG");
        EXPECT_EQ(PanelPoints(1 - picker), otherPanel) << "the other side's panel is not changed";
        EXPECT_EQ(Points(1 - picker), 1);
        EXPECT_EQ(Points(picker), question == 0 ? 0 : 1);
        // The picker's panel shows the point the other side has won: in the first question player
        // two's panel reads 1 while player two has 0 points.
        EXPECT_EQ(PanelPoints(picker), 1);
        // Once the question is lost, the right answers nobody found are marked on the board; the
        // last of them is checked.
        EXPECT_TRUE(CorrectIconShown(m_game->GetOpenRightAnswers().back()));
        // Player two's miss in question 0 leaves the counter at 0 and player one's in question 1
        // raises it to 1, so the expected value equals the question's index.
        EXPECT_EQ(m_quizSave.ints[WerWeissMehrMiniGame::STATISTIC_WRONG_ANSWERS], question);
    }
    // Player one's wrong pick came 2 s into its turn, a right one a frame into it; player two's turns are
    // not counted.
    const float seconds = m_quizSave.floats[WerWeissMehrMiniGame::STATISTIC_SECONDS_TO_ANSWER];
    EXPECT_GE(seconds, 2.0f);
    EXPECT_LE(seconds, 2.0f + 3 * FRAME);
    EXPECT_EQ(PanelPoints(1), 1);
    EXPECT_EQ(PanelPoints(0), 1);
}

TEST_F(WerWeissMehrTest, MoreThanThreePointsEndTheGame)
{
    MakeSecondPlayerHuman();
    Start(WerWeissMehrMiniGame::NAME);
    for (int question = 1; question <= 4; ++question)
    {
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f)) << question;
        // Player one passes the turn with a right pick, so it is player two who misses each time
        // and player one who scores.
        if (IsTurnOf(0))
        {
            PickRight();
            ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
        }
        PickWrong();
        // Three points still lead to another question; the fourth ends the game at 4:0.
        ASSERT_TRUE(RunUntil(question < 4 ? "NEXT QUESTION" : "FINAL WIDESHOT", 10.0f)) << question;
        EXPECT_EQ(Points(0), question);
    }
    EXPECT_TRUE(m_game->IsClearLead());
}

TEST_F(WerWeissMehrTest, ATryoutEndsAfterItsFirstQuestionHoweverItEnded)
{
    // The question ends once with a wrong pick and once in a tie after ten right ones, which gives
    // no point. The tryout has to stop in both cases, so it cannot depend on the score.
    for (const bool wrong : {true, false})
    {
        SCOPED_TRACE(wrong);
        MakeSecondPlayerHuman();
        Start(WerWeissMehrMiniGame::NAME, std::nullopt, true);
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
        if (wrong)
            PickWrong();
        else
            for (int pick = 0; pick < 10; ++pick)
            {
                ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
                PickRight();
            }
        EXPECT_TRUE(RunUntil("FINAL WIDESHOT", 10.0f));
        EXPECT_EQ(m_game->GetQuestionsRead(), 1);
        // The game has to be left and destroyed before the next pass starts a new one.
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(WerWeissMehrTest, PicksOffTheBoardOrOutOfTurnAreIgnoredAndAFoundAnswerIsAWrongPick)
{
    MakeSecondPlayerHuman();
    Start(WerWeissMehrMiniGame::NAME);
    ASSERT_TRUE(RunUntil("READ QUESTION", 20.0f));
    // While the question is still being read, a click must neither change the state nor count
    // later, when the answers appear.
    Pick(m_game->GetWrongAnswers().front());
    EXPECT_EQ(State(), "READ QUESTION");
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
    const std::int32_t found = m_game->GetOpenRightAnswers().front();
    Pick(found);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
    // The fifteen answers have the indices 0 to 14, so these are the nearest values outside on
    // either side.
    for (const std::int32_t offBoard : {-1, 15})
    {
        Pick(offBoard);
        EXPECT_EQ(State(), "SHOW ANSWERS");
    }
    // The clicks beside the board cost nothing: no point was given, and only the one answer found
    // is missing from the ten.
    EXPECT_EQ(Points(0) + Points(1), 0);
    EXPECT_EQ(m_game->GetOpenRightAnswers().size(), 9u);
    // The side that clicks the answer found before it loses the question.
    const std::int32_t picker = IsTurnOf(0) ? 0 : 1;
    Pick(found);
    EXPECT_EQ(State(), "ANSWER WRONG");
    EXPECT_EQ(Points(1 - picker), 1);
    EXPECT_EQ(Points(picker), 0);
    ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
    // Two picks before the game takes the first: the second is no pick.
    const std::int32_t right = m_game->GetOpenRightAnswers().front();
    // Both clicks arrive before a frame runs. The first is kept, so the wrong answer clicked after
    // it does not lose the question.
    m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer:%d", right));
    m_game->GetAnswersHud()->OnFlashCallback(String::Format("triggerAnswer:%d", m_game->GetWrongAnswers().front()));
    Step();
    EXPECT_EQ(m_game->GetChosenAnswer(), right);
    EXPECT_EQ(State(), "HOST CONGRATULATES");
}

TEST_F(WerWeissMehrTest, TheComputerPicksAfterItsThinkTimeAndItsFirstPickOfAQuestionIsRight)
{
    Start(WerWeissMehrMiniGame::NAME);
    int firstPicks = 0;
    for (int question = 0; question < 3; ++question)
    {
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 20.0f));
        // When player one opens the question, a right pick hands the computer a board with nine
        // open answers; otherwise the computer faces all ten.
        if (IsTurnOf(0))
        {
            PickRight();
            ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
        }
        else
            ++firstPicks;
        // Taken before the computer's pick, to tell its opening picks from its later ones.
        const std::size_t open = m_game->GetOpenRightAnswers().size();
        const float entered = m_time;
        ASSERT_TRUE(RunUntilEither("HOST CONGRATULATES", "ANSWER WRONG", 5.0f));
        // The default think time runs from 1 to 4 seconds; the two extra frames allow for the
        // steps in which states and timers change.
        EXPECT_GE(m_time - entered, 1.0f);
        EXPECT_LE(m_time - entered, 4.0f + 2 * FRAME);
        // With ten answers open the hit chance is 100 at every difficulty, so this pick must have
        // removed one right answer.
        if (open == 10)
        {
            EXPECT_EQ(m_game->GetOpenRightAnswers().size(), 9u);
        }
        // Player one ends the question.
        if (State() == "HOST CONGRATULATES")
        {
            ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
            PickWrong();
        }
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 10.0f));
    }
    // Makes sure the computer opened at least one question; otherwise the check on its first pick
    // would never have run.
    EXPECT_GT(firstPicks, 0);
    // Player two's points come only from player one's misses, which are also all that the
    // statistic counts.
    EXPECT_EQ(m_quizSave.ints[WerWeissMehrMiniGame::STATISTIC_WRONG_ANSWERS], Points(1));
}

TEST_F(WerWeissMehrTest, RowsWithoutTheirFifteenAnswersAreSkippedAndATableWithoutAnyEndsTheGame)
{
    std::string table = WerWeissMehrTable({"Gut"});
    // The first of these rows has its fifteenth answer empty, the second has every answer empty.
    // With one usable row left, each of the three questions has to be that row again.
    table += "Kurz;;;;R1;R2;R3;R4;R5;R6;R7;R8;R9;R10;W1;W2;W3;W4;\r\nLeer;;;;;;;;;;;;;;;;;;\r\n";
    MakeSecondPlayerHuman();
    Start(WerWeissMehrMiniGame::NAME, table);
    for (int question = 0; question < 3; ++question)
    {
        ASSERT_TRUE(RunUntil("READ QUESTION", 20.0f));
        EXPECT_STREQ(m_game->GetQuizSystem().GetCurrentQuestion().text, "Gut");
        ASSERT_TRUE(RunUntil("SHOW ANSWERS", 10.0f));
        PickWrong();
        ASSERT_TRUE(RunUntil("NEXT QUESTION", 10.0f));
    }
    m_game->Exit();
    m_game.reset();

    // The fifteenth answer is once empty and once missing with its separator; the last table has
    // no rows at all.
    for (const std::string& unusable :
         {std::string("Kurz;;;;R1;R2;R3;R4;R5;R6;R7;R8;R9;R10;W1;W2;W3;W4;\r\n"),
          std::string("Schmal;;;;R1;R2;R3;R4;R5;R6;R7;R8;R9;R10;W1;W2;W3;W4\r\n"), std::string()})
    {
        SCOPED_TRACE(unusable);
        Start(WerWeissMehrMiniGame::NAME, unusable);
        // The short limit shows that the game goes to its end without reading a question first.
        EXPECT_TRUE(RunUntil("FINAL WIDESHOT", 1.0f));
        EXPECT_EQ(m_game->GetQuestionsRead(), 0);
        EXPECT_EQ(Points(0) + Points(1), 0);
        m_game->Exit();
        m_game.reset();
    }
}
