// The map quiz over its sample folder: whose pin scores and what is said, the points rule around 4, the
// alternating first guess, pins moved by the directions and locked in through the map movie, the
// computer's pin and the reminder, the tryout, and tables and movies that report places off the map.
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGame.h"

#include "input/mappers/InputIds.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasOutcome.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"
#include "tests/minigames/quiz/common/QuizTestHelpers.h"
#include "tests/support/CapturedLog.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudWoLiegtWas.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Plays whole games through the quiz fixture: a test starts a game, runs it until a named state,
// places pins through the map movie as a player would, and then checks points, saved statistics
// and the transcript of voices and map results. Sides are numbered 0 and 1 throughout, and side 1
// is the computer unless the test makes it human.
class WoLiegtWasTest : public QuizGameFixture<WoLiegtWasMiniGame>
{
protected:

    // An unset questions argument and an empty string are different things: the last test passes
    // an empty string to get a table without rows.
    WoLiegtWasMiniGame& StartGame(bool humans, bool tryout = false, const std::optional<std::string>& questions = std::nullopt)
    {
        // The choice is made before Start, so the game already begins with two humans.
        if (humans)
            MakeSecondPlayerHuman();
        return Start(WoLiegtWasMiniGame::NAME, questions, tryout);
    }

    // The movie reports the side's pin where the test puts it, locked in.
    void LockIn(std::int32_t side, Vector2i pin)
    {
        HudWoLiegtWas& map = *m_game->GetMapHud();
        if (side == 0)
            map.SetPin1(pin.x, pin.y);
        else
            map.SetPin2(pin.x, pin.y);
        // The pin is set first because the lock-in takes it where it stands; the Step after it
        // lets the game act on the callback before the caller looks at the state.
        map.OnFlashCallback("OnAnswerLockedIn");
        Step();
    }

    // The index returned here also selects the pin, the points and the player whose input is sent,
    // so callers need not know who guesses first.
    std::int32_t ActiveSide() const { return m_game->IsFirstPlayer(m_game->GetActivePlayer()) ? 0 : 1; }

    // Two humans place their pins at these offsets from the target, each after waiting the seconds;
    // then the result is shown.
    void PlayRound(Vector2i first, Vector2i second, float wait = 0.0f)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run and may report follow-up failures.
        ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
        for (const char* state : {"AWAITING FIRST GUESS", "AWAITING SECOND GUESS"})
        {
            ASSERT_EQ(State(), state);
            // With the default wait of 0 no extra frame is stepped. Other waits are rounded up to
            // whole frames, which is why times are compared with a tolerance.
            for (float waited = 0.0f; waited < wait; waited += FRAME)
                Step();
            // The side is asked anew for each turn because the first guess alternates. The offsets
            // belong to the sides, not to the order of guessing: first is player one's even when
            // player one guesses second.
            const std::int32_t side = ActiveSide();
            LockIn(side, m_game->GetTarget() + (side == 0 ? first : second));
        }
        ASSERT_TRUE(RunUntil("HIGHLIGHT CORRECT LOCATION", 20.0f));
    }

    // Pass a value from Mark() as from to read only what was written since then; the default reads
    // the transcript from its start.
    std::vector<std::string> Lines(const std::string& text, std::size_t from = 0) const { return m_transcript.Lines(text, from); }
    std::size_t Mark() const { return m_transcript.Mark(); }
    std::int32_t Points(std::int32_t player) const { return m_game->GetPlayer(player)->GetPoints(); }

    QuizTranscriptLines m_transcript;
};
} // namespace

