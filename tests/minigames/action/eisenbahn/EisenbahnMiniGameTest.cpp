// The toy-railway game played headless on its sample data: the marble run and the track built from the
// shipped settings, a whole game between two computer sides, a human's release (which never
// fast-forwards), the train running on through the reactions, the glass drawn twice, and a level game
// replayed with its balls kept.
#include "minigames/action/eisenbahn/EisenbahnMiniGame.h"

#include "data/files/FileSystem.h"
#include "data/files/MemoryFileImpl.h"
#include "data/serialization/Cast.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"
#include "render/shaders/BasicDrawCall.h"
#include "scene/materials/Material.h"
#include "scene/queue/RenderQueue.h"
#include "scene/renderables/PropList.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "scene/cameras/ZMKCamera.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "tests/minigames/action/HeadFromThisFramesPose.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/data/files/OpenOnlyFileDevice.h"
#include "tests/support/CapturedLog.h"
#include "tests/minigames/framework/samples/SampleDataWithout.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace
{
constexpr const char* kMaterialsFile = "[PP]/Common/MiniGames/EisenbahnMiniGame/Materials.xml";
// The game's materials file with the train's plexiglass and a cast for wagon 2, none for wagon 3.
constexpr const char* kMaterialsWithoutWagonThree = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="Props/EisenbahnMiniGame/Materials"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="Materials">
<Section id="Member_0"><T id="Name" val="plexi"/><T id="Type" val="Material"/><I id="MemberType" val="1"/>
<Section id="Object">
<String id="Material Definition File" val="[PP]/Common/MiniGames/EisenbahnMiniGame/Plexi.material.xml"/>
<String id="ShaderMaterial Name" val="plexi_ShaderMaterial"/></Section></Section></Section></Section></Section>
<Section id="Cast_1"><T id="Name" val="Props/EisenbahnMiniGame/Materials/RailCar2"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="RailCar2">
<Section id="Member_0"><T id="Name" val="plexi"/><T id="Type" val="Material"/><I id="MemberType" val="1"/>
<Section id="Object">
<String id="Material Definition File" val="[PP]/Common/MiniGames/EisenbahnMiniGame/Plexi.material.xml"/>
<String id="ShaderMaterial Name" val="plexi_ShaderMaterial"/></Section></Section></Section></Section></Section>
</Section></Section></Root>
)";

// While it lives, the game's materials file reads as the text given: a device asked before the others
// serves it under the file's name. The file system keeps its devices, so the program adds it once.
class ReplacedMaterialsFile
{
public:
    explicit ReplacedMaterialsFile(const char* text) { TheDevice().Serve(text); }
    ~ReplacedMaterialsFile() { TheDevice().Serve(nullptr); }
    ReplacedMaterialsFile(const ReplacedMaterialsFile&) = delete;
    ReplacedMaterialsFile& operator=(const ReplacedMaterialsFile&) = delete;

private:
    class Device final : public OpenOnlyFileDevice
    {
    public:
        void Serve(const char* text)
        {
            m_text = text;
            m_path = FileSystem::GetInstance()->ResolvePath(String(kMaterialsFile));
        }
        FileImpl* Open(const String& path, int mode) override
        {
            if (!FileExists(path) || (mode & FileMode::Write) != 0)
                return nullptr;
            auto* file = new MemoryFileImpl();
            file->Attach(const_cast<char*>(m_text), static_cast<std::uint32_t>(std::strlen(m_text)), false);
            return file;
        }
        bool FileExists(const String& path) override { return m_text != nullptr && path == m_path; }

    private:
        const char* m_text = nullptr;
        String m_path;
    };

    static Device& TheDevice()
    {
        static Device* const device = [] {
            auto* added = new Device();
            FileSystem::GetInstance()->AddDevice(added, std::numeric_limits<std::int32_t>::max());
            return added;
        }();
        return *device;
    }
};

class EisenbahnGameTest : public SampleGameFixture
{
protected:
    using Game = EisenbahnMiniGame;

    // The game loaded from the sample data with the game camera, seeded, through the ready-up; player one
    // is the computer too unless human.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool human)
    {
        m_first.SetComputer(!human);
        m_first.SetHuman(human);
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        LoadAndInitialize(*game, Game::NAME, String("[PP]/Common/MiniGames/EisenbahnMiniGame"), &m_camera);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        return game;
    }

