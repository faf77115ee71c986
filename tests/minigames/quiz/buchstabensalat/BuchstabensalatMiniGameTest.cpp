// The letter-scramble quiz over its sample folder, with the board's movie running: who keeps and who
// passes the turn after a drop, the time-out, the words that cannot be played, the difficulty that
// arrives before the host exists, the pointer's damping, and whole games against the computer.
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGame.h"

#include "foundation/core/Timer.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatEvents.h"
#include "platform/swf/SwfMovieBehaviours.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/minigames/quiz/common/QuizTestHelpers.h"
#include "tests/support/CapturedLog.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudBuchstabensalat.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BuchstabensalatTest : public QuizGameFixture<BuchstabensalatMiniGame>
{
protected:
    // The board's movie runs each frame, as in the program.
    BuchstabensalatTest()
    {
        SwfMovieBehaviours::Install();
        m_tickMovies = true;
    }
    ~BuchstabensalatTest() override { SwfMovieBehaviours::Remove(); }

    BuchstabensalatMiniGame& StartGame(bool humans, const std::optional<std::string>& questions = std::nullopt,
                                       bool tryout = false)
    {
        if (humans)
            MakeSecondPlayerHuman();
        return Start(BuchstabensalatMiniGame::NAME, questions, tryout);
    }

    std::int32_t Side() const { return m_game->IsFirstPlayer(m_game->GetCurrentPlayer()) ? 0 : 1; }
    std::int32_t Points(std::int32_t player) const { return m_game->GetPlayer(player)->GetPoints(); }

    // The side whose turn it is drops the letter on the position, as the board reports a player's clicks.
    void Drop(std::int32_t letter, std::int32_t position)
    {
        HudBuchstabensalat& board = *m_game->GetBoard();
        board.SetSelectedLetter(letter);
        board.OnFlashCallback("letterSelected");
        board.SetSelectedPosition(position);
        board.OnFlashCallback("positionSelected");
        Step();
    }

    // The first free letter, on its first open right position or, when asked and there is one, on an
    // open position that does not hold it.
    void DropFirstLetter(bool right)
    {
        const BuchstabensalatAi& copy = *m_game->GetHost();
        const std::int32_t letter = static_cast<std::int32_t>(copy.GetFreeLetters().find_first_not_of(' '));
        const char held = m_game->GetScrambled()[static_cast<std::size_t>(letter)];
        const std::string& open = copy.GetOpenPositions();
        std::size_t position = open.find(held);
        if (!right)
            for (std::size_t other = 0; other < open.size(); ++other)
                if (open[other] != ' ' && open[other] != held)
                {
                    position = other;
                    break;
                }
        Drop(letter, static_cast<std::int32_t>(position));
    }

    std::vector<std::string> Lines(const std::string& text, std::size_t from = 0) const { return m_transcript.Lines(text, from); }
    std::size_t Mark() const { return m_transcript.Mark(); }

    QuizTranscriptLines m_transcript;
};

// Two words of three letters, "EIS" (scrambled, its ends never where they belong) then "OHR".
const std::string kBuchstabensalatShortWords = "Kalt;;;;EIS\r\nH\xC3\xB6rt;;;;OHR\r\n";
} // namespace

TEST_F(BuchstabensalatTest, ARightDropKeepsTheTurnAWrongOnePassesItAndTheCompletingDropScores)
{
    StartGame(true, kBuchstabensalatShortWords);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 20.0f));
    EXPECT_EQ(m_game->GetSolution(), "eis");
    const std::int32_t first = Side();

    // Right, not completing: the same side goes on after 3 s.
    std::size_t mark = Mark();
    DropFirstLetter(true);
    EXPECT_EQ(State(), "PLACEMENT_CORRECT");
    EXPECT_EQ(Lines("voice ID_BUCH_CORR", mark).size(), 1u);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 3.5f));
    EXPECT_NEAR(m_trace.back().first - EnteredAt("PLACEMENT_CORRECT"), 3.0f, 1.5f * FRAME);
    EXPECT_EQ(Side(), first);

    // Wrong: the other side's turn 3 s later; the board solves the letter's own position meanwhile.
    mark = Mark();
    const float wrongAt = m_time;
    DropFirstLetter(false);
    EXPECT_EQ(State(), "PLACEMENT_WRONG");
    EXPECT_EQ(Lines("voice ID_BUCH_INCORR", mark).size(), 1u);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 3.5f));
    EXPECT_NEAR(m_time - wrongAt, 3.0f, 2.5f * FRAME);
    EXPECT_EQ(Side(), 1 - first);
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], first == 0 ? 1 : 0);

    // The last letter completes the word: a point, no ID_BUCH_CORR, and the side that did not complete
    // it starts the next word.
    mark = Mark();
    DropFirstLetter(true);
    ASSERT_TRUE(RunUntil("NEW_ROUND", 3.5f));
    EXPECT_TRUE(Lines("voice ID_BUCH_CORR", mark).empty());
    EXPECT_EQ(Lines("voice ID_BUCH_SOLV", mark).size(), 1u);
    EXPECT_EQ(Points(1 - first), 1);
    EXPECT_EQ(Points(first), 0);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 20.0f));
    EXPECT_EQ(m_game->GetSolution(), "ohr");
    EXPECT_EQ(Side(), first);
}