// Checks the choice of voice, speaker and crowd as a plain function of the two distances and two
// flags, without loading a game.
TEST(WoLiegtWasOutcomeTest, TheNearerPinIsPraisedAndAHumansLossToTheHostDisappoints)
{
    using Crowd = WoLiegtWasOutcome::Crowd;
    // The computer flag says that the second player is the host; sea says that the first player's
    // pin lies in the sea.
    struct Case
    {
        const char* what;
        std::int32_t firstKm;
        std::int32_t secondKm;
        bool computer;
        bool sea;
        VoiceOverId voice;
        std::int32_t speaker;
        Crowd crowd;
    };
    // The 1000 km limit is exclusive: a host at 1000 km still gives ID_PLCLOSER, one at 1010 km
    // gives ID_WRONGT spoken by player 1. The sea flag changes the voice only when the host wins;
    // in a tie or between humans it has no effect.
    const std::vector<Case> cases = {
        {"tie", 50, 50, true, false, VoiceOverId::ID_TIE, 0, Crowd::Sigh},
        {"tie of humans in the sea", 0, 0, false, true, VoiceOverId::ID_TIE, 0, Crowd::Sigh},
        {"human beats host at 1000 km", 10, 1000, true, false, VoiceOverId::ID_PLCLOSER, 0, Crowd::Clap},
        {"human beats host beyond 1000 km", 10, 1010, true, false, VoiceOverId::ID_WRONGT, 1, Crowd::Clap},
        {"player one beats player two far off", 10, 2000, false, false, VoiceOverId::ID_PLCLOSER, 0, Crowd::Clap},
        {"host beats a pin in the sea", 300, 200, true, true, VoiceOverId::ID_PINSEA, 0, Crowd::Disappointed},
        {"host beats a pin on land", 300, 200, true, false, VoiceOverId::ID_TCLOSER, 1, Crowd::Disappointed},
        {"player two beats player one in the sea", 300, 200, false, true, VoiceOverId::ID_PLCLOSER, 1, Crowd::Clap},
    };
    for (const Case& c : cases)
    {
        const WoLiegtWasOutcome outcome = ChooseWoLiegtWasOutcome(c.firstKm, c.secondKm, c.computer, c.sea);
        EXPECT_EQ(outcome.voice, c.voice) << c.what;
        EXPECT_EQ(outcome.speaker, c.speaker) << c.what;
        EXPECT_EQ(outcome.crowd, c.crowd) << c.what;
    }
}

TEST_F(WoLiegtWasTest, TheNearerPinScoresAndPassingFourTakesFourFromBoth)
{
    // The game is loaded but not started, so AwardRoundPoints can be called directly on any score
    // without playing up to it.
    Load(WoLiegtWasMiniGame::NAME);
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        std::int32_t firstKm;
        std::int32_t secondKm;
        std::int32_t firstAfter;
        std::int32_t secondAfter;
        std::int32_t wrong;
        bool over;
    };
    // The nearer pin gains one point and a tie gives one to both. From 4:4 a nearer first pin
    // makes 5:4, and taking four from both leaves 1:0. The game is over when a side has 4 and the
    // other fewer, so 3:4 becoming 4:4 goes on. A tie counts as a wrong answer for player one too.
    const std::vector<Case> cases = {
        {0, 0, 10, 20, 1, 0, 0, false}, {0, 0, 20, 10, 0, 1, 1, false}, {0, 0, 30, 30, 1, 1, 1, false},
        {3, 3, 10, 20, 4, 3, 0, true},  {3, 4, 10, 20, 4, 4, 0, false}, {4, 4, 10, 20, 1, 0, 0, false},
        {4, 4, 20, 10, 0, 1, 1, false}, {4, 4, 40, 40, 1, 1, 1, false}, {2, 3, 50, 10, 2, 4, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + ":" + std::to_string(c.second) + " " + std::to_string(c.firstKm) + " vs " +
                     std::to_string(c.secondKm));
        // The statistic adds up over rounds, so it is emptied to let each row expect the count of
        // its own round alone.
        m_quizSave.ints.clear();
        m_game->GetPlayer(0)->SetPoints(c.first);
        m_game->GetPlayer(1)->SetPoints(c.second);
        m_game->AwardRoundPoints(c.firstKm, c.secondKm);
        EXPECT_EQ(Points(0), c.firstAfter);
        EXPECT_EQ(Points(1), c.secondAfter);
        EXPECT_EQ(m_quizSave.ints["wrongAnswers"], c.wrong);
        EXPECT_EQ(m_game->IsGameOver(), c.over);
        // Starting from -1, which is no possible score, makes a value missing from the display
        // fail the comparison.
        std::int32_t shown = -1;
        m_game->GetHudPlayer(1)->GetInt("points", shown);
        EXPECT_EQ(shown, c.secondAfter);
    }
    struct Lead
    {
        std::int32_t first;
        std::int32_t second;
        bool clear;
    };
    // A clear lead needs four points against none and holds only for the first player: 0:4 is not
    // one, and neither is 4:1 or 3:0.
    for (const Lead& l : {Lead{4, 0, true}, Lead{4, 1, false}, Lead{0, 4, false}, Lead{3, 0, false}})
    {
        m_game->GetPlayer(0)->SetPoints(l.first);
        m_game->GetPlayer(1)->SetPoints(l.second);
        EXPECT_EQ(m_game->IsClearLead(), l.clear) << l.first << ":" << l.second;
    }
    // A first player run by the computer loses a round to the statistic as well.
    m_quizSave.ints.clear();
    m_game->GetPlayer(0)->SetPoints(0);
    m_game->GetPlayer(1)->SetPoints(0);
    m_game->GetPlayer(0)->SetHuman(false);
    m_game->AwardRoundPoints(20, 10);
    m_game->GetPlayer(0)->SetHuman(true);
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 1);
}

