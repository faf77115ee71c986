// The packing-list game: the clock of each click, the computer's click and hit rates, and the game's
// turns, list, board, points, statistics and end over its sample folder with the board's movie behaviour.
#include "minigames/quiz/kofferpacken/KofferPackenMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/kofferpacken/KofferPackenMiniGameInfo.h"
#include "minigames/quiz/kofferpacken/KofferPackenRules.h"
#include "platform/swf/SwfMovieBehaviours.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/support/CapturedLog.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudKofferpacken.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A generator that answers GetFloat from a list (then 0) and GetInt(min, max) in [min, max) by it.
class KofferPackenScriptedRandom final : public RandomGenerator
{
public:
    explicit KofferPackenScriptedRandom(std::vector<float> floats) : m_floats(std::move(floats)) {}
    void SetSeed(std::uint32_t /*seed*/) override {}
    float GetFloat() override { return m_next < m_floats.size() ? m_floats[m_next++] : 0.0f; }
    float GetFloatSigned() override { return GetFloat() * 2.0f - 1.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override { return max <= min ? min : min + GetIndex(max - min); }
    std::int32_t GetIndex(std::int32_t n) override { return n < 1 ? 0 : static_cast<std::int32_t>(GetFloat() * static_cast<float>(n)); }
    std::size_t Draws() const { return m_next; }

private:
    std::vector<float> m_floats;
    std::size_t m_next = 0;
};

class KofferPackenTest : public QuizGameFixture<KofferPackenMiniGame>
{
protected:
    KofferPackenTest()
    {
        SwfMovieBehaviours::Install();
        m_tickMovies = true;
    }
    ~KofferPackenTest() override { SwfMovieBehaviours::Remove(); }

    // The board's movie reports a click on the object; then a frame.
    void Click(std::int32_t object)
    {
        m_game->GetBoardHud()->OnFlashCallback(String::Format("triggerAnswer:%d", object));
        Step();
    }
    std::string ObjectText(std::int32_t object) const
    {
        const SwfVariables values = SwfStandIn::GetVariables(m_game->GetBoardHud()->GetMovie()->GetPlayer());
        const auto found = values.find("answerTexts[" + std::to_string(object) + "]");
        return found != values.end() ? found->second : std::string();
    }
    // The human whose turn it is clicks the whole list right.
    void ClickListRight()
    {
        while (!m_game->GetExpectedObjects().empty() && State() == "WAIT FOR CLICK")
            Click(m_game->GetExpectedObjects().front());
    }
    std::int32_t Points(std::int32_t player) const { return m_game->GetPlayer(player)->GetPoints(); }
    // Into the next turn's wait, a few frames in: the board has shown its list by then.
    testing::AssertionResult RunUntilTurn(float seconds = 30.0f)
    {
        testing::AssertionResult reached = RunUntil("WAIT FOR CLICK", seconds);
        for (int frame = 0; reached && frame < 3; ++frame)
            Step();
        return reached;
    }
};

// With rows "Ding<n>;VO<n>;;;x" a table of the given number of columns.
std::string KofferPackenTable(int rows, int columns)
{
    std::string table;
    for (int row = 0; row < rows; ++row)
    {
        std::string line = "Ding" + std::to_string(row);
        for (int column = 1; column < columns; ++column)
            line += ";" + std::string(column == 1 ? "VO" + std::to_string(row) : column >= 4 ? "x" : "");
        table += line + "\r\n";
    }
    return table;
}
} // namespace

// Each click of a turn, the clock starts afresh or runs on: with a list of n objects the list's older
// objects share n s (the countdown then follows), the new object gets 4 s.
TEST(KofferPackenRulesTest, AListOfNObjectsGivesNSecondsForTheOldOnesAndFourForTheNewOne)
{
    struct Case
    {
        float base;
        float perWord;
        std::int32_t length;
        std::vector<float> freshClocks;
    };
    for (const Case& c : {Case{5.0f, 1.0f, 1, {1.0f}}, Case{5.0f, 1.0f, 2, {2.0f, 4.0f}}, Case{5.0f, 1.0f, 3, {3.0f, 4.0f}},
                          Case{5.0f, 1.0f, 5, {5.0f, 4.0f}}, Case{5.0f, 1.0f, 15, {15.0f, 4.0f}},
                          Case{8.0f, 2.0f, 3, {9.0f, 4.0f}}, Case{8.0f, 2.0f, 1, {5.0f}}})
    {
        const float timeout = c.base + c.perWord * static_cast<float>(c.length);
        std::vector<float> fresh;
        bool clockStopped = true;
        for (std::int32_t expected = c.length; expected >= 1; --expected)
        {
            if (clockStopped)
                fresh.push_back(KofferPackenClickSeconds(timeout, expected, c.length));
            clockStopped = !KofferPackenClocksRunOn(false, expected);
        }
        EXPECT_EQ(fresh, c.freshClocks) << c.length;
    }
    // A countdown that ran out stops the clocks whatever is expected.
    EXPECT_FALSE(KofferPackenClocksRunOn(true, 10));
}