TEST_F(BuchstabensalatTest, EachNewWordStartsWithItsClocksReset)
{
    // Against the computer both sides' clocks run in the first word: the human's placement clock and
    // the host's delays, which run out on each of his turns.
    StartGame(false, kBuchstabensalatShortWords);
    for (float waited = 0.0f; waited < 120.0f && !(State() == "NEW_ROUND" && m_game->GetWordsStarted() == 2);
         waited += FRAME)
    {
        if (State() == "AWAITING_PLACEMENT" && m_game->IsTurnOpen() && Side() == 0)
            DropFirstLetter(true);
        else
            Step();
    }
    ASSERT_EQ(m_game->GetWordsStarted(), 2);
    for (const Timer* clock : {m_game->GetPlacementClock(), m_game->GetLetterDelay(), m_game->GetDropDelay()})
    {
        EXPECT_FALSE(clock->IsRunning());
        EXPECT_FALSE(clock->IsExpired());
        EXPECT_EQ(clock->GetDuration(), 0.0f);
    }
}

TEST_F(BuchstabensalatTest, AHumanHasThePlacementTimeAndTheCountdownThenTheTurnPasses)
{
    StartGame(true, kBuchstabensalatShortWords);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 20.0f));
    const std::int32_t first = Side();
    const float began = m_time;
    ASSERT_TRUE(RunUntil("START_COUNT_DOWN", 16.0f));
    EXPECT_NEAR(m_time - began, 15.0f, 1.5f * FRAME);
    ASSERT_TRUE(RunUntil("PLAYER_TIMEOUT", 6.0f));
    EXPECT_NEAR(m_time - began, 20.0f, 2.5f * FRAME);
    EXPECT_EQ(Lines("voice ID_TIMEOUT3").size(), 1u);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 10.0f));
    EXPECT_EQ(Side(), 1 - first);

    // The next side drops during its countdown: player one's statistic gains nothing for it.
    ASSERT_TRUE(RunUntil("START_COUNT_DOWN", 16.0f));
    Step();
    DropFirstLetter(true);
    EXPECT_EQ(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], 0.0f);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 4.0f));
    if (Side() == 0)
    {
        for (int frame = 0; frame < 60; ++frame)
            Step();
        DropFirstLetter(true);
        EXPECT_NEAR(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], 60 * FRAME, 1.5f * FRAME);
    }
}

TEST_F(BuchstabensalatTest, WordsTheBoardCannotHoldAreSkippedAndATableWithoutOneEndsTheGame)
{
    CapturedLog log;
    StartGame(true, std::string("Leer;;;;\r\nZu lang;;;;ABCDEFGHIJKLMNOPQR\r\nGut;;;;Ab\r\n"));
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 20.0f));
    EXPECT_EQ(m_game->GetSolution(), "ab");
    EXPECT_EQ(m_game->GetScrambled(), "ba");
    EXPECT_TRUE(log.Contains("the row is skipped"));
    // The clue's movie shows the clue as it comes: the game gives it no count of characters to reveal,
    // so the movie keeps its own (the whole text).
    std::int32_t characterCount = 0;
    ASSERT_TRUE(m_game->GetClueHud()->GetInt("characterCount", characterCount));
    EXPECT_EQ(characterCount, HudQuestion::WHOLE_TEXT);

    m_game->Exit();
    m_game.reset();
    StartGame(true, std::string("Leer;;;;\r\nZu lang;;;;ABCDEFGHIJKLMNOPQR\r\n"));
    EXPECT_EQ(State(), "FINAL WIDESHOT");
    EXPECT_EQ(Points(0) + Points(1), 0);
    EXPECT_TRUE(log.Contains("holds no usable word"));
}

TEST_F(BuchstabensalatTest, TheDifficultyGivenBeforeLoadingReachesTheHost)
{
    // The show's difficulty, handed over with the show before the game loads.
    Manager().SetCurrentName(BuchstabensalatMiniGame::NAME);
    Manager().SetDifficulty(0);
    Load(BuchstabensalatMiniGame::NAME);
    EXPECT_EQ(m_game->GetHost()->GetDifficulty(), 0);
    m_game->Exit();
    m_game.reset();
    m_quizSave.records.clear();
    std::unique_ptr<MiniGame> created = Create(BuchstabensalatMiniGame::NAME);
    m_game.reset(dynamic_cast<BuchstabensalatMiniGame*>(created.release()));
    m_game->SetDifficulty(2);
    LoadAndInitialize(*m_game, BuchstabensalatMiniGame::NAME, WriteFolder(BuchstabensalatMiniGame::NAME, std::nullopt));
    EXPECT_EQ(m_game->GetHost()->GetDifficulty(), 2);
    m_game->OnDifficultyChanged(0);
    EXPECT_EQ(m_game->GetHost()->GetDifficulty(), 0);
}