TEST_F(WoLiegtWasTest, RoundsOfTwoHumansScoreTheNearerPinWithTheFirstGuessAlternating)
{
    StartGame(true);
    ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
    // Who begins is read from the game rather than assumed; the later rounds are checked against
    // this side.
    const std::int32_t firstGuesser = ActiveSide();
    // The offsets are 5 and 10 pixels long, shown as 50 and 100 km. Both players wait two seconds,
    // so a total that counted both would come to about 4 instead of 2.
    PlayRound({3, 4}, {6, -8}, 2.0f);
    EXPECT_EQ(Lines("map result").back(), "map result 50km 100km points 1:0");
    // The question and then the solution are shown as the movie shows them: the game gives no count of
    // characters to reveal, so the movie keeps its own (the whole text).
    std::int32_t characterCount = 0;
    ASSERT_TRUE(m_game->GetQuestionHud()->GetInt("characterCount", characterCount));
    EXPECT_EQ(characterCount, HudQuestion::WHOLE_TEXT);
    EXPECT_EQ(Lines("voice ID_PLCLOSER").back(), "voice ID_PLCLOSER 0");
    // Only player one's time to the pin counts.
    EXPECT_NEAR(m_quizSave.floats["totalSecondsFromBuzzingToAnswer"], 2.0f, 0.05f);

    ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
    EXPECT_EQ(ActiveSide(), 1 - firstGuesser);
    // Round one also wrote a map result and ID_PLCLOSER, so this round's lines are looked up from
    // here on.
    const std::size_t mark = Mark();
    // The offset (1, 1) is about 1.41 pixels long and counts as one whole pixel, hence 10 km
    // against 200.
    PlayRound({-20, 0}, {1, 1});
    EXPECT_EQ(Lines("map result", mark).back(), "map result 200km 10km points 1:1");
    EXPECT_EQ(Lines("voice ID_PLCLOSER", mark).back(), "voice ID_PLCLOSER 1");
    ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
    EXPECT_EQ(ActiveSide(), firstGuesser);
    PlayRound({0, 5}, {-3, -4});
    EXPECT_EQ(Lines("map result").back(), "map result 50km 50km points 2:2");
    EXPECT_EQ(Lines("voice ID_TIE").size(), 1u);
    // Player one lost round two and tied round three; both count, while the win in round one does
    // not.
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 2);
    EXPECT_EQ(m_game->GetRoundsStarted(), 3);
}

TEST_F(WoLiegtWasTest, TheActivePinFollowsTheFirstHeldDirectionAndLocksInWhereItStands)
{
    StartGame(true);
    ASSERT_TRUE(RunUntil("SHOW MAP", 30.0f));
    // Nobody places a pin yet: a lock-in now is not taken.
    m_game->GetMapHud()->OnFlashCallback("OnAnswerLockedIn");
    ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
    // These frames would show an early lock-in that had been remembered and was applied once the
    // guess began.
    for (int frame = 0; frame < 10; ++frame)
        Step();
    ASSERT_EQ(State(), "AWAITING FIRST GUESS");

    const std::int32_t side = ActiveSide();
    HudWoLiegtWas& map = *m_game->GetMapHud();
    side == 0 ? map.SetPin1(100, 100) : map.SetPin2(100, 100);
    // The binding depends on the order of the action table, which is also the order of precedence:
    // up, down, left, right.
    const auto [up, down, left, right] = kWoLiegtWasPinActions;
    // Left wins over right for five frames, taking x from 100 to 95; then up wins over right and
    // down for three, taking y from 100 to 97. The last frame holds a direction for the player
    // whose turn it is not, and must leave the pin alone.
    for (int frame = 0; frame < 5; ++frame)
        Step({{right, side}, {left, side}});
    for (int frame = 0; frame < 3; ++frame)
        Step({{up, side}, {right, side}, {down, side}});
    Step({{down, 1 - side}});
    const Vector2i moved = side == 0 ? map.GetPin1() : map.GetPin2();
    EXPECT_EQ(moved, (Vector2i{95, 97}));
    map.OnFlashCallback("OnAnswerLockedIn");
    Step();
    EXPECT_EQ(State(), "AWAITING SECOND GUESS");
    EXPECT_EQ(m_game->GetPin(side), moved);
}

TEST_F(WoLiegtWasTest, AHeldPadDirectionOrKeyMovesThePinEveryUpdate)
{
    StartGame(true);
    ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
    const std::int32_t side = ActiveSide();
    HudWoLiegtWas& map = *m_game->GetMapHud();
    // Four frames of the pad's left give x 96 and two frames of up give y 98. The result is the
    // same whichever side is active.
    side == 0 ? map.SetPin1(100, 100) : map.SetPin2(100, 100);
    // No press in these frames: only the held pad button, then a held key (the script answers every key
    // as down, so up wins).
    for (int frame = 0; frame < 4; ++frame)
        Step({{InputIds::PAD_BUTTON_HELD + InputIds::PAD_LEFT, 0}});
    for (int frame = 0; frame < 2; ++frame)
        Step({{InputIds::KEY_DOWN, 0}});
    EXPECT_EQ(side == 0 ? map.GetPin1() : map.GetPin2(), (Vector2i{96, 98}));
}

