// The word-sorting game: the right and wrong markers of a word, the computer's marker, the settings,
// and the game's turns, points, panels, statistics and end over its sample folder with the board's
// movie behaviour.
#include "minigames/quiz/sortieren/SortierenMiniGame.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/quiz/sortieren/SortierenMiniGameInfo.h"
#include "minigames/quiz/sortieren/SortierenRules.h"
#include "platform/swf/SwfMovieBehaviours.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/support/CapturedLog.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudSortieren.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A generator that answers GetFloat from a list (then 0) and GetInt(min, max) in [min, max) by it.
class SortierenScriptedRandom final : public RandomGenerator
{
public:
    explicit SortierenScriptedRandom(std::vector<float> floats) : m_floats(std::move(floats)) {}
    void SetSeed(std::uint32_t /*seed*/) override {}
    float GetFloat() override { return m_next < m_floats.size() ? m_floats[m_next++] : 0.0f; }
    float GetFloatSigned() override { return GetFloat() * 2.0f - 1.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override { return max <= min ? min : min + GetIndex(max - min); }
    std::int32_t GetIndex(std::int32_t n) override { return n < 1 ? 0 : static_cast<std::int32_t>(GetFloat() * static_cast<float>(n)); }

private:
    std::vector<float> m_floats;
    std::size_t m_next = 0;
};

// Installs the generator as the engine's for the scope.
class SortierenRandomScope
{
public:
    explicit SortierenRandomScope(RandomGenerator& random) : m_previous(g_randomGenerator) { g_randomGenerator = &random; }
    ~SortierenRandomScope() { g_randomGenerator = m_previous; }
    SortierenRandomScope(const SortierenRandomScope&) = delete;
    SortierenRandomScope& operator=(const SortierenRandomScope&) = delete;

private:
    RandomGenerator* m_previous;
};

constexpr std::int32_t kSortierenNone = -1;

class SortierenTest : public QuizGameFixture<SortierenMiniGame>
{
protected:
    SortierenTest()
    {
        SwfMovieBehaviours::Install();
        m_tickMovies = true;
    }
    ~SortierenTest() override { SwfMovieBehaviours::Remove(); }

    void Callback(const std::string& text)
    {
        m_game->GetBoardHud()->OnFlashCallback(String(text.c_str()));
        Step();
    }
    // A player's click on a word or a marker: the board keeps it as its selection and reports it.
    void ClickWord(std::int32_t word)
    {
        m_game->GetBoardHud()->SetSelection(word, kSortierenNone);
        Callback("selectAnswer:" + std::to_string(word + 1));
    }
    void ClickMarker(std::int32_t word, std::int32_t marker)
    {
        m_game->GetBoardHud()->SetSelection(word, marker);
        Callback("selectMarker:" + std::to_string(marker + 1));
    }
    // The side whose turn it is places the first word left, right or on a wrong marker, and the
    // placement is resolved.
    void Place(bool right)
    {
        const std::int32_t word = m_game->GetWordsLeft().front();
        ClickWord(word);
        ASSERT_EQ(State(), "AWAITING POSITION");
        const SortierenMarkers markers = m_game->FindMarkers(word);
        ASSERT_EQ(markers.right, m_game->GetRightMarker());
        const std::int32_t marker = right ? markers.right : markers.wrong.front();
        ClickMarker(word, marker);
        ASSERT_TRUE(RunUntilEither("HOST CONGRATULATES", "POSITION WRONG", right ? "TIE" : "POSITION WRONG"));
    }
    testing::AssertionResult RunUntilEither(const std::string& one, const std::string& other, const std::string& third,
                                            float seconds = 10.0f)
    {
        for (float waited = 0.0f; waited < seconds && State() != one && State() != other && State() != third; waited += FRAME)
            Step();
        if (State() == one || State() == other || State() == third)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "still in " << State();
    }
    // The words on the scale, by rank; each rank must exceed the one before.
    bool ScaleInOrder(std::int32_t& words) const
    {
        words = 0;
        std::int32_t previous = -1;
        for (std::uint32_t marker = 0; marker < SORTIEREN_MARKER_COUNT; ++marker)
        {
            const std::int32_t button = m_game->GetBoardHud()->GetSlotPosition(marker);
            if (button == kSortierenNone)
                break;
            const std::int32_t rank = m_game->GetRankOfButton()[static_cast<std::size_t>(button)];
            if (rank <= previous)
                return false;
            previous = rank;
            ++words;
        }
        return true;
    }
    bool IsTurnOf(std::int32_t player) const { return m_game->GetCurrentPlayer() == m_game->GetPlayer(player); }
    std::int32_t Points(std::int32_t player) const { return m_game->GetPlayer(player)->GetPoints(); }
    std::int32_t PanelPoints(std::int32_t player) const
    {
        std::int32_t points = -1;
        m_game->GetHudPlayer(player)->GetInt("points", points);
        return points;
    }
};

std::string SortierenRow(const std::string& question, const std::vector<std::string>& words)
{
    std::string row = question + ";;;";
    for (const std::string& word : words)
        row += ";" + word;
    return row + ";klein;groß\r\n";
}
} // namespace

