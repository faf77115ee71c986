// Scene switches (placements, mirroring, the first-person rules), the camera of a scene and the
// first-person fade-in.
#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Object.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/math/Quaternion.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/screen/ScreenLayout.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "ui/cursor/FlashCursor.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "world/characters/CharacterBones.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using ::testing::Contains;

namespace
{
// Scene files give angles in degrees, while the camera and the quaternions take radians: a field
// of view of 60 becomes about 1.047.
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Adds to the fixture a folder for scene files and a camera. Scenes go through the real XML
// reader, so the tests also depend on the exact names of the values in a scene file.
class MiniGameSceneTest : public MiniGameFixture
{
public:
    // A scene of the given name read from the XML of its values (inside the scene's section), added to
    // the minigame's scenes.
    Scene& AddScene(const char* name, const std::string& values)
    {
        const std::string file = std::string(name) + ".xml";
        m_sceneFiles.WriteFile(file, "<Root><Section id=\"" + std::string(name) + "\">" + values + "</Section></Root>");
        auto* scene = new Scene();
        scene->SetName(name);
        File input(String((m_sceneFiles / file).c_str()), 1);
        XmlSerializerToObject reader(input, 0);
        SerializeObject(reader, *scene);
        // The scenes' cast receives the raw pointer and nothing here deletes it. The returned
        // reference is for changing values after reading, and should not be used once the cast has
        // been emptied.
        m_scenes.CreateMember(scene, 0);
        return *scene;
    }

    // The diary gets one entry for each scene change the game carries out, so a ShowScene that is
    // ignored leaves this count as it was.
    std::int32_t SceneChanges(const ScriptedMiniGame& game, const std::string& scene) const
    {
        std::int32_t count = 0;
        for (const std::string& entry : game.diary)
            count += entry == "scene " + scene ? 1 : 0;
        return count;
    }

    // A game against the computer with player 1 (given its arms) in "SCENE_FP", switched to first person.
    std::unique_ptr<ScriptedMiniGame> StartFirstPerson(Player& first)
    {
        // The players must be in place before the game is made, because a game without a host of
        // its own takes them from the manager. The caller's player has to outlive the game, so
        // tests declare it first.
        Manager().SetPlayers(&first, &m_second);
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        // The camera is handed over before the scene is shown, so that the scene has one to set
        // up.
        game->SetWorld(&m_moderator, nullptr, &m_camera);
        game->Begin();
        game->ShowScene("SCENE_FP");
        game->SetFirstPersonView(true);
        return game;
    }

    TemporaryFolder m_sceneFiles;
    ZMKCamera m_camera;
};

// The least a scene needs for first person with a fade-in. Tests append further sections to this
// text or use it as it is.
const char* const kFirstPersonScene =
    "<Section id=\"First Person View\"><Bool id=\"Supports First Person\" val=\"1\"/></Section>"
    "<Bool id=\"Enable FP Fade-In\" val=\"1\"/>";
} // namespace

