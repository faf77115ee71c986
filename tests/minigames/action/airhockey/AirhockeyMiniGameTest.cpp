// The air-hockey match through the framework's frames: serves, the countdown, the clock, goals, fouls,
// decision rounds, the human buttons and the drawing.
#include "minigames/action/airhockey/AirhockeyMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Matrix4.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderQueue.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudTargetTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kAirhockeyFrame = 1.0f / 60.0f;

// Plays the match by calling Update one frame at a time. A test makes the game, takes it through
// the intro with Begin and then runs to a named state or through the whole match, reading scores
// from the players and voice-overs from the transcript.
class AirhockeyMiniGameTest : public MiniGameFixture
{
protected:
    // Prepare comes first, then content, then sounds. The test that brings its own settings has to
    // load the content again afterwards.
    std::unique_ptr<AirhockeyMiniGame> MakeAirhockey()
    {
        auto game = std::make_unique<AirhockeyMiniGame>();
        Prepare(*game);
        game->LoadContent();
        game->LoadSounds();
        return game;
    }

    static std::string StateOf(const AirhockeyMiniGame& game)
    {
        // Before the first state is entered this gives an empty string, which matches no state
        // name.
        return game.GetCurrentState() != nullptr ? game.GetCurrentState()->GetName().GetCString() : std::string();
    }

    // The voice-overs asked for since the last mark, as the run's transcript records them.
    std::vector<std::string> VoiceOvers() const
    {
        std::vector<std::string> names;
        const std::vector<std::string> lines = m_transcript.GetLines();
        for (std::size_t line = m_voiceMark; line < lines.size(); ++line)
        {
            // The marker " voice " is 7 characters long, so the name starts at at + 7 and runs to
            // the last space of the line: "a voice ID_GOAL x" gives "ID_GOAL".
            const std::size_t at = lines[line].find(" voice ");
            if (at != std::string::npos)
                names.push_back(lines[line].substr(at + 7, lines[line].rfind(' ') - at - 7));
        }
        return names;
    }
    // Remembers a position and does not clear the transcript, so lines from the intro or an
    // earlier pass are skipped by VoiceOvers.
    void MarkVoiceOvers() { m_voiceMark = m_transcript.GetLines().size(); }

    static std::int32_t Count(const std::vector<std::string>& list, const std::string& item)
    {
        return static_cast<std::int32_t>(std::count(list.begin(), list.end(), item));
    }

    // Frames until the state is entered (true) or the seconds have run out.
    static bool RunUntil(AirhockeyMiniGame& game, const std::string& state, float seconds)
    {
        // Looks at the state only after each update, so at least one frame runs. On success the
        // game stands at the end of the frame in which the state appeared, and a state entered and
        // left within one update goes unseen.
        for (float time = 0.0f; time < seconds; time += kAirhockeyFrame)
        {
            game.Update(kAirhockeyFrame);
            if (StateOf(game) == state)
                return true;
        }
        return false;
    }

    // The match to its end: one line per state entered (with the score, the clock's whole seconds and, at
    // each new puck, the serving side).
    // With newGames, it stops as the match starts for that many times.
    std::vector<std::string> PlayMatch(AirhockeyMiniGame& game, float seconds, std::int32_t newGames = 0)
    {
        std::int32_t started = 0;
        std::vector<std::string> transcript;
        std::string last;
        for (float time = 0.0f; time < seconds && !game.IsFinished(); time += kAirhockeyFrame)
        {
            game.Update(kAirhockeyFrame);
            const std::string state = StateOf(game);
            // One line per change of state, however many frames the state lasts.
            if (state == last)
                continue;
            last = state;
            char line[128];
            // Gives lines such as "NEW GAME 0:0 60 serve 0". Tests match on the start of a line
            // and on its last character, so the order of the parts must stay. The clock is rounded
            // up, so a second that has begun still counts in full.
            std::snprintf(line, sizeof line, "%s %d:%d %.0f serve %d", state.c_str(), m_first.GetPoints(), m_second.GetPoints(),
                          std::ceil(game.GetMatchClock()), game.GetActivePlayerIndex());
            transcript.push_back(line);
            // Only NEW GAME reaches the increment. The count is at least 1 when compared, so a
            // newGames of 0 never matches and the match runs on to its end or the time limit.
            if (state == "NEW GAME" && ++started == newGames)
                break;
        }
        return transcript;
    }

