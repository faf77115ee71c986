// The spaghetti duel played headless on its sample data: a human grab after the signal, fouls (alone, both,
// the computer's), two humans pressing in one frame, nobody pressing, the grab poses, the pieces in the
// hand, a launched piece's flight, and that a grab never fast-forwards the duel.
#include "minigames/action/spaghetti/SpaghettiMiniGame.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/core/Timer.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"
#include "models/gr2/AnimationData.h"
#include "models/sampling/AnimationControl.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/scene/particles/ScriptedRandom.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr const char* kSpaghettiData = "[PP]/Common/MiniGames/SpaghettiMiniGame";

// Brings a game up to the ready-up phase with Start, then lets a test edit settings and step
// frames until a named state or condition comes. The edits are made before the waiting state of
// the round they are meant for.
class SpaghettiGameTest : public SampleGameFixture
{
protected:
    using Game = SpaghettiMiniGame;

    std::unique_ptr<Game> Start(std::uint32_t seed, std::int32_t difficulty)
    {
        // A unique_ptr cannot be cast down directly, so the raw pointer is released, cast and
        // owned again under the derived type.
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        {
            // Inline mode lasts to the end of this block, so loading and initializing both run
            // under it and the state can be checked right afterwards without waiting.
            const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
            game->LoadDataAsync(new MiniGame::LoadDataRequest{String(Game::NAME), String(kSpaghettiData), 1});
            game->Initialize(nullptr);
        }
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        game->SetDifficulty(difficulty);
        // Seeding after the load and just before play makes the draws of the duel the same in each
        // run, whatever was drawn earlier.
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }

    // Without a current state the name is empty, so a comparison with a state name is simply
    // false.
    static std::string StateOf(const MiniGame& game)
    {
        const State* state = game.GetCurrentState();
        return state != nullptr ? state->GetName().GetCString() : std::string();
    }

    // Checks the condition before each update and once more after the last, so a condition that
    // already holds costs no frame. With frames of 1/16 s, one second allows 16 updates and 17
    // checks. A condition with side effects runs once per check.
    static bool RunUntil(Game& game, float seconds, const std::function<bool()>& done)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (done())
                return true;
            game.Update(FRAME);
        }
        return done();
    }

    static bool Waiting(const Game& game) { return StateOf(game) == "WAIT FOR BUTTON PRESS"; }

    static std::int32_t Points(const Game& game, std::int32_t player) { return game.GetPlayer(player)->GetPoints(); }

    // The clip a player's character plays, and how far into it.
    struct Playing
    {
        std::string clip;
        float clock = 0.0f;
    };

    // A character that plays nothing yields an empty clip name and a clock of 0.
    static Playing PlayingOn(const Game& game, std::int32_t player)
    {
        const AnimationControl* control = game.GetPlayer(player)->GetCharacter()->GetCurrentControl();
        if (control == nullptr)
            return {};
        return {control->GetAnimation().GetName(), control->GetClampedLocalClock()};
    }
};
} // namespace