    ZMKCamera m_camera;
};
} // namespace

TEST_F(EisenbahnGameTest, TheSampleMarbleRunEndsOverTheReachableStretchOfTheTrack)
{
    std::unique_ptr<Game> game = Start(3, false);
    const EisenbahnMiniGameInfo& settings = game->GetSettings();
    ASSERT_EQ(game->GetMarbleRun().GetPoints().size(), 5u);
    EXPECT_GE(game->GetDropTime(), settings.minTrackTimeForHit);
    EXPECT_LE(game->GetDropTime(), settings.maxTrackTimeForHit);
    // Points along both, for a look at the shipped layout.
    for (int step = 0; step <= 4; ++step)
    {
        const float fraction = static_cast<float>(step) / 4.0f;
        const Vector3 run = game->GetMarbleRun().PointAtLengthFraction(fraction, 100, &CatmullRomSpline::EuclideanDistance);
        const Vector3 track = game->GetTrack()->GetPoint(fraction);
        std::printf("at %.2f: marble run (%.2f, %.2f, %.2f), track (%.2f, %.2f, %.2f)\n", static_cast<double>(fraction),
                    static_cast<double>(run.x), static_cast<double>(run.y), static_cast<double>(run.z), static_cast<double>(track.x),
                    static_cast<double>(track.y), static_cast<double>(track.z));
    }
    EXPECT_EQ(game->GetMarbleRun().PointAtLengthFraction(1.0f, 100, &CatmullRomSpline::EuclideanDistance),
              settings.GetControlPoint(4).GetPosition());
}

// Without the fade material's definition a missed ball does not fade; a player sees why, with
// logging off too.
TEST_F(EisenbahnGameTest, AMissingFadeMaterialIsSaidOnStandardError)
{
    const ScopedThreadsafeDeathTests threadsafe; // the lines on standard error are counted per process
    const SampleDataWithout data({"Common/MiniGames/EisenbahnMiniGame/Ball.material.xml"});
    FileSystem::GetInstance()->AddShortcut("[PP]", data.Path().c_str());
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            const std::unique_ptr<Game> game = Start(3, false);
            std::fflush(stderr);
            std::filesystem::remove_all(data.Path()); // the child ends without running destructors
            std::_Exit(game != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "velmora: EisenbahnMiniGame: no material 'table_ball_ShaderMaterial'");
    FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc").c_str());
}

TEST_F(EisenbahnGameTest, TwoComputersPlayAGameToItsEndWithTheTrainRunningThroughout)
{
    std::unique_ptr<Game> game = Start(7, false);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "WAITING FOR RELEASE"; }));
    EXPECT_EQ(game->GetDifficulty(), 1);
    EXPECT_GE(game->GetTrainSpeed(), game->GetSettings().minTrainSpeed);
    EXPECT_LE(game->GetTrainSpeed(), game->GetSettings().maxTrainSpeed);
    EXPECT_GT(game->GetReleaseRemaining(), 0.0f);

    // Through a reaction the train keeps moving.
    ASSERT_TRUE(RunUntil(*game, 40.0f, [&] { return StateOf(*game) == "END BALL"; }));
    const float before = game->GetTrainPosition();
    game->Update(FRAME);
    EXPECT_NE(game->GetTrainPosition(), before);

    std::int32_t landed = 0;
    ASSERT_TRUE(RunUntil(*game, 1200.0f, [&] {
        landed = 0;
        for (std::int32_t part = 1; part < EisenbahnRules::TRAIN_PARTS; ++part)
            landed += static_cast<std::int32_t>(game->GetTrainPart(part).landedBalls.size());
        return StateOf(*game) == "FINAL WIDESHOT";
    }));
    const std::int32_t filled[2] = {game->GetFilledWagons(0), game->GetFilledWagons(1)};
    EXPECT_GT(landed, 0);
    EXPECT_GT(m_save.GetStatisticInt(Game::STATISTIC_LAPS), 0);
    // The winner scores 1: three wagons, or more after ten rounds, or out of reach.
    const std::int32_t winner = m_first.GetPoints() == 1 ? 0 : 1;
    EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 1);
    EXPECT_GE(filled[winner], filled[1 - winner]);
    EXPECT_LE(game->GetRoundsPlayed(), EisenbahnRules::ROUNDS);
}