    TranscriptWriter m_transcript{""};
    // Index of the first transcript line that VoiceOvers reads.
    std::size_t m_voiceMark = 0;

    // Through the intro and player 1's ready-up into the match.
    void Begin(AirhockeyMiniGame& game)
    {
        game.Start();
        game.PrepareFirstFrame();
        game.StartIntro();
        // A frame without time, before any button is pressed.
        game.Update(0.0f);
        m_input->Set(MiniGame::ACTION_SKIP, 0, 1.0f);
        game.Update(kAirhockeyFrame);
        // Letting go for one frame separates the skip from the confirm that follows.
        m_input->ReleaseAll();
        game.Update(kAirhockeyFrame);
        // Readies player 0 alone. A test with a second human has to press confirm for player 1
        // itself.
        m_input->Set(Player::ACTION_CONFIRM, 0, 1.0f);
        game.Update(kAirhockeyFrame);
        m_input->ReleaseAll();
    }
};
} // namespace

TEST_F(AirhockeyMiniGameTest, AnIdlePlayerLosesAMatchThatRunsItsClock)
{
    // The driver's tests play whole matches twice for one seed; this one reads the match's course.
    g_randomGenerator->SetSeed(7);
    auto game = MakeAirhockey();
    Begin(*game);
    // The 400 seconds are a limit for a match that never ends; the loop stops as soon as the game
    // is finished.
    const std::vector<std::string> run = PlayMatch(*game, 400.0f);
    ASSERT_TRUE(game->IsFinished());
    EXPECT_EQ(run.back().substr(0, 9), "GAME OVER");
    const std::vector<std::string> voice = VoiceOvers();
    EXPECT_EQ(Count(voice, "ID_HALF"), 1);
    EXPECT_EQ(Count(voice, "ID_1TURN"), 1);
    EXPECT_EQ(Count(voice, "ID_TIMEOUT"), 1);
    EXPECT_GT(Count(voice, "ID_GOAL"), 0);
    // Play goes on after each goal and each foul, so the two counts together match the call to go
    // on.
    EXPECT_EQ(Count(voice, "ID_GOAL") + Count(voice, "ID_FOUL"), Count(voice, "ID_GOON"));
    EXPECT_GT(m_save.ints[AirhockeyMiniGame::STATISTIC_HITS], 0) << "the puck struck the idle mallet";
    EXPECT_FALSE(game->IsClearLead());
    // The idle side concedes every goal and then serves.
    EXPECT_EQ(m_first.GetPoints(), 0);
    EXPECT_EQ(m_second.GetPoints(), 5);
    for (std::size_t line = 1; line < run.size(); ++line)
    {
        if (run[line].starts_with("NEW PUCK") && run[line - 1].starts_with("END PUCK"))
        {
            EXPECT_EQ(run[line].back(), '0') << run[line];
        }
    }
    game->Exit();
}