TEST(SortierenRulesTest, AWordBelongsBeforeTheFirstGreaterWordAndEveryOtherPlaceIsWrong)
{
    struct Case
    {
        SortierenSlots slots;
        std::int32_t rank;
        std::int32_t right;
        std::vector<std::int32_t> wrong;
    };
    constexpr std::int32_t n = kSortierenNone;
    // Button b holds the word of rank 8 - b here (button 8 the smallest ... button 0 the greatest).
    const SortierenRanks ranks{8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (const Case& c : {
             // Only the start word (rank 4 on button 4): before it, or after it.
             Case{{4, n, n, n, n, n, n, n, n}, 2, 0, {1}},
             Case{{4, n, n, n, n, n, n, n, n}, 6, 1, {0}},
             // Ranks 1, 3, 5 on the scale.
             Case{{7, 5, 3, n, n, n, n, n, n}, 0, 0, {1, 2, 3}},
             Case{{7, 5, 3, n, n, n, n, n, n}, 2, 1, {0, 2, 3}},
             // Right before the last word: the end is still a wrong place, the right one never is.
             Case{{7, 5, 3, n, n, n, n, n, n}, 4, 2, {0, 1, 3}},
             Case{{7, 5, 3, n, n, n, n, n, n}, 6, 3, {0, 1, 2}},
             // The last word to place on a scale of eight.
             Case{{8, 7, 6, 5, 4, 3, 2, 1, n}, 8, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
             Case{{8, 7, 6, 5, 3, 2, 1, 0, n}, 4, 4, {0, 1, 2, 3, 5, 6, 7, 8}},
             // A scale the movie left empty, and buttons outside 0 to 8 counted as empty.
             Case{{n, n, n, n, n, n, n, n, n}, 4, 0, {}},
             Case{{4, 12, n, n, n, n, n, n, n}, 6, 1, {0}},
         })
    {
        const std::int32_t button = 8 - c.rank;
        const SortierenMarkers markers = FindSortierenMarkers(c.slots, ranks, button);
        EXPECT_EQ(markers.right, c.right) << c.rank;
        EXPECT_EQ(markers.wrong, c.wrong) << c.rank;
    }
}

TEST(SortierenRulesTest, TheComputersMarkerIsRightAtItsChanceAndOtherwiseNeverTheRightOne)
{
    struct Case
    {
        SortierenMarkers markers;
        std::int32_t chance;
        std::vector<float> draws;
        std::int32_t marker;
    };
    for (const Case& c : {Case{{2, {0, 1, 3}}, 70, {0.0f, 0.0f, 0.69f}, 2}, Case{{2, {0, 1, 3}}, 70, {0.0f, 0.0f, 0.70f}, 3},
                          Case{{2, {0, 1, 3}}, 70, {0.99f, 0.99f, 0.99f}, 0}, Case{{0, {1}}, 0, {0.5f}, 1},
                          Case{{2, {}}, 0, {0.5f}, 2}, Case{{1, {0}}, 100, {0.99f}, 1}})
    {
        SortierenScriptedRandom random(c.draws);
        const SortierenRandomScope scope(random);
        EXPECT_EQ(ChooseSortierenMarker(c.markers, c.chance), c.marker) << c.chance;
    }
}

TEST(SortierenRulesTest, TheSettingsAreReadAsWrittenAndTheThinkTimeLiesBetweenThem)
{
    TemporaryFolder folder;
    folder.WriteFile("Settings.xml",
                     "<Root><Section id=\"MiniGameInfo\"><Int32 id=\"Easy Hit-Rate\" val=\"20\"/><Int32 id=\"Medium Hit-Rate\" "
                     "val=\"-5\"/><Int32 id=\"Hard Hit-Rate\" val=\"140\"/><Float id=\"Min Think Time\" val=\"3\"/>"
                     "<Float id=\"Max Think Time\" val=\"2\"/></Section></Root>");
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SortierenMiniGameInfo info;
    SerializeObject(reader, info);
    EXPECT_EQ(info.hitRate, (std::array<std::int32_t, 3>{20, -5, 140}));
    EXPECT_EQ(info.GetHitRate(1), -5);
    EXPECT_EQ(info.minThinkTime, 3.0f);
    EXPECT_EQ(info.maxThinkTime, 2.0f);
    SortierenScriptedRandom random({0.5f});
    const SortierenRandomScope scope(random);
    EXPECT_FLOAT_EQ(info.GetThinkTime(), 2.5f);
}

TEST_F(SortierenTest, RightPlacementsPassTheTurnAndEightEndTheQuestionWithoutPoints)
{
    MakeSecondPlayerHuman();
    Start(SortierenMiniGame::NAME);
    // The first question begins with the other player of the parity's.
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    EXPECT_EQ(m_game->GetQuestionsRead(), 1);
    EXPECT_TRUE(IsTurnOf(1 - m_game->GetStartingParity()));
    const Player* previous = nullptr;
    for (std::int32_t placement = 0; placement < SortierenMiniGame::WORDS_TO_PLACE; ++placement)
    {
        ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f)) << placement;
        for (int frame = 0; frame < 3; ++frame)
            Step();
        EXPECT_NE(m_game->GetCurrentPlayer(), previous);
        previous = m_game->GetCurrentPlayer();
        Place(true);
        std::int32_t words = 0;
        ASSERT_TRUE(RunUntilEither("SHOW WORDS", "TIE", "HOST CONGRATULATES"));
        Step();
        Step();
        EXPECT_TRUE(ScaleInOrder(words));
        EXPECT_EQ(words, placement + 2);
    }
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    EXPECT_EQ(m_game->GetQuestionsRead(), 2);
    EXPECT_TRUE(IsTurnOf(m_game->GetStartingParity()));
    EXPECT_EQ(Points(0) + Points(1), 0);
}