// The scene sets only some placements, one mirroring and the third-person camera. The first half
// checks that each value arrives where it belongs, the second that showing the current scene again
// does nothing unless forced.
TEST_F(MiniGameSceneTest, AScenePlacesMirrorsAndIsAppliedAgainOnlyWithForce)
{
    AddScene("SCENE_PLACED",
             "<Section id=\"Third Person View\"><Vector3 id=\"Camera Position\" x=\"1\" y=\"2\" z=\"3\"/>"
             "<Float id=\"Field of View\" val=\"60\"/><Float id=\"DoF Strength\" val=\"0.5\"/>"
             "<Vector3 id=\"DoF Target\" x=\"0\" y=\"1\" z=\"7\"/></Section>"
             "<Vector3 id=\"Player 1 Position\" x=\"-2\" y=\"0\" z=\"1\"/>"
             "<Vector3 id=\"Host Position\" x=\"0\" y=\"0\" z=\"5\"/>"
             "<Float id=\"Player 1 Orientation\" val=\"90\"/>"
             "<Bool id=\"Player 2 Mirroring\" val=\"1\"/>");
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->SetWorld(&m_moderator, nullptr, &m_camera);
    m_log.Clear();
    game->ShowScene("SCENE_PLACED");
    EXPECT_EQ(game->GetCurrentSceneName(), String("SCENE_PLACED"));
    EXPECT_TRUE(m_log.Contains("Showing Scene SCENE_PLACED"));
    EXPECT_EQ(m_firstCharacter.GetTransform().GetPosition(), Vector3(-2.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_moderator.GetTransform().GetPosition(), Vector3(0.0f, 0.0f, 5.0f));
    // Rotations are compared by the angle between them, with a tolerance of 0.01 radians, a little
    // over half a degree, since the components need not match exactly.
    EXPECT_LT(m_firstCharacter.GetTransform().GetRotation().AngleTo(
                  Quaternion(Vector3(0.0f, 1.0f, 0.0f), 90.0f * kRadiansPerDegree)),
              1e-2f);
    EXPECT_FALSE(m_firstCharacter.IsMirrored());
    EXPECT_TRUE(m_secondCharacter.IsMirrored());
    // The camera: fixed, at the scene's position, the field of view in radians.
    EXPECT_EQ(m_camera.GetControllerMode(), ZMKCamera::MODE_FIXED);
    EXPECT_EQ(m_camera.GetTransform().GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(m_camera.GetFieldOfView(), 60.0f * kRadiansPerDegree);
    EXPECT_EQ(m_camera.GetDofFocusPoint(), Vector3(0.0f, 1.0f, 7.0f));
    EXPECT_FLOAT_EQ(m_camera.GetDofMultiplier(), 0.5f);

    // A position the scene would never give serves as a marker: it survives the plain call and is
    // overwritten by the forced one.
    m_firstCharacter.GetTransform().SetPosition(Vector3(9.0f, 9.0f, 9.0f));
    game->ShowScene("SCENE_PLACED");
    EXPECT_EQ(SceneChanges(*game, "SCENE_PLACED"), 1);
    EXPECT_EQ(m_firstCharacter.GetTransform().GetPosition(), Vector3(9.0f, 9.0f, 9.0f));
    game->ShowScene("SCENE_PLACED", true);
    EXPECT_EQ(SceneChanges(*game, "SCENE_PLACED"), 2);
    EXPECT_EQ(m_firstCharacter.GetTransform().GetPosition(), Vector3(-2.0f, 0.0f, 1.0f));
}

TEST_F(MiniGameSceneTest, UnknownScenesFallBackToTheSharedThenTheDefaultScene)
{
    // Declared before the game, and so destroyed after it, since the game is given its address.
    Cast shared("GlobalScenes", 0, Guid());
    auto* sharedScene = new Scene();
    sharedScene->SetName("SCENE_SHARED");
    shared.CreateMember(sharedScene, 0);
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->SetCasts(&m_gameObjects, &shared, &m_scenes);
    // The name is missing among the minigame's own scenes and is found in the shared cast. A name
    // in neither gives the default scene, not null.
    EXPECT_EQ(game->GetScene("SCENE_SHARED"), sharedScene);
    EXPECT_EQ(game->GetScene("SCENE_NOWHERE"), game->GetDefaultScene());
    EXPECT_EQ(game->GetDefaultScene()->GetName(), String("DEFAULT"));
    // Before any scene is shown the current scene is already the default one, yet the current name
    // is empty. An empty name therefore tells that no scene was chosen, which the scene pointer
    // cannot.
    EXPECT_EQ(game->GetCurrentScene(), game->GetDefaultScene());
    EXPECT_TRUE(game->GetCurrentSceneName().IsEmpty());
}

// The scene supports first person and the view is asked for in both rows; only the second player's
// type decides whether the game grants it.
TEST_F(MiniGameSceneTest, FirstPersonNeedsTheComputerAndFadesInOverTheFadeInTime)
{
    AddScene("SCENE_FP", kFirstPersonScene);
    struct Case
    {
        const char* name;
        bool secondIsComputer;
        bool firstPerson;
    };
    for (const Case& test : {Case{"against the computer", true, true}, Case{"two humans", false, false}})
    {
        m_second.SetComputer(test.secondIsComputer);
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->Begin();
        game->ShowScene("SCENE_FP");
        game->SetFirstPersonView(true);
        EXPECT_EQ(game->IsFirstPersonView(), test.firstPerson) << test.name;
        // Without first person there is no fade to follow.
        if (!test.firstPerson)
            continue;
        // Switching the view also sends the player at index 0 to idle.
        EXPECT_THAT(game->diary, Contains("idle 0")) << test.name;
        EXPECT_FLOAT_EQ(game->GetFadeAlpha(), 1.0f) << test.name;
        // "Fade-In Time" is 2.0 s: half transparent after 1.0 s.
        for (std::int32_t frame = 0; frame < 16; ++frame)
            game->Update(FRAME);
        EXPECT_NEAR(game->GetFadeAlpha(), 0.5f, 1e-5f) << test.name;
    }
}

// The first-person view stays switched on here. Only the source of the camera's position changes,
// so the scene's third-person position is what the camera must show.
TEST_F(MiniGameSceneTest, FirstPersonWithoutAHeadBoneFallsBackToTheThirdPersonCamera)
{
    AddScene("SCENE_FP",
             std::string(kFirstPersonScene) +
                 "<Section id=\"Third Person View\"><Vector3 id=\"Camera Position\" x=\"4\" y=\"5\" z=\"6\"/></Section>");
    // The arms are a character without the head bone.
    Character arms("Prop", "[PP]/Common/Characters/Props/Card/cardRed.gr2", "Default");
    // A player of its own joins the fixture's body with the headless arms, leaving the fixture's
    // first player as it is.
    Player first(&m_firstCharacter, &arms, 0);
    std::unique_ptr<ScriptedMiniGame> game = StartFirstPerson(first);
    ASSERT_TRUE(game->IsFirstPersonView());
    game->Update(FRAME);
    EXPECT_EQ(m_camera.GetTransform().GetPosition(), Vector3(4.0f, 5.0f, 6.0f));
}

TEST_F(MiniGameSceneTest, ResultScenesAndAnimationsFollowTheWinner)
{
    // With 2 and 6 the game goes to the second player. The diary counts players from zero, so "win
    // 1" belongs to SCENE_WIN_PLAYER_TWO.
    std::unique_ptr<ScriptedMiniGame> game = MakeGame(1.0f, 2, 6);
    PlayToGame(*game);
    ASSERT_TRUE(RunUntilState(*game, "FINAL WIDESHOT", 2.0f));
    EXPECT_EQ(SceneChanges(*game, "SCENE_WIN_PLAYER_TWO"), 1);
    EXPECT_THAT(game->diary, Contains("win 1"));
    EXPECT_THAT(game->diary, Contains("lose 0"));
    // The final wide shot is shown without the player panels.
    EXPECT_FALSE(game->GetHudPlayer(0)->IsVisible());
    EXPECT_FALSE(game->GetHudPlayer(1)->IsVisible());
}

// The turn approaches its limit exponentially, so the result must depend on the time passed and
// not on the number of frames. Three frame rates run the same 0.1 s and then 2 s more.
TEST_F(MiniGameSceneTest, TheModeratorTurnsAtMost36DegreesTowardsTheCameraClosingHalfTheAngleEveryTenthSecond)
{
    AddScene("SCENE_TRACK", "<Bool id=\"Track Camera\" val=\"1\"/>");
    constexpr float kHalfWay = 18.0f * kRadiansPerDegree;
    constexpr float kLimit = 36.0f * kRadiansPerDegree;
    // Each rate is a multiple of ten, so a tenth of a second is a whole number of frames: 3, 6 and
    // 12. A rate such as 25 would cut it to 2 frames, or 0.08 s, and miss the half-way angle.
    for (const std::int32_t framesPerSecond : {30, 60, 120})
    {
        const float dt = 1.0f / static_cast<float>(framesPerSecond);
        // A new game for each rate, so that the head starts without any turn.
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->SetWorld(&m_moderator, nullptr, &m_camera);
        game->ShowScene("SCENE_TRACK");
        m_moderator.Update(0.0f);
        // Far to the side of the moderator, beyond the limit for either facing along the z axis.
        m_camera.GetTransform().SetPosition(Vector3(1000.0f, 0.0f, 0.0f));
        for (std::int32_t frame = 0; frame < framesPerSecond / 10; ++frame)
            game->TrackCamera(m_moderator, dt);
        // After one half-time, half of the 36 degrees is left: 36 - 18 = 18. The tolerance of
        // 0.002 radians is about a tenth of a degree.
        EXPECT_NEAR(game->GetModeratorHeadRotation().AngleTo(Quaternion()), kHalfWay, 2e-3f) << framesPerSecond;
        // Twenty more half-times leave 18 degrees divided by about a million, far below the
        // tolerance, so the head counts as being at its limit.
        for (std::int32_t frame = 0; frame < framesPerSecond * 2; ++frame)
            game->TrackCamera(m_moderator, dt);
        EXPECT_NEAR(game->GetModeratorHeadRotation().AngleTo(Quaternion()), kLimit, 2e-3f) << framesPerSecond;
    }
}

// The rows separate the two conditions: the player must be the active one, and the opponent must
// be the computer. Where either is missing, the game does not act as owner of the look cursor.
TEST_F(MiniGameSceneTest, TheLookCursorGivesWayWhileTheActivePlayerLooksAroundInFirstPerson)
{
    AddScene("SCENE_FP", kFirstPersonScene);
    // The manager pushes the active player's cursor type, so the type has to be set before the
    // player is made active.
    m_first.SetCursorType(FlashCursor::PLAYER1);
    struct Case
    {
        const char* name;
        bool active;
        bool secondIsComputer;
        bool owner;
    };
    for (const Case& test : {Case{"owner", true, true, true}, Case{"not the active player", false, true, false},
                             Case{"two humans", true, false, false}})
    {
        m_second.SetComputer(test.secondIsComputer);
        Manager().SetActivePlayer(test.active ? &m_first : nullptr);
        // Checks the starting point of each row: with an active player his type is on top, without
        // one the stack shows none.
        ASSERT_EQ(FlashCursor::GetCursorTypeUnlocked(), test.active ? FlashCursor::PLAYER1 : FlashCursor::NONE);
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->ShowScene("SCENE_FP");
        game->SetFirstPersonView(true);
        game->Begin();
        // Whether the cursor was popped follows the active player alone, so it also holds for two
        // humans, where first person is refused.
        EXPECT_EQ(game->IsLookCursorPopped(), test.active) << test.name;
        // The intro took the turn from everyone; the game gives it back.
        Manager().SetActivePlayer(test.active ? &m_first : nullptr);
        // The active human's own cursor type lies below: the manager pushed it.
        const std::int32_t below = test.active ? FlashCursor::PLAYER1 : FlashCursor::NONE;
        // No look input: the owner's cursor comes back on top.
        game->Update(FRAME);
        EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), test.owner ? FlashCursor::PLAYER1 : below)
            << test.name;
        // While the look action is held, the game's own cursor must be gone and the type that lay
        // below must show.
        m_input->Set(MiniGame::ACTION_LOOK, 0, 1.0f);
        game->Update(FRAME);
        game->Update(FRAME);
        m_input->ReleaseAll();
        EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), below) << test.name;
        EXPECT_EQ(game->IsLookCursorPopped(), test.active) << test.name;
        // The cursor types are shared by all rows; any left over would fail the check at the start
        // of the next one.
        FlashCursor::ClearCursorTypes();
    }
    // The last row leaves the first player active, so the manager is put back to having none.
    Manager().ClearActivePlayer();
}