TEST_F(AirhockeyMiniGameTest, TheCountdownShowsThreeTwoOneLosEveryPointEightSeconds)
{
    g_randomGenerator->SetSeed(3);
    auto game = MakeAirhockey();
    Begin(*game);
    ASSERT_TRUE(RunUntil(*game, "COUNTDOWN", 20.0f));
    std::vector<std::string> shown;
    // The "3" is already on show when the state is entered, so it is recorded at time 0 before the
    // loop; the loop adds the later values as they change.
    std::vector<float> entered = {0.0f};
    shown.push_back(Variable(*game->GetMessage(), "number"));
    float time = 0.0f;
    std::int32_t countdown = game->GetCountdownValue();
    // The limit of 10 seconds ends the loop if play never starts.
    while (StateOf(*game) != "PLAY" && time < 10.0f)
    {
        game->Update(kAirhockeyFrame);
        time += kAirhockeyFrame;
        if (game->GetCountdownValue() != countdown)
        {
            countdown = game->GetCountdownValue();
            entered.push_back(time);
            shown.push_back(Variable(*game->GetMessage(), "number"));
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"\"3\"", "\"2\"", "\"1\"", "\"Los!\""}));
    ASSERT_EQ(entered.size(), 4u);
    // A value can only change on a frame, so each interval may be off by up to a frame; 1.5 frames
    // leave room for rounding.
    for (std::size_t step = 1; step < entered.size(); ++step)
        EXPECT_NEAR(entered[step] - entered[step - 1], AirhockeyMiniGame::COUNTDOWN_STEP, 1.5f * kAirhockeyFrame);
    // "Los!" is held for a full step as well before play begins.
    EXPECT_NEAR(time - entered.back(), AirhockeyMiniGame::COUNTDOWN_STEP, 1.5f * kAirhockeyFrame);
    EXPECT_TRUE(game->AreMalletsActive());
    // The countdown takes nothing off the clock: play starts with the full two minutes.
    EXPECT_EQ(Variable(*game->GetTimeDisplay(), "targetTime"), "\"2:00\"");
}

TEST_F(AirhockeyMiniGameTest, TwoIdlePlayersTieOnFoulsIntoDecisionRoundsButNotInTheTryout)
{
    // Makes the second side a human who never moves, so neither side can score and the match has
    // to end in a tie.
    m_second.SetComputer(false);
    m_second.SetHuman(true);
    for (const bool tryout : {false, true})
    {
        SCOPED_TRACE(tryout);
        g_randomGenerator->SetSeed(11);
        // Both passes share one log and one transcript, so the counts of the first must not leak
        // into the second.
        m_log.Clear();
        MarkVoiceOvers();
        auto game = MakeAirhockey();
        game->SetTryout(tryout);
        Begin(*game);
        // The second human has to ready up too; Begin did so for player 0 only.
        m_input->Set(Player::ACTION_CONFIRM, 1, 1.0f);
        game->Update(kAirhockeyFrame);
        m_input->ReleaseAll();
        // Stops at the third NEW GAME: the match, the first decision round and the start of the
        // second. The tryout has a single match and runs to its end.
        const std::vector<std::string> run = PlayMatch(*game, tryout ? 200.0f : 600.0f, 3);
        const std::vector<std::string> voice = VoiceOvers();
        EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 0);
        EXPECT_EQ(Count(voice, "ID_1TURN"), tryout ? 1 : 2) << "a foul on a first puck makes the next serve go on";
        EXPECT_EQ(Count(voice, "ID_GOON"), Count(voice, "ID_FOUL")) << "each foul is served on";
        EXPECT_GT(Count(voice, "ID_FOUL"), 2);
        // The music starts at the first puck of each match only.
        const std::vector<std::string> messages = m_log.Messages();
        // The music cannot start in this fixture, and each attempt leaves this line in the log,
        // which makes the attempts countable. There are 2 for three NEW GAME entries because the
        // run stops before the third one's first puck.
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [](const std::string& line) { return line.starts_with("Unable to start music 'action'"); }),
                  tryout ? 1 : 2);
        if (tryout)
        {
            EXPECT_TRUE(game->IsFinished());
            EXPECT_EQ(Count(voice, "ID_HALF"), 0);
            EXPECT_EQ(Count(voice, "ID_GAMETIE"), 0);
            // A tryout lasts 60 seconds, against the two minutes of a full match.
            EXPECT_TRUE(run[1].starts_with("NEW GAME 0:0 60 ")) << run[1];
            continue;
        }
        // 0 : 0 after the first match and again after the first decision round, which starts a second.
        EXPECT_FALSE(game->IsFinished());
        EXPECT_TRUE(game->IsDecisionRound());
        EXPECT_EQ(Count(voice, "ID_GAMETIE"), 2);
        EXPECT_EQ(Count(voice, "ID_HALF"), 2);
        EXPECT_EQ(std::count_if(run.begin(), run.end(), [](const std::string& line) { return line.starts_with("NEW GAME"); }), 3);
    }
}