TEST_F(SortierenTest, AWrongPlacementScoresForTheOtherSideShowsTheRightPlaceAndEndsTheQuestion)
{
    MakeSecondPlayerHuman();
    Start(SortierenMiniGame::NAME);
    for (std::int32_t question = 1; question <= 4; ++question)
    {
        ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f)) << question;
        for (int frame = 0; frame < 3; ++frame)
            Step();
        // Each question begins by the parity: the turn does not pass within a question after a miss.
        EXPECT_TRUE(IsTurnOf(1 - (m_game->GetStartingParity() + question - 1) % 2)) << question;
        const std::int32_t placer = IsTurnOf(0) ? 0 : 1;
        const std::int32_t before = Points(1 - placer);
        Place(false);
        EXPECT_EQ(Points(1 - placer), before + 1);
        EXPECT_EQ(PanelPoints(placer), before + 1);
        // The board puts the word where it belongs.
        ASSERT_TRUE(RunUntil("SHOW CORRECT ORDER", 30.0f));
        for (int frame = 0; frame < 3; ++frame)
            Step();
        std::int32_t words = 0;
        EXPECT_TRUE(ScaleInOrder(words));
        EXPECT_EQ(words, 2);
    }
    EXPECT_EQ(m_quizSave.ints[SortierenMiniGame::STATISTIC_WRONG_ANSWERS], 2);
    EXPECT_EQ(Points(0), 2);
    EXPECT_EQ(Points(1), 2);
    // The fourth point ends the game: player one misses three more times.
    for (std::int32_t question = 5; Points(1) < 4; ++question)
    {
        ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f)) << question;
        Step();
        if (IsTurnOf(0))
            Place(false);
        else
        {
            Place(true);
            ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
            Step();
            Place(false);
        }
    }
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 30.0f));
    EXPECT_FALSE(m_game->IsClearLead());
}