TEST_F(SpaghettiGameTest, AHumanGrabAfterTheSignalTakesThePointAndHoldsThePieces)
{
    std::unique_ptr<Game> game = Start(5, 2);
    // Start has already led to one computation of the grab poses; the later checks count from
    // here.
    EXPECT_EQ(game->GetGrabPoseComputations(), 1);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return Waiting(*game); })) << StateOf(*game);
    // Difficulty 2 has a foul chance of 0 and a reaction window of 0.15 to 0.25 s, so the planned
    // press must lie that far behind the signal. The 1e-4 allows for float rounding.
    EXPECT_GE(game->GetComputerPressTime(), game->GetSignalTimer()->GetDuration() + 0.15f - 1e-4f) << "Hard never fouls";
    EXPECT_LE(game->GetComputerPressTime(), game->GetSignalTimer()->GetDuration() + 0.25f + 1e-4f);
    // Eleven seconds outlast the longest signal time of 10 s.
    ASSERT_TRUE(RunUntil(*game, 11.0f, [&] { return !game->IsBeforeSignal(); }));
    // The computer waits at least 0.15 s after the signal, longer than two frames of 1/16 s, so a
    // press in the very next frame comes first.
    Frame(*game, Game::ACTION_GRAB);
    EXPECT_EQ(game->GetFirstPresser(), 0);
    EXPECT_FALSE(game->IsFastForward()) << "a grab is no skip";
    ASSERT_TRUE(RunUntil(*game, 1.0f, [&] { return game->HasReached(); }));
    // The clip is slowed so that the hand arrives after the desired 0.2 s: a grab moment at 0.136
    // s gives a speed of 0.68.
    EXPECT_FLOAT_EQ(game->GetFirstSpeed(), game->GetGrabTime(game->GetFirstVariant()) / 0.2f);
    // Arrival is noticed only at a frame's end, hence up to one frame of overshoot.
    EXPECT_NEAR(game->GetElapsed(), 0.2f, FRAME + 1e-4f);
    // With player 0 first, pieces 0 and 1 are his whether the computer stays out, grabs as well or
    // comes too late. Piece 2 depends on the computer's press and is therefore not checked.
    EXPECT_EQ(game->GetPiece(1).holder, 0);
    EXPECT_EQ(game->GetPiece(0).holder, 0);
    // The held piece moves with the hand through the animations that follow.
    const Vector3 held = game->GetPieceWorld(1).GetTranslation();
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return StateOf(*game) == "PLAYER REACTION"; })) << StateOf(*game);
    EXPECT_FALSE(game->IsFastForward());
    EXPECT_EQ(Points(*game, 0), 1);
    EXPECT_EQ(Points(*game, 1), 0);
    // The condition never holds, so this just plays half a second.
    RunUntil(*game, 0.5f, [] { return false; });
    EXPECT_NE(game->GetPieceWorld(1).GetTranslation(), held);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return Waiting(*game); })) << StateOf(*game);
    // Rounds count from 0, so the second wait for a press belongs to round 1.
    EXPECT_EQ(game->GetRound(), 1);
    EXPECT_EQ(game->GetPiece(1).mode, SpaghettiPiece::LYING) << "the strand lies again";
    EXPECT_EQ(game->GetGrabPoseComputations(), 1);
    // A new scene update recomputes the poses only after a grab time was edited.
    game->UpdateScene();
    EXPECT_EQ(game->GetGrabPoseComputations(), 1);
    game->GetSettings()->grabTimesChanged = true;
    game->UpdateScene();
    EXPECT_EQ(game->GetGrabPoseComputations(), 2);
    EXPECT_FALSE(game->GetSettings()->grabTimesChanged);
    EXPECT_NE(game->GetGrabPose(0, 0).GetTranslation(), Vector3()) << "the hand's place at the grab moment";
}

TEST_F(SpaghettiGameTest, FoulsGiveThePointToTheOtherSideUnlessBothFouled)
{
    struct Case
    {
        const char* name;
        // A chance of 0 or 100 percent makes the computer's choice independent of the random draw.
        std::int32_t computerFoulChance;
        std::int32_t humanPoints, computerPoints;
        // A value of -1 means that nobody pressed second.
        std::int32_t secondPresser;
        std::int32_t broken;
        SpaghettiOutcome outcome;
        // The clips the human's and the computer's characters react with.
        const char* humanReaction;
        const char* computerReaction;
    };
    // Both fouling breaks the strand: the computer's press comes a frame (1/16 s) after the human's, past
    // the time in which both grab, and the two characters react to that outcome as after any press.
    for (const Case& c : {Case{"human fouls alone", 0, 0, 1, -1, 0, SpaghettiOutcome::FirstAlone, "grabSpaghetti_v", "successV2"},
                          Case{"both foul", 100, 0, 0, 1, 1, SpaghettiOutcome::SecondTooLate, "success", "defeat"}})
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Game> game = Start(7, 0);
        game->GetSettings()->aiChanceOfFoul[0] = c.computerFoulChance;
        // With the signal at least 5 s away, a press in the first waiting frame is certainly a
        // foul.
        game->GetSettings()->minSignalTime = 5.0f;
        ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return Waiting(*game); }));
        Frame(*game, Game::ACTION_GRAB);
        EXPECT_TRUE(game->IsBeforeSignal());
        ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return StateOf(*game) == "PLAYER REACTION"; })) << StateOf(*game);
        EXPECT_EQ(game->GetSecondPresser(), c.secondPresser);
        EXPECT_EQ(Points(*game, 0), c.humanPoints);
        EXPECT_EQ(Points(*game, 1), c.computerPoints);
        EXPECT_EQ(m_save.GetStatisticInt(Game::STATISTIC_BROKEN), c.broken);
        EXPECT_EQ(game->GetOutcome(), c.outcome);
        // The human's clip is compared by its beginning, because the grab clip's name ends in a
        // variant number that is drawn at random.
        EXPECT_EQ(PlayingOn(*game, 0).clip.rfind(c.humanReaction, 0), 0u) << PlayingOn(*game, 0).clip;
        EXPECT_EQ(PlayingOn(*game, 1).clip, c.computerReaction);
        // Both cases share the fixture's save, so its statistics are emptied for the next count,
        // after the game that uses them is gone.
        game.reset();
        m_save.ints.clear();
    }
}