TEST_F(AirhockeyMiniGameTest, AnOwnGoalScoresForTheOtherSideAndNamesTheHitter)
{
    g_randomGenerator->SetSeed(5);
    auto game = MakeAirhockey();
    Begin(*game);
    ASSERT_TRUE(RunUntil(*game, "PLAY", 20.0f));
    // Drops what the intro and countdown logged, so that the exact list of voice-overs below holds
    // this goal alone.
    m_log.Clear();
    MarkVoiceOvers();
    // The first mallet drives the puck into its own goal.
    AirhockeyTable& table = game->GetTable();
    // The second mallet is parked in a corner, out of the way. The first stands 1.5 to the right
    // of the resting puck and moves left at 15, towards the goal at negative x, which is its own.
    table.GetBody(1).position = Vector2(15.0f, 10.0f);
    table.GetBody(0).position = Vector2(-3.0f, 0.0f);
    table.GetBody(0).velocity = Vector2(-15.0f, 0.0f);
    table.GetPuck().position = Vector2(-4.5f, 0.0f);
    table.GetPuck().velocity = Vector2(0.0f, 0.0f);
    ASSERT_TRUE(RunUntil(*game, "GOAL", 3.0f));
    // The goal side is the side that conceded. Here it is also the last hitter, which makes this
    // an own goal, and the point goes to the other player.
    EXPECT_EQ(table.GetGoalSide(), 0);
    EXPECT_EQ(table.GetLastHitter(), 0);
    EXPECT_EQ(m_second.GetPoints(), 1);
    EXPECT_EQ(m_first.GetPoints(), 0);
    EXPECT_FALSE(game->AreMalletsActive());
    // The puck grows and fades within half a second.
    ASSERT_TRUE(RunUntil(*game, "END PUCK", 0.6f));
    EXPECT_EQ(game->GetGoalProgress(), 1.0f);
    EXPECT_EQ(VoiceOvers(), std::vector<std::string>{"ID_OWNGOALP"});
    // Drawn at the table bed centre + (x, 0, y), the scored puck half as big again.
    const Vector3 bed = game->GetSettings().GetTableBedPosition();
    const Vector2 puck = table.GetPuck().position;
    const Matrix4 world = game->GetBodyWorld(AirhockeyTable::PUCK);
    EXPECT_EQ(world.GetTranslation(), bed + Vector3(puck.x, 0.0f, puck.y));
    // Elements (0, 0) and (2, 2) are the scales along x and z, the two directions of the table.
    // With the goal progress at 1 the puck has reached its full 1.5.
    EXPECT_EQ(world(0, 0), 1.5f);
    EXPECT_EQ(world(2, 2), 1.5f);
    const Vector2 mallet = table.GetBody(1).position;
    // The mallets use the same mapping from table to world but keep their size.
    EXPECT_EQ(game->GetBodyWorld(1).GetTranslation(), bed + Vector3(mallet.x, 0.0f, mallet.y));
    EXPECT_EQ(game->GetBodyWorld(1)(1, 1), 1.0f);
    EXPECT_EQ(Variable(*game->GetMessage(), "number"), "\"0 : 1\"");
    // The side that conceded serves next.
    EXPECT_EQ(game->GetActivePlayerIndex(), 0);
}