// Two humans with the first-person flag set see the third-person view: its key frame, not the
// first-person one, decides whether the scene's time runs and the camera follows it.
TEST_F(MiniGameSceneTest, TheKeyFrameOfTheViewShownMovesTheCamera)
{
    struct Case
    {
        const char* name;
        bool thirdPersonKeyFrame;
        bool firstPersonKeyFrame;
        bool moves;
    };
    m_second.SetComputer(false);
    for (const Case& test : {Case{"third-person key frame", true, false, true},
                             Case{"first-person key frame only", false, true, false}})
    {
        // Both rows use the same scene name. Emptying the cast first makes sure that the look-up
        // finds this row's scene and not the previous one.
        m_scenes.RemoveAllMembers();
        Scene& scene = AddScene("SCENE_FP", kFirstPersonScene);
        CameraSetup& third = scene.GetThirdPersonSetup();
        third.useKeyFrame = test.thirdPersonKeyFrame;
        // The two key frames differ only in x, from 0 to 8, so any x above zero means that the
        // camera has left the static one.
        third.staticKeyFrame.position = Vector3(0.0f, 2.0f, 0.0f);
        third.animationKeyFrame.position = Vector3(8.0f, 2.0f, 0.0f);
        third.keyFrameTime = 1.0f;
        scene.GetFirstPersonSetup().useKeyFrame = test.firstPersonKeyFrame;
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->SetWorld(&m_moderator, nullptr, &m_camera);
        game->Begin();
        game->ShowScene("SCENE_FP");
        game->SetFirstPersonView(true);
        // The row means something only if the view was refused, as it must be between two humans.
        ASSERT_FALSE(game->IsFirstPersonView()) << test.name;
        // Eight frames are 0.5 s, half of the key frame time, so the camera is still on its way.
        // The checks ask only whether time and camera moved, not how far.
        for (std::int32_t frame = 0; frame < 8; ++frame)
            game->Update(FRAME);
        EXPECT_EQ(scene.GetTime() > 0.0f, test.moves) << test.name;
        EXPECT_EQ(m_camera.GetTransform().GetPosition().x > 0.0f, test.moves) << test.name;
    }
}