TEST(KofferPackenRulesTest, TheComputerMissesOnlyWithMoreThanTwoExpectedAndThenOnALaterObject)
{
    struct Case
    {
        std::vector<std::int32_t> expected;
        std::int32_t chance;
        std::vector<float> draws;
        std::int32_t click;
        std::size_t drawsMade;
    };
    for (const Case& c : {Case{{7}, 0, {0.99f}, 7, 0}, Case{{7, 3}, 0, {0.99f}, 7, 0},
                          Case{{7, 3, 9}, 70, {0.69f}, 7, 1}, Case{{7, 3, 9}, 70, {0.70f, 0.99f}, 3, 2},
                          Case{{7, 3, 9, 1, 4}, 70, {0.95f, 0.0f}, 3, 2}, Case{{7, 3, 9, 1, 4}, 70, {0.95f, 0.99f}, 1, 2},
                          Case{{7, 3, 9, 1, 4}, 100, {0.99f}, 7, 1}, Case{{}, 50, {}, -1, 0}})
    {
        KofferPackenScriptedRandom random(c.draws);
        EXPECT_EQ(ChooseKofferPackenClick(c.expected, c.chance, random), c.click) << c.expected.size() << " " << c.chance;
        EXPECT_EQ(random.Draws(), c.drawsMade);
    }
}

TEST(KofferPackenRulesTest, TheFirstThreeClicksOfATurnUseTheirOwnRate)
{
    KofferPackenMiniGameInfo info;
    info.hitRate = {10, 20, 30};
    info.hitRateFirstThree = {40, 50, 60};
    struct Case
    {
        std::int32_t difficulty;
        std::int32_t expected;
        std::int32_t length;
        std::int32_t rate;
    };
    for (const Case& c : {Case{0, 9, 9, 40}, Case{2, 7, 9, 60}, Case{1, 6, 8, 50}, Case{0, 6, 9, 10},
                          Case{2, 1, 9, 30}, Case{5, 1, 9, 20}, Case{-1, 3, 3, 50}})
        EXPECT_EQ(info.GetHitRate(c.difficulty, c.expected, c.length), c.rate) << c.difficulty << " " << c.expected;
}

TEST_F(KofferPackenTest, TheFirstTurnGoesToTheOtherPlayerAndTheListGrowsByOneEachTurn)
{
    MakeSecondPlayerHuman();
    Load(KofferPackenMiniGame::NAME);
    const Player* drawn = m_game->GetCurrentPlayer();
    ASSERT_NE(drawn, nullptr);
    Begin();
    ASSERT_TRUE(RunUntilTurn());
    EXPECT_NE(m_game->GetCurrentPlayer(), drawn);
    const std::string firstObject = ObjectText(0);
    std::vector<std::int32_t> list;
    for (std::int32_t turn = 1; turn <= 4; ++turn)
    {
        ASSERT_TRUE(RunUntilTurn()) << turn;
        EXPECT_EQ(m_game->GetListLength(), turn);
        // The older objects keep their order; one new object joins at the end.
        const std::vector<std::int32_t> expected = m_game->GetExpectedObjects();
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(turn));
        EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin()));
        list = expected;
        EXPECT_EQ(m_game->GetCurrentPlayer() == m_game->GetPlayer(0), (turn % 2 == 1) == (drawn == m_game->GetPlayer(1)));
        ClickListRight();
        EXPECT_EQ(State(), "HOST CONGRATULATES");
    }
    EXPECT_EQ(ObjectText(0), firstObject);
    EXPECT_EQ(Points(0) + Points(1), 0);
}

// The host names the new object when it is the only one expected: at once in a list of one, after the
// older objects were clicked in a longer list.
TEST_F(KofferPackenTest, TheNewObjectIsNamedOnlyOnceTheOlderOnesAreClicked)
{
    CapturedLog log;
    const auto named = [&log] {
        const std::vector<std::string> messages = log.Messages();
        return std::count_if(messages.begin(), messages.end(), [](const std::string& line) {
            return line.starts_with("Queueing VoiceOver") && line.find("/VO_KOFF_") != std::string::npos;
        });
    };
    MakeSecondPlayerHuman();
    Start(KofferPackenMiniGame::NAME);
    for (std::int32_t turn = 1; turn <= 3; ++turn)
    {
        const auto before = named();
        ASSERT_TRUE(RunUntilTurn());
        EXPECT_EQ(named() - before, turn == 1 ? 1 : 0) << turn;
        while (m_game->GetExpectedObjects().size() > 1)
            Click(m_game->GetExpectedObjects().front());
        EXPECT_EQ(named() - before, 1) << turn;
        ClickListRight();
    }
}