TEST_F(AirhockeyMiniGameTest, TheComputersOwnGoalNamesTheHost)
{
    g_randomGenerator->SetSeed(5);
    auto game = MakeAirhockey();
    Begin(*game);
    ASSERT_TRUE(RunUntil(*game, "PLAY", 20.0f));
    MarkVoiceOvers();
    AirhockeyTable& table = game->GetTable();
    // The mirror image of the test before: the computer's mallet starts at 3 and drives the puck
    // at 4.5 to the right, into the goal at positive x.
    table.GetBody(1).position = Vector2(3.0f, 0.0f);
    table.GetBody(1).velocity = Vector2(15.0f, 0.0f);
    table.GetPuck().position = Vector2(4.5f, 0.0f);
    table.GetPuck().velocity = Vector2(0.0f, 0.0f);
    // Runs through the goal and its effect in one go, hence the longer limit.
    ASSERT_TRUE(RunUntil(*game, "END PUCK", 4.0f));
    EXPECT_EQ(table.GetGoalSide(), 1);
    EXPECT_EQ(table.GetLastHitter(), 1);
    EXPECT_EQ(m_first.GetPoints(), 1);
    // A different line from the "ID_OWNGOALP" that a human's own goal gets.
    EXPECT_EQ(VoiceOvers(), std::vector<std::string>{"ID_OWNGOALT"});
    EXPECT_EQ(game->GetActivePlayerIndex(), 1);
}

TEST_F(AirhockeyMiniGameTest, TheButtonsDriveTheFirstMalletOnlyWhilePlayRuns)
{
    // Declared before the game and so destroyed after it, which keeps the settings alive for as
    // long as the game can use them.
    auto info = std::make_unique<AirhockeyMiniGameInfo>();
    info->instantBraking = true;
    g_randomGenerator->SetSeed(5);
    auto game = MakeAirhockey();
    game->SetInfo(info.get());
    // MakeAirhockey loaded the content before these settings were set, so it is loaded again with
    // them.
    game->LoadContent();
    Begin(*game);
    m_input->Set(AirhockeyMiniGame::ACTION_PUSH_RIGHT, 0, 1.0f);
    game->Update(kAirhockeyFrame);
    EXPECT_EQ(game->GetTable().GetBody(0).velocity, Vector2(0.0f, 0.0f)) << "not before play";
    m_input->ReleaseAll();
    ASSERT_TRUE(RunUntil(*game, "PLAY", 20.0f));
    const Vector2 start = game->GetTable().GetBody(0).position;
    m_input->Set(AirhockeyMiniGame::ACTION_PUSH_RIGHT, 0, 1.0f);
    m_input->Set(AirhockeyMiniGame::ACTION_PUSH_UP, 0, 1.0f);
    game->Update(kAirhockeyFrame);
    // The instant velocity on both axes, then one fixed step with friction.
    const Vector2 v = game->GetTable().GetBody(0).velocity;
    // The push sets 5 on both axes. Friction then takes 8 / 60 = 0.133 off the speed along the
    // diagonal, which is 0.133 * 0.7071 = 0.094 on each axis and leaves about 4.906.
    EXPECT_NEAR(v.x, 5.0f - 8.0f / 60.0f * 0.70710677f, 1e-4f);
    EXPECT_NEAR(v.y, v.x, 1e-6f);
    EXPECT_GT(game->GetTable().GetBody(0).position.x, start.x);
    m_input->ReleaseAll();
    game->Update(kAirhockeyFrame);
    // The comparison is exact: one frame after the release no rest of the speed may remain.
    EXPECT_EQ(game->GetTable().GetBody(0).velocity, Vector2(0.0f, 0.0f)) << "instant braking";
    game->Exit();
}