// Left and right have limits of their own, 20 and 30 degrees, and the look input is a share of the
// limit on its side. The same game serves all rows, so each one also starts from the turn of the
// row before.
TEST_F(MiniGameSceneTest, LookInputTurnsTheFirstPersonCameraByTheScenesLimits)
{
    AddScene("SCENE_FP", "<Section id=\"First Person View\"><Bool id=\"Supports First Person\" val=\"1\"/>"
                         "<Float id=\"Max. Left Turn\" val=\"20\"/><Float id=\"Max. Right Turn\" val=\"30\"/>"
                         "<Bool id=\"Absolute Orientation\" val=\"1\"/><Float id=\"Turning Speed\" val=\"1\"/>"
                         "</Section>");
    // This test needs arms that carry the head bone; without it the third-person camera would take
    // over and the look input would not show.
    Character arms("ArmsMale", "[CHARP]/ArmsMale/ArmsMale.gr2", "Default");
    Player first(&m_firstCharacter, &arms, 0);
    std::unique_ptr<ScriptedMiniGame> game = StartFirstPerson(first);
    ASSERT_TRUE(first.IsArmsActive());
    struct Case
    {
        float lookX;
        float yawDegrees;
    };
    // A full look to the right gives 30 degrees and one to the left -20. No input turns straight
    // back to 0, and an input of 3.0 is held at 30 instead of reaching 90.
    for (const Case& test : {Case{1.0f, 30.0f}, Case{-1.0f, -20.0f}, Case{0.0f, 0.0f}, Case{3.0f, 30.0f}})
    {
        m_input->Set(0x40574036u, 0, test.lookX);
        game->Update(FRAME);
        // The orientation is absolute, so the expected rotation is the turn alone, reached within
        // the one frame and not added to an earlier one.
        const Quaternion expected = Quaternion::FromEulerAnglesYXZ(test.yawDegrees * kRadiansPerDegree, 0.0f, 0.0f);
        EXPECT_LT(m_camera.GetTransform().GetRotation().AngleTo(expected), 1e-2f) << test.lookX;
        EXPECT_NE(m_camera.GetTransform().GetPosition(), Vector3()) << test.lookX;
    }
    m_input->ReleaseAll();
}