// A second marker within the delay replaces the first, and the delay runs again from it.
TEST_F(SortierenTest, ALaterMarkerReplacesTheFirstAndRestartsTheDelay)
{
    MakeSecondPlayerHuman();
    Start(SortierenMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    Step();
    const std::int32_t word = m_game->GetWordsLeft().front();
    ClickWord(word);
    ASSERT_EQ(State(), "AWAITING POSITION");
    const SortierenMarkers markers = m_game->FindMarkers(word);
    ClickMarker(word, markers.wrong.front());
    for (std::int32_t frame = 0; frame < 20; ++frame)
        Step();
    ClickMarker(word, markers.right);
    const float corrected = m_time;
    EXPECT_EQ(m_game->GetChosenMarker(), markers.right);
    ASSERT_TRUE(RunUntilEither("HOST CONGRATULATES", "POSITION WRONG", "TIE"));
    EXPECT_NE(State(), "POSITION WRONG");
    EXPECT_NEAR(m_time - corrected, SortierenMiniGame::POSITION_DELAY, 2.0f * FRAME);
}

// The host's praise and rebuke name no player, so they are said for player index 0 whichever side placed.
TEST_F(SortierenTest, ThePraiseAndTheRebukeAreSaidForPlayerIndexZero)
{
    const TranscriptWriter transcript{""};
    const auto count = [&transcript](const std::string& text)
    {
        std::size_t found = 0;
        for (const std::string& line : transcript.GetLines())
            found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    };
    MakeSecondPlayerHuman();
    Start(SortierenMiniGame::NAME);
    // One side places right, the other side (whose turn it then is) wrong: both sides are heard.
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    Step();
    Place(true);
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    Step();
    Place(false);
    ASSERT_TRUE(RunUntil("SHOW SOLUTION", 30.0f));
    EXPECT_EQ(count("voice ID_CORR 0"), 1u);
    EXPECT_EQ(count("voice ID_INCORR 0"), 1u);
    EXPECT_EQ(count("voice ID_CORR 1") + count("voice ID_INCORR 1"), 0u);
}

TEST_F(SortierenTest, ATryoutEndsAfterItsFirstQuestion)
{
    MakeSecondPlayerHuman();
    Start(SortierenMiniGame::NAME, std::nullopt, true);
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    Step();
    Place(false);
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 30.0f));
    EXPECT_EQ(m_game->GetQuestionsRead(), 1);
}

// The computer places its words with the scale kept in order whatever it chooses; player one answers
// right. Its placement comes after its think time and the board's report.
TEST_F(SortierenTest, TheComputerPlacesWordsThroughTheBoardsReport)
{
    Start(SortierenMiniGame::NAME);
    std::int32_t computerTurns = 0;
    for (std::int32_t turn = 0; turn < 6 && State() != "FINAL WIDESHOT"; ++turn)
    {
        ASSERT_TRUE(RunUntilEither("SHOW WORDS", "FINAL WIDESHOT", "FINAL WIDESHOT", 30.0f));
        if (State() != "SHOW WORDS")
            break;
        for (int frame = 0; frame < 3; ++frame)
            Step();
        if (!m_game->GetCurrentPlayer()->IsComputer())
        {
            Place(true);
            continue;
        }
        ++computerTurns;
        const std::size_t left = m_game->GetWordsLeft().size();
        // The computer's word, once chosen, stays among the words left until the board reports it back.
        for (float waited = 0.0f; waited < 10.0f && m_game->GetSelectedWord() == kSortierenNone; waited += FRAME)
            Step();
        ASSERT_EQ(State(), "SHOW WORDS");
        const std::int32_t word = m_game->GetSelectedWord();
        EXPECT_EQ(m_game->GetWordsLeft().size(), left);
        EXPECT_NE(std::find(m_game->GetWordsLeft().begin(), m_game->GetWordsLeft().end(), word), m_game->GetWordsLeft().end());
        ASSERT_TRUE(RunUntilEither("HOST CONGRATULATES", "POSITION WRONG", "TIE"));
        EXPECT_EQ(m_game->GetWordsLeft().size(), left - 1);
        EXPECT_NE(m_game->GetChosenMarker(), -1);
        if (State() == "POSITION WRONG")
        {
            ASSERT_TRUE(RunUntil("SHOW CORRECT ORDER", 30.0f));
        }
        for (int frame = 0; frame < 3; ++frame)
            Step();
        std::int32_t words = 0;
        EXPECT_TRUE(ScaleInOrder(words));
    }
    EXPECT_GE(computerTurns, 1);
}