TEST_F(WoLiegtWasTest, TheHostPinsOneToFourSecondsIntoItsTurnAndAWaitingHumanIsRemindedEvery30s)
{
    StartGame(false);
    for (const char* state : {"AWAITING FIRST GUESS", "AWAITING SECOND GUESS"})
    {
        ASSERT_TRUE(RunUntil(state, 30.0f));
        // Either side may have the first guess, so both kinds of turn are handled inside the loop.
        if (m_game->GetActivePlayer()->IsComputer())
        {
            const float began = m_time;
            // The limit of five seconds makes a host that never pins fail the test instead of
            // hanging it.
            for (float waited = 0.0f; waited < 5.0f && State() == state; waited += FRAME)
                Step();
            EXPECT_NE(State(), state);
            EXPECT_GE(m_time - began, 1.0f);
            // Time only advances in whole frames, so the latest pin may be noticed up to two
            // frames after the fourth second.
            EXPECT_LE(m_time - began, 4.0f + 2 * FRAME);
            std::int32_t shownX = -1;
            m_game->GetMapHud()->GetInt("pin2X", shownX);
            EXPECT_EQ(shownX, m_game->GetPin(1).x);
            // The host's distance is turned into pixels at 8.48512 km each but reported at 10 km
            // per pixel. The band's 200 km are about 23.6 pixels, which rounding can shorten to
            // 22, shown as 220; 800 km are about 94.3, which stays below 96.
            const std::int32_t km = m_game->DistanceKm(m_game->GetPin(1));
            EXPECT_GE(km, 220) << "an easy host is at least 200 km off";
            EXPECT_LE(km, 960);
        }
        else
        {
            const std::size_t mark = Mark();
            // In 65 seconds the reminder falls due after 30 and after 60, so exactly two are
            // expected.
            for (float waited = 0.0f; waited < 65.0f; waited += FRAME)
                Step();
            EXPECT_EQ(Lines("voice ID_QUESTION", mark), (std::vector<std::string>{"voice ID_QUESTION 0", "voice ID_QUESTION 0"}));
            // A pin right on the target is 0 km off, so the human beats the host wherever the host
            // has pinned.
            LockIn(0, m_game->GetTarget());
        }
    }
    ASSERT_TRUE(RunUntil("HIGHLIGHT CORRECT LOCATION", 20.0f));
    EXPECT_EQ(Points(0), 1);
    EXPECT_EQ(Points(1), 0);
    EXPECT_EQ(Lines("voice ID_PLCLOSER").back(), "voice ID_PLCLOSER 0");
}

TEST_F(WoLiegtWasTest, ATryoutEndsAfterOneRound)
{
    StartGame(true, true);
    // One round leaves the score at 1:0, far from four points, so it is the tryout that ends the
    // game.
    PlayRound({0, 0}, {1, 0});
    ASSERT_TRUE(RunUntil("FINAL WIDESHOT", 20.0f));
    EXPECT_EQ(m_game->GetRoundsStarted(), 1);
}

TEST_F(WoLiegtWasTest, PlacesOffTheMapAreKeptOnItAndATableWithoutRowsEndsTheGame)
{
    // The row's place is (-50, 9999), which is brought to the nearest pixel of the map, (0, 419).
    StartGame(true, false, std::string("Wo?;;;;Nirgendwo;-50;9999;;\r\n"));
    ASSERT_TRUE(RunUntil("AWAITING FIRST GUESS", 30.0f));
    EXPECT_EQ(m_game->GetTarget(), (Vector2i{0, 419}));
    const std::int32_t side = ActiveSide();
    // The same holds for a pin reported by the movie: x 5000 becomes 799 and y -3 becomes 0.
    LockIn(side, {5000, -3});
    EXPECT_EQ(m_game->GetPin(side), (Vector2i{799, 0}));

    CapturedLog log;
    // The running game is left and destroyed before the fixture starts another one in its place.
    m_game->Exit();
    m_game.reset();
    StartGame(true, false, std::string());
    // The end is reached by the start itself, without a further step and without a round being
    // played.
    EXPECT_EQ(State(), "FINAL WIDESHOT");
    EXPECT_EQ(Points(0) + Points(1), 0);
    EXPECT_TRUE(log.Contains("holds no question"));
}