TEST_F(MiniGameSceneTest, TheSceneQueuesTheModeratorAndThePlayersActiveCharacters)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    m_moderator.Draw(false);
    m_firstCharacter.Draw(false);
    m_secondCharacter.Draw(false);
    // The expected number comes from drawing the three characters by hand. The queue is emptied
    // afterwards, as the items would otherwise be counted again with the scene's.
    const std::size_t expected = m_queue->GetItemCount();
    m_queue->ReleaseItems();
    // With nothing queued the comparison below would be zero against zero and prove nothing.
    ASSERT_GT(expected, 0u);
    game->RenderScene();
    EXPECT_EQ(m_queue->GetItemCount(), expected);
    m_queue->ReleaseItems();
}

TEST_F(MiniGameSceneTest, PreloadingRequestsTheCameraFilesOfTheViewsTheScenesOffer)
{
    const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
    // The loader lives on this test's stack, so the instance is set back to null at the end,
    // before the pointer to it could dangle.
    AssetLoader loader;
    AssetLoader::SetInstance(&loader);
    struct Case
    {
        const char* name;
        const char* values;
        bool requested;
    };
    // A camera file in the first-person section counts only when the scene also supports first
    // person; the third-person file needs no such flag.
    const Case cases[] = {
        {"no camera file", "", false},
        {"first person not offered",
         "<Section id=\"First Person View\"><String id=\"Animation File\" val=\"[CP]/Cameras/CameraSkeleton.gr2\"/></Section>",
         false},
        {"first person offered",
         "<Section id=\"First Person View\"><Bool id=\"Supports First Person\" val=\"1\"/>"
         "<String id=\"Animation File\" val=\"[CP]/Cameras/CameraSkeleton.gr2\"/></Section>",
         true},
        {"third person", "<Section id=\"Third Person View\"><String id=\"Animation File\" val=\"[CP]/Cameras/CameraSkeleton.gr2\"/></Section>",
         true},
    };
    for (const Case& test : cases)
    {
        m_scenes.RemoveAllMembers();
        AddScene("SCENE_CAMERA", test.values);
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->PreloadSceneCameras();
        EXPECT_EQ(!game->GetAssetRequests().IsEmpty(), test.requested) << test.name;
        // Requests are given back while the game and the loader both still exist, and the next row
        // starts without any.
        game->GetAssetRequests().ReleaseAll();
    }
    AssetLoader::SetInstance(nullptr);
}