TEST_F(AirhockeyMiniGameTest, TheSamplePuckMaterialIsFadedAndAMissingOneIsSkipped)
{
    RenderQueue queue;
    std::size_t withoutModels = 0;
    // The pass without models comes first because its item count is the baseline for the other.
    for (const bool models : {false, true})
    {
        SCOPED_TRACE(models);
        // Without the models nothing takes the puck's material, and the loading releases it.
        ModelStaticMeshServices meshes;
        // Installed before the game is made, because the models are fetched while its content
        // loads.
        ServiceSlot<StaticMeshServices>::Install(models ? &meshes : nullptr);
        auto game = MakeAirhockey();
        ShaderMaterial* puck = game->GetPuckMaterial();
        ASSERT_EQ(puck != nullptr, models);
        {
            // The queue is the current one only inside this block, so the scene's items land in it
            // and later calls add nothing.
            const RenderQueue::CurrentScope current(&queue);
            game->RenderScene();
        }
        // The characters, and with the models the two mallets and the puck.
        EXPECT_EQ(queue.GetItemCount(), models ? withoutModels + 3 : queue.GetItemCount());
        // Kept for the second pass, which expects three more items.
        withoutModels = queue.GetItemCount();
        // Both passes use the same queue; items left in it would be counted twice.
        queue.ReleaseItems();
        float alpha = 0.0f;
        if (models)
        {
            ASSERT_TRUE(puck->GetFloat("alphaParams", alpha));
            // No goal has been scored, so the puck is fully opaque.
            EXPECT_EQ(alpha, 1.0f);
        }
        game->Unload();
        EXPECT_EQ(game->GetPuckMaterial(), nullptr);
        // The slot holds a pointer to the local meshes, so it is emptied before they go out of
        // scope.
        ServiceSlot<StaticMeshServices>::Install(nullptr);
    }
}

TEST_F(AirhockeyMiniGameTest, AgainstTheHostOnlyTheHostsCharacterReactsToAGoal)
{
    for (const bool host : {true, false})
    {
        SCOPED_TRACE(host);
        m_second.SetComputer(host);
        m_second.SetHuman(!host);
        g_randomGenerator->SetSeed(5);
        auto game = MakeAirhockey();
        Begin(*game);
        if (!host)
        {
            // Only a human second player has a ready-up to give; the computer needs none.
            m_input->Set(Player::ACTION_CONFIRM, 1, 1.0f);
            game->Update(kAirhockeyFrame);
            m_input->ReleaseAll();
        }
        ASSERT_TRUE(RunUntil(*game, "PLAY", 20.0f));
        // The second mallet shoots the puck into the first side's goal.
        AirhockeyTable& table = game->GetTable();
        // The first mallet is moved aside so that it cannot stop the puck. The second drives it
        // from x = 1 to the left, into the first side's goal, so the last hitter is the scorer and
        // the plain goal line is expected.
        table.GetBody(0).position = Vector2(-8.0f, -5.0f);
        table.GetBody(1).position = Vector2(2.5f, 0.0f);
        table.GetBody(1).velocity = Vector2(-15.0f, 0.0f);
        table.GetPuck().position = Vector2(1.0f, 0.0f);
        table.GetPuck().velocity = Vector2(0.0f, 0.0f);
        m_log.Clear();
        MarkVoiceOvers();
        ASSERT_TRUE(RunUntil(*game, "END PUCK", 3.0f));
        EXPECT_EQ(m_second.GetPoints(), 1);
        EXPECT_EQ(VoiceOvers(), std::vector<std::string>{"ID_GOAL"});
        // The clips are not loaded here: each request is named in the log with its character.
        EXPECT_TRUE(m_log.Contains("'Tamo' has no animation 'success'"));
        // The scorer's character celebrates in both passes. The conceding player's character is
        // asked for its defeat clip only when two humans play; against the host it stays as it is.
        EXPECT_EQ(m_log.Contains("'HipGuy' has no animation 'defeat'"), !host);
        EXPECT_FALSE(m_log.Contains("'HipGuy' has no animation 'success'"));
        EXPECT_FALSE(m_log.Contains("'Tamo' has no animation 'defeat'"));
        EXPECT_EQ(game->GetActivePlayerIndex(), 0);
    }
}