TEST_F(EisenbahnGameTest, AHumanReleasesOnlyWhileWaitingAndNeverFastForwards)
{
    std::unique_ptr<Game> game = Start(5, true);
    // Until the human's turn: a press of the release button during the computer's turn neither
    // releases for it nor starts anything but the skip.
    ASSERT_TRUE(RunUntil(*game, 120.0f, [&] { return StateOf(*game) == "WAITING FOR RELEASE" && game->GetCurrentPlayer() == 0; }));
    const float waited = 3.0f;
    RunUntil(*game, waited, [] { return false; });
    EXPECT_EQ(StateOf(*game), "WAITING FOR RELEASE");
    Frame(*game, Game::ACTION_RELEASE, 0);
    EXPECT_EQ(StateOf(*game), "BALL ROLLING");
    EXPECT_FALSE(game->IsFastForward());
    EXPECT_FALSE(m_fastForward.active);
    // Pressed again while the ball rolls: nothing happens.
    Frame(*game, Game::ACTION_RELEASE, 0);
    EXPECT_EQ(StateOf(*game), "BALL ROLLING");
    EXPECT_FALSE(game->IsFastForward());
}

TEST_F(EisenbahnGameTest, PlexiglassIsDrawnTwiceAndTheRollingBallOnlyWhileItRolls)
{
    ModelStaticMeshServices meshes;
    ServiceSlot<StaticMeshServices>::Install(&meshes);
    {
        std::unique_ptr<Game> game = Start(3, false);
        RenderQueue queue;
        // What the game queues beyond the framework's scene, and the balls lying in the wagons.
        const auto ownItems = [&] {
            std::size_t items = 0;
            {
                const RenderQueue::CurrentScope current(&queue);
                game->MiniGame::RenderScene();
                items = queue.GetItemCount();
                game->RenderScene();
            }
            const std::size_t own = queue.GetItemCount() - 2 * items;
            queue.ReleaseItems();
            return own;
        };
        const auto landed = [&] {
            std::size_t balls = 0;
            for (std::int32_t part = 1; part < EisenbahnRules::TRAIN_PARTS; ++part)
                balls += game->GetTrainPart(part).landedBalls.size();
            return balls;
        };
        // The locomotive, three wagons and the marble run are each one glass quad, drawn twice.
        for (int ball = 0; ball < 3; ++ball)
        {
            ASSERT_TRUE(RunUntil(*game, 60.0f, [&] { return StateOf(*game) == "BALL ROLLING"; }));
            EXPECT_EQ(ownItems(), 5u * 2u + landed() + 1u);
            ASSERT_TRUE(RunUntil(*game, 40.0f, [&] { return StateOf(*game) == "END BALL"; }));
            EXPECT_EQ(ownItems(), 5u * 2u + landed());
        }
    }
    ServiceSlot<StaticMeshServices>::Install(nullptr);
}

// Wagons 2 and 3 take the materials of their own casts beside the train's; a wagon whose cast the
// materials file leaves out takes the train's, not materials made up anew, and a player is told why.
TEST_F(EisenbahnGameTest, EachWagonTakesItsOwnCastsMaterialsAndAWagonWithoutOneIsNamed)
{
    ModelStaticMeshServices meshes;
    ServiceSlot<StaticMeshServices>::Install(&meshes);
    const auto materialOf = [](const Game& game, std::int32_t part) -> const ShaderMaterial* {
        const PropList* model = game.GetTrainPart(part).model.get();
        if (model == nullptr || model->GetMeshes().empty() || model->GetMeshes()[0]->drawCalls.empty() ||
            model->GetMeshes()[0]->drawCalls[0].empty())
            return nullptr;
        return model->GetMeshes()[0]->drawCalls[0][0]->material;
    };
    const auto namedWagons = [](const CapturedLog& log) {
        std::string named;
        for (const std::string& message : log.Messages())
            if (message.find("EisenbahnMiniGame: no materials in the cast") != std::string::npos)
                named += message.substr(message.find("RailCar"), 8) + " ";
        return named;
    };
    {
        CapturedLog log;
        const std::unique_ptr<Game> game = Start(3, false);
        ASSERT_NE(materialOf(*game, 1), nullptr);
        EXPECT_NE(materialOf(*game, 2), materialOf(*game, 1));
        EXPECT_NE(materialOf(*game, 3), materialOf(*game, 1));
        EXPECT_NE(materialOf(*game, 3), materialOf(*game, 2));
        EXPECT_EQ(namedWagons(log), "");
    }
    {
        const ReplacedMaterialsFile replaced(kMaterialsWithoutWagonThree);
        CapturedLog log;
        std::unique_ptr<Game> game = Start(3, false);
        ASSERT_NE(materialOf(*game, 1), nullptr);
        EXPECT_NE(materialOf(*game, 2), materialOf(*game, 1));
        EXPECT_EQ(materialOf(*game, 3), materialOf(*game, 1));
        EXPECT_EQ(namedWagons(log), "RailCar3 ");
        // Unloading removes the game's casts, the wagon's own among them.
        game.reset();
        EXPECT_EQ(m_casts.FindCast("Props/EisenbahnMiniGame/Materials"), nullptr);
        EXPECT_EQ(m_casts.FindCast("Props/EisenbahnMiniGame/Materials/RailCar2"), nullptr);
    }
    ServiceSlot<StaticMeshServices>::Install(nullptr);
}