TEST_F(MiniGameSceneTest, TheScreenTextureFallsBackToTheCommonOneAndTheBackgroundLoads)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    // The log is searched for a file name and for a missing error, so it may hold only what the
    // loading below writes.
    m_log.Clear();
    game->LoadScreenTextures();
    EXPECT_NE(game->GetScreenTexture(), nullptr);
    // No screen of the test minigame's name: the common one is asked for.
    EXPECT_TRUE(m_log.Contains("ZMK_diffa.tga"));
    // That the background loaded is read from the absence of its error message.
    EXPECT_FALSE(m_log.Contains("Background_diff.png' could not be loaded"));
}

TEST_F(MiniGameSceneTest, TheModeratorsQuizGraphTurnsToTheWinner)
{
    // The file system is shared by all tests. The shortcut must exist before the animations are
    // loaded and is removed again at the end.
    FileSystem::GetInstance()->AddShortcut("[PFP]", SampleDataPath("/DvdPc/Pc/").c_str());
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->LoadAnimations();
    EXPECT_TRUE(m_moderator.IsStateGraphLoaded());
    // The graph is switched on before the transition is asked for; loading it is a separate step.
    m_moderator.SetStateGraphEnabled(true);
    EXPECT_TRUE(m_moderator.HasStateParameter("Parameters", "chinWagWeight"));
    EXPECT_TRUE(m_moderator.StartTransition("to_winnerLeft"));
    FileSystem::GetInstance()->RemoveShortcut("[PFP]");
}

