// The spot-the-difference game over its sample data: a round's pictures, the marks and their verdicts,
// the time-outs, the computer's numbers per picture difficulty and the end of a game.
#include "foundation/core/ThreadingMode.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGame.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGameInfo.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/minigames/quiz/TutorialCloseHotspots.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudFehlerbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Adds an asset loader and a transcript to the shared quiz fixture. The loader is needed because a
// round waits for its two pictures before it shows them.
class FehlerbilderMiniGameTest : public QuizGameFixture<FehlerbilderMiniGame>
{
protected:
    FehlerbilderMiniGameTest()
    {
        // The mode holds just for this constructor, and the loader is built while it is in force.
        const ScopedThreadingMode inlineLoader(ThreadingMode::Inline);
        m_loader = std::make_unique<AssetLoader>();
        // The global instance is a plain pointer to the loader this fixture owns, so it has to be
        // withdrawn before the loader is destroyed.
        AssetLoader::SetInstance(m_loader.get());
    }
    ~FehlerbilderMiniGameTest() override
    {
        // A failed ASSERT leaves a test with its game still running. The game is ended and freed
        // first, while the loader is still in place, then the instance is cleared, and the loader
        // itself goes last, with the members.
        if (m_game != nullptr)
            m_game->Exit();
        m_game.reset();
        AssetLoader::SetInstance(nullptr);
    }

    // Throws if the game holds other settings, and needs a loaded game.
    FehlerbilderMiniGameInfo& Settings() { return dynamic_cast<FehlerbilderMiniGameInfo&>(*m_game->GetInfo()); }

    void Buzz(std::int32_t player) { Step({{Player::ACTION_BUTTON, player}}); }

    // A human marks the point on the movie and confirms it, then a frame.
    void MarkAndConfirm(const Vector2i& point)
    {
        // The position must be on the widget before the confirmation arrives, because the callback
        // carries no coordinates of its own.
        m_game->GetPicturesHud()->SetPlayerCoordinates(point.x, point.y);
        m_game->GetPicturesHud()->OnFlashCallback(String("confirmed"));
        Step();
    }

    // Counts matching transcript lines, so a text that appears twice in one line counts once.
    std::size_t Count(const std::string& text) const
    {
        std::size_t found = 0;
        for (const std::string& line : m_transcript.GetLines())
            found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    }

    std::unique_ptr<AssetLoader> m_loader;
    TranscriptWriter m_transcript{""};
};

// The first field is the picture difficulty, the third the picture's name and the last two the
// position of the difference. The lower-case "easy" is deliberate: it does not match EASY and the
// row is taken as medium, so the three rows cover all three difficulties.
constexpr const char* kFehlerbilderThreeRows = "EASY;;GartenFEHLER01;0;180;140\r\n"
                                               "easy;;StrandFEHLER02;0;820;380\r\n"
                                               "HARD;;WaldFEHLER03;0;512;256\r\n";
} // namespace