TEST_F(KofferPackenTest, FifteenObjectsBringANewBoardOrEndATryout)
{
    for (const bool tryout : {false, true})
    {
        SCOPED_TRACE(tryout);
        MakeSecondPlayerHuman();
        Start(KofferPackenMiniGame::NAME, KofferPackenTable(40, 5), tryout);
        ASSERT_TRUE(RunUntilTurn());
        std::vector<std::string> board;
        for (std::int32_t object = 0; object < KofferPackenMiniGame::OBJECT_COUNT; ++object)
            board.push_back(ObjectText(object));
        for (std::int32_t turn = 1; turn <= KofferPackenMiniGame::OBJECT_COUNT; ++turn)
        {
            ASSERT_TRUE(RunUntilTurn()) << turn;
            ClickListRight();
        }
        EXPECT_EQ(State(), "TIE");
        ASSERT_TRUE(tryout ? RunUntil("FINAL WIDESHOT", 30.0f) : RunUntilTurn());
        if (!tryout)
        {
            // The next fifteen rows of the order, none of the first board's.
            EXPECT_EQ(m_game->GetListLength(), 1);
            for (std::int32_t object = 0; object < KofferPackenMiniGame::OBJECT_COUNT; ++object)
                EXPECT_EQ(std::count(board.begin(), board.end(), ObjectText(object)), 0) << ObjectText(object);
        }
        EXPECT_EQ(Points(0) + Points(1), 0);
    }
}

TEST_F(KofferPackenTest, AWrongClickAnywhereInTheListEndsTheGameWithAPointForTheOtherSide)
{
    for (const bool onTheNewObject : {false, true})
    {
        SCOPED_TRACE(onTheNewObject);
        m_quizSave.ints.clear();
        MakeSecondPlayerHuman();
        Start(KofferPackenMiniGame::NAME);
        for (std::int32_t turn = 1; turn <= 4; ++turn)
        {
            ASSERT_TRUE(RunUntilTurn());
            if (turn < 4)
                ClickListRight();
        }
        const Player* clicker = m_game->GetCurrentPlayer();
        const std::int32_t side = clicker == m_game->GetPlayer(0) ? 0 : 1;
        if (onTheNewObject)
            while (m_game->GetExpectedObjects().size() > 1)
                Click(m_game->GetExpectedObjects().front());
        const std::vector<std::int32_t> expected = m_game->GetExpectedObjects();
        const std::int32_t wrong = expected.size() > 1 ? expected[1] : (expected.front() + 1) % 15;
        Click(wrong);
        EXPECT_EQ(State(), "OBJECT WRONG");
        std::int32_t state = -1;
        m_game->GetBoardHud()->GetIntElement("answerState", static_cast<std::uint32_t>(wrong), state);
        EXPECT_EQ(state, KofferPackenMiniGame::OBJECT_WRONG);
        ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 30.0f));
        EXPECT_EQ(Points(1 - side), 1);
        EXPECT_EQ(Points(side), 0);
        EXPECT_EQ(m_quizSave.ints[KofferPackenMiniGame::STATISTIC_WRONG_ANSWERS], side == 0 ? 1 : 0);
        EXPECT_EQ(m_game->IsClearLead(), side == 1);
    }
}

// A list of one gives 1 s and the 5-s countdown, then the time runs out: a point for the other side.
TEST_F(KofferPackenTest, RunningOutOfTimeEndsTheGameWithAPointForTheOtherSide)
{
    MakeSecondPlayerHuman();
    Start(KofferPackenMiniGame::NAME);
    ASSERT_TRUE(RunUntilTurn());
    const std::int32_t side = m_game->GetCurrentPlayer() == m_game->GetPlayer(0) ? 0 : 1;
    const float waitFrom = m_time;
    ASSERT_TRUE(RunUntil("TIMEOUT", 30.0f));
    EXPECT_NEAR(m_time - waitFrom, 6.0f, 4 * FRAME);
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 3.0f));
    EXPECT_EQ(Points(1 - side), 1);
    EXPECT_EQ(m_quizSave.ints[KofferPackenMiniGame::STATISTIC_WRONG_ANSWERS], 0);
}