// Whether a card was drawn is found by counting: the characters are queued by hand first, and any
// item the scene queues beyond that number must be the card.
TEST_F(MiniGameSceneTest, TheQuizCardIsDrawnInTheModeratorsHandWhenTheHandExists)
{
    struct Case
    {
        const char* name;
        Character* moderator;
        bool draw;
        bool drawn;
    };
    // A prop model stands in for a moderator without a right hand, so the card has nothing to hang
    // on even though drawing it is switched on.
    Character handless("Prop", "[PP]/Common/Characters/Props/Card/cardRed.gr2", "Default");
    ModelStaticMeshServices meshes;
    // The service is installed before the card is loaded. It is a local object, so the slot is
    // emptied again before the test ends.
    ServiceSlot<StaticMeshServices>::Install(&meshes);
    for (const Case& test : {Case{"moderator", &m_secondCharacter, true, true}, Case{"switched off", &m_secondCharacter, false, false},
                             Case{"no right hand", &handless, true, false}})
    {
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->SetWorld(test.moderator, nullptr, nullptr);
        game->LoadQuizCard();
        game->SetDrawQuizCard(test.draw);
        // Posed, as every moderator the scene draws: the scene builds its pose again before drawing it.
        test.moderator->Update(0.0f);
        // In two of the rows the moderator is also the second player's character, which is then
        // queued twice here, once for each part, as the scene does.
        test.moderator->Draw(false);
        m_firstCharacter.Draw(false);
        m_secondCharacter.Draw(false);
        const std::size_t characters = m_queue->GetItemCount();
        m_queue->ReleaseItems();
        game->RenderScene();
        EXPECT_EQ(m_queue->GetItemCount() > characters, test.drawn) << test.name;
        m_queue->ReleaseItems();
    }
    ServiceSlot<StaticMeshServices>::Install(nullptr);
}

// A card whose model does not load takes none of its materials: the material loader removes their cast,
// and the game must not remove it once more when it goes.
TEST_F(MiniGameSceneTest, ACardWithoutItsModelLeavesWithoutRemovingItsCastTwice)
{
    FileSystem& files = *FileSystem::GetInstance();
    String shortcut;
    String target;
    // Looks up the present target of "[PP]" so that it can be restored. The loop also ends when
    // the shortcuts run out, which is why the name is checked afterwards.
    for (std::int32_t index = 0; files.GetShortcut(index, shortcut, target); ++index)
    {
        if (shortcut == String("[PP]"))
            break;
    }
    ASSERT_EQ(shortcut, String("[PP]"));
    // Counted before the game is made, so that the last check covers all root casts the game made
    // and removed.
    const std::int32_t roots = CastManager::GetInstance()->GetRootCastCount();
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    // Adding the shortcut again replaces its target. For this one load it points to the temporary
    // folder, which holds no card model; the next lines put the real target back before anything
    // else needs it.
    files.AddShortcut("[PP]", String(m_sceneFiles.Path().string().c_str()));
    game->LoadQuizCard();
    files.AddShortcut("[PP]", target);
    CastManager& casts = *CastManager::GetInstance();
    // The cast is gone directly after the failed load, before the game exits.
    EXPECT_EQ(casts.FindCast(String("Props/MiniGame/Materials")), nullptr);
    // The next cast made likely takes the removed one's memory: the game's exit must leave it alone.
    Cast* next = casts.GetOrCreateCast(String("Elsewhere"), 1);
    game->Exit();
    // Compared by address: if the game removed its old cast once more, it could take this new one
    // with it, and the look-up would not return the same cast.
    EXPECT_EQ(casts.FindCast(String("Elsewhere")), next);
    // The test's own cast is removed first, so that the count has to match the one from the
    // beginning.
    casts.RemoveCast(next);
    EXPECT_EQ(casts.GetRootCastCount(), roots);
}