TEST_F(FehlerbilderMiniGameTest, AHumansMarkScoresByItsDistanceFromTheDifference)
{
    struct Case
    {
        // Both offsets lie along one axis, so the distance is simply 34 or 35. The limit runs
        // between them: 34 still hits, and 35 misses and gives the point to the opponent.
        Vector2i offset;
        std::int32_t first;
        std::int32_t second;
        std::int32_t wrongAnswers;
        const char* verdict;
    };
    for (const Case& c : {Case{{34, 0}, 1, 0, 0, "LOCATION CORRECT"}, Case{{0, 35}, 0, 1, 1, "LOCATION WRONG"}})
    {
        SCOPED_TRACE(c.verdict);
        // The save is kept between the two cases, so the first one's count and time would
        // otherwise be added to the second's.
        m_quizSave.ints.clear();
        m_quizSave.floats.clear();
        Start(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
        ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
        // Both pictures of the pair reach the movie under their names once loaded.
        FehlerbilderMiniGame& game = *m_game;
        ASSERT_NE(game.GetPicture(0), nullptr);
        ASSERT_NE(game.GetPicture(1), nullptr);
        EXPECT_NE(game.GetPicture(0), game.GetPicture(1));
        // The movie shows its pictures through these two names, so each must lead to the matching
        // half of the pair.
        EXPECT_EQ(FlashFile::FindSubstitution(String("texture1")), game.GetPicture(0));
        EXPECT_EQ(FlashFile::FindSubstitution(String("texture2")), game.GetPicture(1));
        EXPECT_TRUE(game.GetPicturesHud()->IsVisible());

        Buzz(0);
        ASSERT_TRUE(RunUntil("AWAIT PLACEMENT", 1.0f));
        // Lets more than a second go by before the mark, so that the recorded time is clearly
        // different from zero, as checked below.
        for (int frame = 0; frame < 20; ++frame)
            Step();
        MarkAndConfirm(game.GetSolution() + c.offset);
        EXPECT_EQ(State(), "CIRCLE PLACED");
        EXPECT_EQ(game.GetMark(), game.GetSolution() + c.offset);
        ASSERT_TRUE(RunUntil(c.verdict, 1.1f));
        // The verdict follows the placed circle after one second, and the points are read after
        // that.
        EXPECT_NEAR(EnteredAt(c.verdict) - EnteredAt("CIRCLE PLACED"), 1.0f, 2 * FRAME);
        EXPECT_EQ(game.GetPlayer(0)->GetPoints(), c.first);
        EXPECT_EQ(game.GetPlayer(1)->GetPoints(), c.second);
        EXPECT_EQ(m_quizSave.ints["wrongAnswers"], c.wrongAnswers);
        // The time recorded runs from the moment a mark may be placed, not from the button press,
        // up to the confirmation.
        EXPECT_NEAR(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], EnteredAt("CIRCLE PLACED") - EnteredAt("AWAIT PLACEMENT"),
                    FRAME);
        EXPECT_GT(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], 1.0f);

        // The next round gives the pictures back before it asks for its own.
        ASSERT_TRUE(RunUntil("NEXT ROUND", 20.0f));
        // A substitution left behind would keep pointing at a picture the round has already given
        // back.
        EXPECT_EQ(FlashFile::FindSubstitution(String("texture1")), nullptr);
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(FehlerbilderMiniGameTest, AHumanWhoConfirmsNothingGivesTheOpponentThePoint)
{
    Start(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
    ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
    // Pressed in the first frame after the pictures show, before the computer opponent gets to
    // buzz.
    Buzz(0);
    ASSERT_TRUE(RunUntil("AWAIT PLACEMENT", 1.0f));
    ASSERT_TRUE(RunUntil("COUNT DOWN", 8.0f));
    // The human has 12 seconds in all: 7 without a counter, then a countdown of 5. A mark is still
    // accepted during the countdown, so input must be on until it ends.
    EXPECT_NEAR(EnteredAt("COUNT DOWN") - EnteredAt("AWAIT PLACEMENT"), 7.0f, 2 * FRAME);
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    ASSERT_TRUE(RunUntil("PLAYER TIMEOUT", 6.0f));
    EXPECT_NEAR(EnteredAt("PLAYER TIMEOUT") - EnteredAt("COUNT DOWN"), 5.0f, 2 * FRAME);
    EXPECT_FALSE(FlashFile::IsInputEnabled());
    EXPECT_EQ(m_game->GetPlayer(0)->GetPoints(), 0);
    // Unlike in the quizzes with answers to choose from, there is no second chance: the point goes
    // straight to the other side, here the computer.
    EXPECT_EQ(m_game->GetPlayer(1)->GetPoints(), 1);
    EXPECT_EQ(Count("voice ID_TIMEOUT3 0"), 1u);
    EXPECT_EQ(Count("quiz no mark 0"), 1u);
    ASSERT_TRUE(RunUntil("SHOW SOLUTION", 10.0f));
}

TEST_F(FehlerbilderMiniGameTest, NobodyBuzzingShowsTheSolutionWithoutPoints)
{
    // A computer opponent would buzz in time, and the timeout would not be reached.
    MakeSecondPlayerHuman();
    Start(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
    ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
    ASSERT_TRUE(RunUntil("BUZZ TIMEOUT", 31.0f));
    // As in the buzzer quizzes, the countdown covers the last 5 of the 30 seconds.
    EXPECT_NEAR(EnteredAt("BUZZ COUNTDOWN") - EnteredAt("SHOW PICTURES"), 25.0f, 2 * FRAME);
    EXPECT_NEAR(EnteredAt("BUZZ TIMEOUT") - EnteredAt("SHOW PICTURES"), 30.0f, 2 * FRAME);
    ASSERT_TRUE(RunUntil("HIGHLIGHT LOCATION", 10.0f));
    const float highlighted = m_time;
    ASSERT_TRUE(RunUntil("NEXT ROUND", 3.2f));
    EXPECT_NEAR(m_time - highlighted, 3.0f, 2 * FRAME);
    // Both sides stay marked from the countdown until the next pictures mark them again.
    for (std::int32_t side = 0; side < 2; ++side)
        EXPECT_EQ(Variable(*m_game->GetHudPlayer(side), "active"), "true") << side;
    EXPECT_EQ(m_game->GetPlayer(0)->GetPoints(), 0);
    EXPECT_EQ(m_game->GetPlayer(1)->GetPoints(), 0);
    EXPECT_EQ(Count("voice ID_TIMEOUT2 0"), 1u);
    EXPECT_EQ(Count("voice ID_GEN_SOLUTION 0"), 1u);
}

TEST_F(FehlerbilderMiniGameTest, APictureWithoutPairOrFileStillLetsTheRoundGoOn)
{
    struct Case
    {
        const char* row;
        bool samePicture;
        const char* logged;
    };
    // A name without FEHLER has no partner, so the same picture stands on both sides. A pair whose
    // file does not exist still yields two different pictures, and an empty name yields one for
    // both; these two cases log the path they looked for.
    for (const Case& c : {Case{"MEDIUM;;Hafenblick;0;512;300\r\n", true, nullptr},
                          Case{"MEDIUM;;FehltFEHLER99;0;512;300\r\n", false, "FehltFEHLER99.png' does not exist"},
                          Case{"MEDIUM;;;0;512;300\r\n", true, "Images/.png' does not exist"}})
    {
        SCOPED_TRACE(c.row);
        // Created anew in each pass, so a message from an earlier row cannot satisfy the check.
        CapturedLog log;
        Start(FehlerbilderMiniGame::NAME, std::string(c.row));
        ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
        ASSERT_NE(m_game->GetPicture(0), nullptr);
        EXPECT_EQ(m_game->GetPicture(0) == m_game->GetPicture(1), c.samePicture);
        // The game does not use the table's numbers as they are: 512;300 in the row becomes (240,
        // 140) for the mark.
        EXPECT_EQ(m_game->GetSolution(), Vector2i(240, 140));
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(FehlerbilderMiniGameTest, TheComputersNumbersAreThoseOfTheRoundsPictureDifficulty)
{
    // With two humans who do nothing each round ends without points, so the game lasts for all
    // three.
    MakeSecondPlayerHuman();
    Load(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
    // Gives each of the nine combinations its own number, for example 21 for picture difficulty 2
    // and computer difficulty 1, so a mixed-up index shows. It has to happen between Load, which
    // creates the settings, and Begin.
    for (std::int32_t picture = 0; picture < 3; ++picture)
        for (std::int32_t ai = 0; ai < 3; ++ai)
            Settings().At(FehlerbilderMiniGameInfo::HIT_RATE, ai, picture) = 10 * picture + ai;
    Begin();
    std::vector<std::int32_t> seen;
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(RunUntil("WAIT FOR PICTURES", 60.0f));
        const std::int32_t picture = m_game->GetPictureDifficulty();
        seen.push_back(picture);
        for (std::int32_t ai = 0; ai < 3; ++ai)
            EXPECT_EQ(m_game->GetAi().GetDifficultySettings(ai).hitChance, 10 * picture + ai);
        // Edited while the round runs, the number counts at the next scene update.
        Settings().At(FehlerbilderMiniGameInfo::HIT_RATE, 1, picture) = 77;
        // Called directly, so the new number must arrive through the scene update itself without a
        // whole frame passing.
        m_game->UpdateScene();
        EXPECT_EQ(m_game->GetAi().GetDifficultySettings(1).hitChance, 77);
        // Put back so that the table again follows the 10 x picture + ai rule that every round is
        // checked against.
        Settings().At(FehlerbilderMiniGameInfo::HIT_RATE, 1, picture) = 10 * picture + 1;
        // Leaves the waiting state, so that the wait at the top of the loop is for the next round
        // and not this one.
        ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
    }
    // The order in which the rows come up is not fixed by the test, so the difficulties are sorted
    // before they are compared.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2})) << "EASY, easy (medium) and HARD";
}

// Loaded under a name whose settings are of no known kind, the game plays on its defaults and says so:
// the computer takes the defaults' numbers, not whatever its parameter sets held before.
TEST_F(FehlerbilderMiniGameTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    // The steps are done by hand because the game must be loaded under a different name from the
    // one it was created with.
    Manager().SetCurrentName(FehlerbilderMiniGame::NAME);
    m_quizSave.records[FehlerbilderMiniGame::NAME] = {QUESTION_SEED, 0, false};
    m_game.reset(dynamic_cast<FehlerbilderMiniGame*>(Create(FehlerbilderMiniGame::NAME).release()));
    ASSERT_NE(m_game, nullptr);
    // Zeroed before loading, so a number left untouched would differ from the default and be
    // noticed.
    for (std::int32_t ai = 0; ai < 3; ++ai)
        m_game->GetAi().GetDifficultySettings(ai).hitChance = 0;
    // Must exist before the load, which is when the message is written.
    CapturedLog log;
    LoadAndInitialize(*m_game, "PlainMiniGame", WriteFolder(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows)));
    EXPECT_TRUE(log.Contains("FehlerbilderMiniGame: no spot-the-difference settings; playing on the defaults"));
    Begin();
    ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
    const FehlerbilderMiniGameInfo defaults;
    // The defaults depend on the picture as well, so the comparison uses the difficulty of the
    // round being played.
    for (std::int32_t ai = 0; ai < 3; ++ai)
        EXPECT_EQ(m_game->GetAi().GetDifficultySettings(ai).hitChance,
                  defaults.At(FehlerbilderMiniGameInfo::HIT_RATE, ai, m_game->GetPictureDifficulty()));
}

TEST_F(FehlerbilderMiniGameTest, TheComputerMarksAtItsHitRate)
{
    struct Case
    {
        std::int32_t hitRate;
        std::int32_t first;
        std::int32_t second;
    };
    // A computer that misses gives player one the point (1:0), and one that hits scores itself
    // (0:1). At 0 and 100 the outcome does not depend on the draw.
    for (const Case& c : {Case{0, 1, 0}, Case{100, 0, 1}})
    {
        SCOPED_TRACE(c.hitRate);
        Load(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
        // All nine numbers are set, so it does not matter which picture comes first or how strong
        // the computer is.
        for (std::int32_t picture = 0; picture < 3; ++picture)
            for (std::int32_t ai = 0; ai < 3; ++ai)
                Settings().At(FehlerbilderMiniGameInfo::HIT_RATE, ai, picture) = c.hitRate;
        Begin();
        // Player one does not press anything, so the computer is the one to buzz.
        ASSERT_TRUE(RunUntil("AWAIT PLACEMENT", 30.0f));
        EXPECT_EQ(m_game->GetActivePlayer(), m_game->GetPlayer(1));
        ASSERT_TRUE(RunUntil("CIRCLE PLACED", 4.1f));
        // The computer takes at least one second to place its mark; the frame is allowed for
        // rounding to whole steps.
        EXPECT_GE(EnteredAt("CIRCLE PLACED") - EnteredAt("AWAIT PLACEMENT"), 1.0f - FRAME);
        // The computer's mark also has to appear on the widget, so that players see the point that
        // is judged.
        EXPECT_EQ(m_game->GetMark(), m_game->GetPicturesHud()->GetPlayerCoordinates());
        ASSERT_TRUE(RunUntil(c.hitRate == 0 ? "LOCATION WRONG" : "LOCATION CORRECT", 1.1f));
        EXPECT_EQ(m_game->GetPlayer(0)->GetPoints(), c.first);
        EXPECT_EQ(m_game->GetPlayer(1)->GetPoints(), c.second);
        EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 0) << "the computer's marks are not counted";
        m_game->Exit();
        m_game.reset();
    }
}

TEST_F(FehlerbilderMiniGameTest, ATryoutEndsAfterThreeRoundsAndAGameAtSixPoints)
{
    MakeSecondPlayerHuman();
    Start(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows), true);
    // Three rounds of up to a minute each. Nobody buzzes, so no points arise and the number of
    // rounds is what ends the tryout.
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 3 * 60.0f));
    EXPECT_EQ(m_game->GetRoundsStarted(), 3);
    EXPECT_EQ(FlashFile::FindSubstitution(String("texture1")), nullptr);
    m_game->Exit();
    m_game.reset();

    Start(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
    // One short of the six that win. A mark exactly on the difference adds the last point, and the
    // game must end in its first round.
    m_game->GetPlayer(0)->SetPoints(5);
    ASSERT_TRUE(RunUntil("SHOW PICTURES", 15.0f));
    Buzz(0);
    ASSERT_TRUE(RunUntil("AWAIT PLACEMENT", 1.0f));
    MarkAndConfirm(m_game->GetSolution());
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 15.0f));
    EXPECT_EQ(m_game->GetPlayer(0)->GetPoints(), 6);
    EXPECT_EQ(m_game->GetRoundsStarted(), 1);
}

TEST_F(FehlerbilderMiniGameTest, AClearLeadIsSixToNothing)
{
    Load(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        bool clear;
    };
    // The lead is judged from player one's side: 0:6 is not a clear lead, although 6:0 is. One
    // point for the opponent is enough to lose it.
    for (const Case& c : {Case{6, 0, true}, Case{7, 0, true}, Case{6, 1, false}, Case{5, 0, false}, Case{0, 6, false}})
    {
        m_game->GetPlayer(0)->SetPoints(c.first);
        m_game->GetPlayer(1)->SetPoints(c.second);
        EXPECT_EQ(m_game->IsClearLead(), c.clear) << c.first << ":" << c.second;
    }
}

// Hotspot handling starts afresh when the tutorial closes: a point left over from before is not navigated.
TEST_F(FehlerbilderMiniGameTest, AfterTheTutorialOnlyTheWidgetsHotspotsAreNavigated)
{
    // Loading is enough here: the widget exists from then on, and closing the tutorial needs no
    // running round.
    Load(FehlerbilderMiniGame::NAME, std::string(kFehlerbilderThreeRows));
    ExpectOnlyTheWidgetsHotspotsAfterTheTutorial(*m_game, m_game->GetPicturesHud());
}