TEST_F(EisenbahnGameTest, ALevelGameIsReplayedWithItsBallsKeptUntilARoundDecides)
{
    std::unique_ptr<Game> game = Start(9, false);
    auto* settings = dynamic_cast<EisenbahnMiniGameInfo*>(game->GetInfo());
    ASSERT_NE(settings, nullptr);
    // Both sides land every ball in a wagon they have not filled: after the starter's third wagon the
    // other side gets a last ball, fills its third too, and the game is level.
    settings->aiChanceOfSuccess[1] = 100;
    ASSERT_TRUE(RunUntil(*game, 600.0f, [&] { return game->IsTieBreakerShown(); }));
    std::size_t landed = 0;
    for (std::int32_t part = 1; part < EisenbahnRules::TRAIN_PARTS; ++part)
        landed += game->GetTrainPart(part).landedBalls.size();
    EXPECT_EQ(landed, 6u);
    EXPECT_EQ(game->GetRoundsPlayed(), 3);
    EXPECT_EQ(StateOf(*game), "END GAME");

    // The replay starts afresh with the balls still lying in the wagons; the first round with
    // different counts decides.
    settings->aiChanceOfSuccess[1] = 50;
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "NEW ROUND"; }));
    EXPECT_EQ(game->GetFilledWagons(0) + game->GetFilledWagons(1), 0);
    ASSERT_TRUE(RunUntil(*game, 1200.0f, [&] { return StateOf(*game) == "FINAL WIDESHOT"; }));
    const std::int32_t winner = m_first.GetPoints() == 1 ? 0 : 1;
    EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 1);
    EXPECT_EQ(game->GetFilledWagons(winner), game->GetFilledWagons(1 - winner) + 1) << "one round decides by one wagon";
    std::size_t after = 0;
    for (std::int32_t part = 1; part < EisenbahnRules::TRAIN_PARTS; ++part)
        after += game->GetTrainPart(part).landedBalls.size();
    EXPECT_GT(after, landed);
}

TEST_F(EisenbahnGameTest, TheTryoutEndsAfterTwoRoundsWithoutATieBreak)
{
    m_first.SetComputer(true);
    m_first.SetHuman(false);
    std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
    ASSERT_NE(game, nullptr);
    game->SetTryout(true);
    LoadAndInitialize(*game, Game::NAME, String("[PP]/Common/MiniGames/EisenbahnMiniGame"), &m_camera);
    g_randomGenerator->SetSeed(4);
    PlayToReadyUp(*game);
    auto* settings = dynamic_cast<EisenbahnMiniGameInfo*>(game->GetInfo());
    ASSERT_NE(settings, nullptr);
    // Every ball into a new wagon: 2 : 2 after two rounds, which a regular game would play on.
    settings->aiChanceOfSuccess[1] = 100;
    ASSERT_TRUE(RunUntil(*game, 300.0f, [&] { return StateOf(*game) == "FINAL WIDESHOT"; }));
    EXPECT_EQ(game->GetRoundsPlayed(), 2);
    EXPECT_EQ(game->GetFilledWagons(0), 2);
    EXPECT_EQ(game->GetFilledWagons(1), 2);
    EXPECT_FALSE(game->IsTieBreakerShown());
}