TEST_F(MiniGameSceneTest, TheOverlayDrawsTheFadeOnlyWhileItLasts)
{
    // Drawing and the screen layout have to be set up before the overlay can draw. Both are shut
    // down or reset at the end, so that later tests start from the same state.
    StartImmediateDrawing();
    ScreenLayout::Initialize();
    AddScene("SCENE_FP", kFirstPersonScene);
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    CallLog& calls = D3D9StandIn::GetCallLog();
    calls.Clear();
    // Neither a background nor a fade is wanted yet, so nothing may reach the device.
    game->DrawOverlay();
    EXPECT_EQ(calls.Count("IDirect3DDevice9::DrawPrimitiveUP"), 0u);

    game->ShowScene("SCENE_FP");
    game->SetFirstPersonView(true);
    ASSERT_GT(game->GetFadeAlpha(), 0.0f);
    game->DrawOverlay();
    // The log was not cleared in between, but the first overlay added no draw, so the single one
    // belongs to the fade.
    EXPECT_EQ(calls.Count("IDirect3DDevice9::DrawPrimitiveUP"), 1u);
    EXPECT_GE(calls.Count("IDirect3DDevice9::SetRenderState"), 1u);
    StopImmediateDrawing();
    ImmediatePrimitive::Shutdown();
    ScreenLayout::Initialize();
}

TEST_F(MiniGameSceneTest, TheBackgroundQuadIsDrawnInWhiteEvenWithoutItsTexture)
{
    StartImmediateDrawing();
    ScreenLayout::Initialize();
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    // LoadScreenTextures is not called, so there is no texture for the quad. No fade runs either,
    // which leaves the background as the only possible draw.
    game->SetShowBackground(true);
    CallLog& calls = D3D9StandIn::GetCallLog();
    calls.Clear();
    game->DrawOverlay();
    EXPECT_EQ(calls.Count("IDirect3DDevice9::DrawPrimitiveUP"), 1u);
    StopImmediateDrawing();
    ImmediatePrimitive::Shutdown();
    ScreenLayout::Initialize();
}

// A bone is moved in the local pose behind the animator's back. Its matrix changes only if the
// pose is built again while the scene is rendered, which makes the rebuilding visible.
TEST_F(MiniGameSceneTest, TheModeratorsPoseIsBuiltAgainBeforeItIsDrawnUnlessSwitchedOff)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    ASSERT_TRUE(game->IsUpdatingCharacterPoses());
    for (const bool enabled : {true, false})
    {
        // Builds the matrices without advancing time, so that "before" matches the local pose and
        // the second round does not start from the first one's moved bone matrix.
        m_moderator.Update(0.0f);
        Matrix4 before;
        ASSERT_TRUE(CharacterBoneMatrix(&m_moderator, 0, before));
        Transform moved;
        m_moderator.GetAnimator()->GetLocalPose()->GetBoneTransform(0, moved);
        moved.SetPosition(moved.GetPosition() + Vector3(0.0f, 5.0f, 0.0f));
        // This changes the local pose alone; the matrices read through CharacterBoneMatrix keep
        // their old values until the next build.
        m_moderator.GetAnimator()->GetLocalPose()->SetBoneTransform(0, moved);
        game->SetUpdateCharacterPoses(enabled);
        game->RenderScene();
        m_queue->ReleaseItems();
        Matrix4 after;
        ASSERT_TRUE(CharacterBoneMatrix(&m_moderator, 0, after));
        // Switched on, the matrix must differ, since the bone was raised by 5; switched off, it
        // must equal the old one exactly.
        EXPECT_EQ(after == before, !enabled) << enabled;
    }
}