// Player one's waits: 2 s into each of its turns (from the wait's start, a few frames before the
// test's wait) it clicks its list; the later clicks of a turn come at once. Player two's are not counted.
TEST_F(KofferPackenTest, PlayerOnesSecondsToAnswerCountFromTheStartOfEachWait)
{
    MakeSecondPlayerHuman();
    Start(KofferPackenMiniGame::NAME);
    std::int32_t playerOneTurns = 0;
    for (std::int32_t turn = 1; turn <= 3; ++turn)
    {
        ASSERT_TRUE(RunUntilTurn());
        for (float waited = 0.0f; waited < 2.0f; waited += FRAME)
            Step();
        if (m_game->GetCurrentPlayer() == m_game->GetPlayer(0))
            ++playerOneTurns;
        ClickListRight();
    }
    ASSERT_GE(playerOneTurns, 1);
    const float seconds = m_quizSave.floats[KofferPackenMiniGame::STATISTIC_SECONDS_TO_ANSWER];
    EXPECT_GE(seconds, 2.0f * static_cast<float>(playerOneTurns));
    EXPECT_LE(seconds, (2.0f + 5 * FRAME) * static_cast<float>(playerOneTurns));
}

// The computer clicks after its think time (1 to 3 s), without a miss while at most 2 objects are
// expected; the board echoes each of its clicks, which count once.
TEST_F(KofferPackenTest, TheComputerClicksItsListAfterItsThinkTimeAndItsEchoCountsOnce)
{
    Start(KofferPackenMiniGame::NAME);
    std::int32_t computerClicks = 0;
    while (m_game->GetListLength() < 3 && State() != "FINAL WIDESHOT")
    {
        ASSERT_TRUE(RunUntilTurn());
        if (m_game->GetListLength() > 2)
            break;
        if (!m_game->GetCurrentPlayer()->IsComputer())
        {
            ClickListRight();
            continue;
        }
        while (State() == "WAIT FOR CLICK")
        {
            const std::size_t before = m_game->GetExpectedObjects().size();
            const float from = m_time;
            while (m_time - from < 4.0f && State() == "WAIT FOR CLICK" && m_game->GetExpectedObjects().size() == before)
                Step();
            EXPECT_GE(m_time - from, 1.0f - 4 * FRAME);
            EXPECT_LE(m_time - from, 3.0f + 2 * FRAME);
            ++computerClicks;
            for (int frame = 0; frame < 3; ++frame)
                Step();
            if (State() == "WAIT FOR CLICK")
                EXPECT_EQ(m_game->GetExpectedObjects().size(), before - 1);
            else
                EXPECT_EQ(State(), "HOST CONGRATULATES");
        }
    }
    EXPECT_GE(computerClicks, 1);
    EXPECT_EQ(m_game->GetPlayer(0)->GetPoints() + m_game->GetPlayer(1)->GetPoints(), 0);
}

TEST_F(KofferPackenTest, ATableWithoutAnObjectColumnEndsTheGameWithoutPoints)
{
    for (const int columns : {0, 2, 4})
    {
        SCOPED_TRACE(columns);
        CapturedLog log;
        Start(KofferPackenMiniGame::NAME, columns == 0 ? std::string() : KofferPackenTable(20, columns));
        EXPECT_TRUE(RunUntil("FINAL WIDESHOT", 2.0f));
        EXPECT_EQ(Points(0) + Points(1), 0);
        const std::vector<std::string> messages = log.Messages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                                [](const std::string& line) { return line.find("holds no usable object") != std::string::npos; }));
    }
}

// After the base fields: per difficulty the two hit rates, then the think times and the timeouts, each
// with its tooltip and (but the last) its editor range.
TEST(KofferPackenRulesTest, TheSettingsDeclareTheirFieldsInOrderWithTheirHints)
{
    KofferPackenMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> lines = recording.Declarations();
    std::vector<std::string> fields;
    for (const std::string& line : lines)
        if (line.rfind("S32 ", 0) == 0 || line.rfind("F32 ", 0) == 0)
            fields.push_back(line);
    const std::vector<std::string> expected{
        "S32 Easy Hit-Rate=50", "S32 Easy Hit-Rate (first 3)=50", "S32 Medium Hit-Rate=70",
        "S32 Medium Hit-Rate (first 3)=70", "S32 Hard Hit-Rate=90", "S32 Hard Hit-Rate (first 3)=90"};
    ASSERT_GE(fields.size(), expected.size() + 4);
    const auto own = fields.end() - static_cast<std::ptrdiff_t>(expected.size() + 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), own));
    EXPECT_EQ(own[6].substr(0, own[6].find('=')), "F32 Min Think Time");
    EXPECT_EQ(own[7].substr(0, own[7].find('=')), "F32 Max Think Time");
    EXPECT_EQ(own[8].substr(0, own[8].find('=')), "F32 Base Timeout");
    EXPECT_EQ(own[9].substr(0, own[9].find('=')), "F32 Per Word Timeout");
    const auto tip = std::find(lines.begin(), lines.end(), "S32 Hard Hit-Rate (first 3)=90");
    ASSERT_NE(tip, lines.end());
    EXPECT_NE(std::find(lines.begin(), tip, "hint Tooltip=Probability of right answer for the first three items. (In percent)"), tip);
}