TEST_F(BuchstabensalatTest, AWordOfRepeatedLettersEndsAgainstTheComputerEvenWhenEveryHumanDropIsWrong)
{
    StartGame(false, std::string("Frucht;;;;ANANAS\r\n"), true);
    for (float waited = 0.0f; waited < 600.0f && State() != "FINAL WIDESHOT"; waited += FRAME)
    {
        if (State() == "AWAITING_PLACEMENT" && m_game->IsTurnOpen() && Side() == 0)
            DropFirstLetter(false);
        else
            Step();
    }
    EXPECT_EQ(State(), "FINAL WIDESHOT");
    EXPECT_EQ(Points(0) + Points(1), 1);
    EXPECT_FALSE(Lines("letters drop 1").empty()) << "the host dropped letters";
}

TEST_F(BuchstabensalatTest, AGameAgainstTheComputerGoesToFivePointsWithTurnsPassing)
{
    StartGame(false);
    for (float waited = 0.0f; waited < 1800.0f && State() != "FINAL WIDESHOT"; waited += FRAME)
    {
        if (State() == "AWAITING_PLACEMENT" && m_game->IsTurnOpen() && Side() == 0)
            DropFirstLetter(true);
        else
            Step();
    }
    ASSERT_EQ(State(), "FINAL WIDESHOT");
    EXPECT_TRUE(Points(0) == 5 || Points(1) == 5) << Points(0) << ":" << Points(1);
    EXPECT_LT(Points(0) + Points(1), 10);
    EXPECT_FALSE(Lines("letters drop 1").empty());
    EXPECT_EQ(Lines("letters solved").size(), static_cast<std::size_t>(Points(0) + Points(1)));
}

TEST_F(BuchstabensalatTest, ThePointerMovesTheHighlightedHotspotAtMostOncePerDampingInterval)
{
    StartGame(true, kBuchstabensalatShortWords);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 20.0f));
    for (int frame = 0; frame < 3; ++frame)
        Step();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    ASSERT_EQ(hotspots.GetHotspotCount(), 6) << "three letters and three positions";
    const auto controller = static_cast<std::int32_t>(m_game->GetCurrentPlayer()->GetController());
    const Hotspot first = hotspots.GetHotspotAt(0);
    const Hotspot last = hotspots.GetHotspotAt(5);
    // A damping of three frames and a bit.
    auto* tunables = dynamic_cast<BuchstabensalatMiniGameInfo*>(m_game->GetInfo());
    ASSERT_NE(tunables, nullptr);
    tunables->mouseDamping = 3.5f * FRAME;
    const auto pointAt = [&](const Hotspot& hotspot) {
        m_input->Set(BuchstabensalatMiniGame::ACTION_POINTER_X, controller, static_cast<float>(hotspot.x));
        m_input->Set(BuchstabensalatMiniGame::ACTION_POINTER_Y, controller, static_cast<float>(hotspot.y));
        m_game->Update(FRAME);
        m_clock.AdvanceTicks(static_cast<std::int64_t>(FRAME * ManualClock::FREQUENCY));
        FlashFile::TickAll();
        m_input->ReleaseAll();
    };
    pointAt(last);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 5);
    for (int frame = 0; frame < 3; ++frame)
    {
        pointAt(first);
        EXPECT_EQ(hotspots.GetSelectedIndex(), 5) << "within the damping interval";
    }
    pointAt(first);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 0);
    EXPECT_TRUE(Manager().IsHotspotSetThisFrame());

    // In practice the pointer leaves the highlight alone.
    const std::int32_t mode = Manager().GetMode();
    Manager().SetMode(MiniGameManager::MODE_PRACTICE);
    for (int frame = 0; frame < 5; ++frame)
        pointAt(last);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 0);
    Manager().SetModeAlone(mode);
}

// The game's names for the solution's voice-over and the game's end lead no state on.
TEST_F(BuchstabensalatTest, TheSolutionVoiceAndGameOverNamesLeadNowhere)
{
    StartGame(true);
    ASSERT_TRUE(RunUntil("AWAITING_PLACEMENT", 20.0f));
    for (const char* name : {BuchstabensalatEvents::SHOW_SOLUTION_VOICE_FINISHED, BuchstabensalatEvents::GAME_OVER})
    {
        m_game->PostEvent(name);
        Step();
        EXPECT_EQ(State(), "AWAITING_PLACEMENT") << name;
    }
}