TEST_F(SortierenTest, RowsLackingAWordAreSkippedAndATableWithoutOneEndsTheGame)
{
    const std::vector<std::string> nine{"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    std::vector<std::string> gap = nine;
    gap[4].clear();
    for (const bool anyUsable : {true, false})
    {
        SCOPED_TRACE(anyUsable);
        CapturedLog log;
        MakeSecondPlayerHuman();
        std::string table = SortierenRow("Lücke", gap) + SortierenRow("Kurz", {"a", "b", "c"});
        if (anyUsable)
            table += SortierenRow("Ganz", nine);
        Start(SortierenMiniGame::NAME, table);
        EXPECT_TRUE(RunUntil(anyUsable ? "SHOW WORDS" : "FINAL WIDESHOT", 30.0f));
        if (anyUsable)
        {
            EXPECT_EQ(std::string(m_game->GetQuizSystem().GetCurrentQuestion().text), "Ganz");
            // Its empty voice-over cell is played as it stands, so the missing recording shows in the log.
            EXPECT_TRUE(log.Contains("SortierenMiniGame/VoiceOvers/.wav)"));
        }
        const std::vector<std::string> messages = log.Messages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                                [](const std::string& line) { return line.find("lacks some of its 9 words") != std::string::npos; }));
    }
}

// A player's word and marker reach the board from its own clicks: the game writes no selection of its
// own for him, and the words' buttons and ranks are each other's inverse.
TEST_F(SortierenTest, AHumansPlacementLeavesTheBoardsSelectionToItsClicks)
{
    MakeSecondPlayerHuman();
    Start(SortierenMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW WORDS", 30.0f));
    Step();
    for (std::int32_t button = 0; button < SORTIEREN_WORD_COUNT; ++button)
        EXPECT_EQ(m_game->GetButtonOfRank()[static_cast<std::size_t>(m_game->GetRankOfButton()[static_cast<std::size_t>(button)])], button);
    std::int32_t selectedBefore = kSortierenNone;
    std::int32_t markerBefore = kSortierenNone;
    ASSERT_TRUE(m_game->GetBoardHud()->GetInt("selectedAnswer", selectedBefore));
    ASSERT_TRUE(m_game->GetBoardHud()->GetInt("selectedMarker", markerBefore));
    const std::int32_t word = m_game->GetWordsLeft().back();
    Callback("selectAnswer:" + std::to_string(word + 1));
    Callback("selectMarker:" + std::to_string(m_game->GetRightMarker() + 1));
    ASSERT_TRUE(RunUntilEither("HOST CONGRATULATES", "POSITION WRONG", "TIE"));
    std::int32_t selected = kSortierenNone;
    std::int32_t marker = kSortierenNone;
    ASSERT_TRUE(m_game->GetBoardHud()->GetInt("selectedAnswer", selected));
    ASSERT_TRUE(m_game->GetBoardHud()->GetInt("selectedMarker", marker));
    EXPECT_EQ(selected, selectedBefore);
    EXPECT_EQ(marker, markerBefore);
}