TEST_F(EisenbahnGameTest, HeadsTurnTowardsTheTrainOnlyWhileATurnIsShown)
{
    std::unique_ptr<Game> game = Start(3, false);
    Character* character = m_first.GetCharacter();
    MeshGroupAnimator* animator = character->GetAnimator();
    ASSERT_NE(animator, nullptr);
    const std::int32_t head = FindCharacterBone(character, Game::HEAD_BONE);
    ASSERT_GE(head, 0) << "the sample character has the head bone";
    const auto headRotation = [&] {
        Transform transform;
        animator->GetLocalPose()->GetBoneTransform(head, transform);
        return transform.GetRotation();
    };
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "WAITING FOR RELEASE"; }));
    game->Update(FRAME);
    const Quaternion turned = headRotation();
    ASSERT_TRUE(RunUntil(*game, 40.0f, [&] { return StateOf(*game) == "END BALL"; }));
    game->Update(FRAME);
    const Quaternion still = headRotation();
    EXPECT_LT(std::fabs(turned.Dot(still)), 0.99999f) << "the head turned in the turn's shot, not in the reaction's";
}

TEST_F(EisenbahnGameTest, ASideThreeWagonsAheadAfterTheFirstInningEndsTheGameAtOnce)
{
    // Seeds until the computer (player two) starts (the draws before the new game depend on what ran
    // before); it lands every ball in a new wagon while the human lets go only when the ball will miss.
    std::unique_ptr<Game> game;
    for (std::uint32_t seed = 1; seed < 20 && game == nullptr; ++seed)
    {
        game = Start(seed, true);
        ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "NEW ROUND"; }));
        if (game->GetCurrentPlayer() != 1)
            game.reset();
    }
    ASSERT_NE(game, nullptr);
    dynamic_cast<EisenbahnMiniGameInfo*>(game->GetInfo())->aiChanceOfSuccess[1] = 100;
    std::int32_t humanBalls = 0;
    ASSERT_TRUE(RunUntil(*game, 600.0f, [&] {
        if (StateOf(*game) == "WAITING FOR RELEASE" && game->GetCurrentPlayer() == 0)
        {
            const EisenbahnRules::Landing landing =
                EisenbahnRules::TestLanding(game->GetSettings(), game->GetTrainPosition(), game->GetTrainSpeed(), game->GetDropTime());
            if (landing.wagon == -1 && landing.ballSpeed == game->GetSettings().ballRollingSpeed)
            {
                Frame(*game, Game::ACTION_RELEASE, 0);
                ++humanBalls;
            }
        }
        return StateOf(*game) == "FINAL WIDESHOT";
    }));
    // After the computer's third wagon in round three the human has no second inning.
    EXPECT_EQ(game->GetRoundsPlayed(), 3);
    EXPECT_EQ(humanBalls, 2);
    EXPECT_EQ(game->GetFilledWagons(1), 3);
    EXPECT_EQ(game->GetFilledWagons(0), 0);
    EXPECT_EQ(m_second.GetPoints(), 1);
    EXPECT_EQ(m_first.GetPoints(), 0);
}

// The head turns from this frame's pose: the callback builds the world pose of the local pose the frame
// has just sampled before it reads the head.
TEST_F(EisenbahnGameTest, TheHeadTurnsToTheTrainFromThisFramesPose)
{
    std::unique_ptr<Game> game = Start(7, false);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return StateOf(*game) == "WAITING FOR RELEASE"; }));
    MeshGroupAnimator* animator = m_firstCharacter.GetAnimator();
    ASSERT_NE(animator, nullptr);
    ExpectTheHeadStepReadsThisFramesPose(*animator, [&] { game->TurnHeadToTrain(m_firstCharacter, FRAME); });
}

// Unloading unhooks the players' characters and the moderator from the game's per-frame calls and
// releases the track, which the next scene set-up builds afresh.
TEST_F(EisenbahnGameTest, UnloadingUnhooksThePlayersAndTheModeratorAndReleasesTheTrack)
{
    std::unique_ptr<Game> game = Start(3, false);
    ASSERT_TRUE(m_firstCharacter.HasFrameCallback());
    ASSERT_TRUE(m_moderator.HasFrameCallback());
    ASSERT_NE(game->GetTrack(), nullptr);
    game->Unload();
    EXPECT_FALSE(m_moderator.HasFrameCallback());
    EXPECT_FALSE(m_firstCharacter.HasFrameCallback());
    EXPECT_EQ(game->GetTrack(), nullptr);
}