TEST_F(SpaghettiGameTest, AComputerFoulScoresForTheHumanAndNobodyPressingScoresNone)
{
    std::unique_ptr<Game> game = Start(9, 0);
    game->GetSettings()->aiChanceOfFoul[0] = 100;
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return Waiting(*game); }));
    // No human input is given, so the reaction can only follow the computer's own press.
    ASSERT_TRUE(RunUntil(*game, 12.0f, [&] { return StateOf(*game) == "PLAYER REACTION"; })) << StateOf(*game);
    EXPECT_EQ(game->GetFirstPresser(), 1);
    EXPECT_TRUE(game->IsBeforeSignal());
    EXPECT_EQ(Points(*game, 0), 1);
    EXPECT_EQ(Points(*game, 1), 0);

    // Next round the computer neither fouls nor reacts within the 10 s after the signal.
    game->GetSettings()->aiChanceOfFoul[0] = 0;
    // Equal limits close the reaction window to one value, so the press is planned 20 s after the
    // signal whatever is drawn.
    game->GetSettings()->aiMinReactionTime[0] = 20.0f;
    game->GetSettings()->aiMaxReactionTime[0] = 20.0f;
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return Waiting(*game); })) << StateOf(*game);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return !game->IsBeforeSignal(); }));
    float waited = 0.0f;
    ASSERT_TRUE(RunUntil(*game, 11.0f, [&] {
        // The condition runs once before each update, so this counts one frame more than was
        // played. Together with the signal being seen only at a frame's end, that explains the
        // tolerance of two frames.
        waited += FRAME;
        return StateOf(*game) == "NO PLAYER REACTION";
    }));
    EXPECT_NEAR(waited, 10.0f, 2.0f * FRAME);
    // The human's point is the one from the round before; this round adds none.
    EXPECT_EQ(Points(*game, 0), 1);
    EXPECT_EQ(Points(*game, 1), 0);
    ASSERT_TRUE(RunUntil(*game, 10.0f, [&] { return Waiting(*game); })) << StateOf(*game);
    // A round in which nobody pressed still counts as played.
    EXPECT_EQ(game->GetRound(), 2);
}

TEST_F(SpaghettiGameTest, TwoHumansPressingInOneFrameTieAndBreakTheStrand)
{
    // Set before Start, so the game is already created with two human players.
    m_second.SetComputer(false);
    std::unique_ptr<Game> game = Start(11, 1);
    // The last argument picks the player: the second human has to confirm too.
    Frame(*game, Player::ACTION_CONFIRM, 1);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return Waiting(*game); }));
    ASSERT_TRUE(RunUntil(*game, 11.0f, [&] { return !game->IsBeforeSignal(); }));
    // Both inputs are set before a single update, which two calls of Frame would spread over two
    // frames. Releasing them afterwards keeps the press from lasting into later frames.
    m_input->Set(Game::ACTION_GRAB, 0, 1.0f);
    m_input->Set(Game::ACTION_GRAB, 1, 1.0f);
    game->Update(FRAME);
    m_input->ReleaseAll();
    // Which of the two counts as first is left open; it only matters that a second presser exists.
    EXPECT_GE(game->GetSecondPresser(), 0);
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return StateOf(*game) == "PLAYER REACTION"; })) << StateOf(*game);
    EXPECT_EQ(game->GetOutcome(), SpaghettiOutcome::Tie);
    EXPECT_EQ(Points(*game, 0), 0);
    EXPECT_EQ(Points(*game, 1), 0);
    // A tie leaves no piece in a hand and launches all three.
    for (std::int32_t piece = 0; piece < 3; ++piece)
        EXPECT_EQ(game->GetPiece(piece).mode, SpaghettiPiece::FLYING);
    // The broken strand is expected in the statistic only when player 0 is the first presser.
    EXPECT_EQ(m_save.GetStatisticInt(Game::STATISTIC_BROKEN), game->GetFirstPresser() == 0 ? 1 : 0);
}

TEST_F(SpaghettiGameTest, AGrabStillOnItsWayWhenTheReactionComesIsNeitherCheeredNorMourned)
{
    std::unique_ptr<Game> game = Start(5, 2);
    // Two seconds to the grab outlast the 1.5 s reaction phase; the computer does not press in time.
    game->GetSettings()->desiredGrabTime = 2.0f;
    game->GetSettings()->aiMinReactionTime[2] = 20.0f;
    game->GetSettings()->aiMaxReactionTime[2] = 20.0f;
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return Waiting(*game); })) << StateOf(*game);
    ASSERT_TRUE(RunUntil(*game, 11.0f, [&] { return !game->IsBeforeSignal(); }));
    Frame(*game, Game::ACTION_GRAB);
    ASSERT_EQ(game->GetFirstPresser(), 0);
    // The press is handled in the next frame, which starts the grab in place of the waiting pose.
    ASSERT_TRUE(RunUntil(*game, 1.0f, [&] { return StateOf(*game) == "FIRST BUTTON PRESSED"; })) << StateOf(*game);
    // Taken once the press has been handled, so clip and clock belong to the grab and can be
    // compared with those in the reaction phase.
    const Playing grab = PlayingOn(*game, 0);
    ASSERT_EQ(grab.clip.rfind("grabSpaghetti_v", 0), 0u) << grab.clip;
    const Playing watching = PlayingOn(*game, 1);
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return StateOf(*game) == "PLAYER REACTION"; })) << StateOf(*game);
    EXPECT_EQ(game->GetOutcome(), SpaghettiOutcome::Undecided);
    const Playing grabbing = PlayingOn(*game, 0);
    EXPECT_EQ(grabbing.clip, grab.clip) << "the grab plays on";
    // A restarted clip would have its clock set back, so a clock further on shows the same grab
    // continuing.
    EXPECT_GT(grabbing.clock, grab.clock) << "and is not started again";
    EXPECT_EQ(PlayingOn(*game, 1).clip, watching.clip) << "no defeat yet";
    // The point goes to the first presser even though the outcome is still undecided.
    EXPECT_EQ(Points(*game, 0), 1);
}

TEST_F(SpaghettiGameTest, ALaunchedPieceRisesSpinsAndFalls)
{
    // The game launches its pieces with the engine-wide generator's signed draws: S1 = 1, S2 = -1, S3 = 0.5.
    std::unique_ptr<Game> created(dynamic_cast<Game*>(Create(Game::NAME).release()));
    ASSERT_NE(created, nullptr);
    Game& game = *created;
    // This is a copy to compare with later, while the flying piece below is a reference that
    // follows the steps.
    const SpaghettiPiece lying = game.GetPiece(1);
    const Vector3 start = game.GetPiece(2).position;
    ScriptedRandomScope random;
    // Unit draws u become signed ones as 2u - 1, so 1, 0 and 0.75 give 1, -1 and 0.5.
    random->Script({1.0f, 0.0f, 0.75f});
    game.LaunchPiece(2);
    const SpaghettiPiece& flying = game.GetPiece(2);
    EXPECT_EQ(flying.mode, SpaghettiPiece::FLYING);
    EXPECT_EQ(flying.velocity, Vector3(10.0f, 20.0f, -10.0f));
    EXPECT_EQ(flying.angularVelocity, Vector3(0.0f, 0.0f, 500.0f));
    // A launch uses exactly three draws.
    EXPECT_EQ(random->Remaining(), 0u);
    const float dt = 1.0f / 60.0f;
    // Sixty steps make one second. A downward pull of 60 takes the rise from 20 to -40, and since
    // each step changes the speed before the position, the fall is 60 * (1 + ... + 60) / 3600 =
    // 30.5 instead of 30.
    for (int step = 0; step < 60; ++step)
        game.FixedUpdate(dt);
    EXPECT_NEAR(flying.velocity.y, 20.0f - 60.0f, 1e-3f);
    EXPECT_NEAR(flying.rotation.z, 500.0f, 1e-2f);
    EXPECT_NEAR(flying.position.x, start.x + 10.0f, 1e-3f);
    // Rise 20 t - 60 t^2 / 2 in fixed steps: 20 - 30.5 after one second.
    EXPECT_NEAR(flying.position.y, start.y - 10.5f, 1e-2f);
    // Only the launched piece is moved by the steps; its neighbour stays exactly where it lay.
    EXPECT_EQ(game.GetPiece(1).position, lying.position);
    EXPECT_EQ(game.GetPiece(1).mode, SpaghettiPiece::LYING);
}
