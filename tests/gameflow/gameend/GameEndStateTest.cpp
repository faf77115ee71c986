#include "gameflow/gameend/GameEndState.h"

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "gameflow/gameend/GameEndInfo.h"
#include "gameflow/services/StateRendering.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "models/sampling/StateGraphSampler.h"
#include "platform/swf/SwfStandIn.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/cameras/SceneGameStateCameras.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/queue/RenderQueue.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/gameflow/MainMenuStandIn.h"
#include "tests/gameflow/PublishedApplication.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"
#include "tests/support/PollUntil.h"
#include "ui/hud/HudGeneric.h"
#include "world/characters/CharacterIds.h"
#include "world/stage/Audience.h"
#include "world/stage/Stage.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Both paths are keys into the fake's clips. The first equals GameEndInfo's default camera
// animation, so the screen finds a flight without further setup; the second serves the test that
// edits the flight.
constexpr const char* kGameEndCamera = "[CP]/Cameras/Intro_Cam_Game_01.gr2";
constexpr const char* kOtherCamera = "[CP]/Cameras/Game_Intro_Cam.gr2";

// The sample stages, characters, credits and voice-overs with the Flash player, an inline asset loader,
// camera flights without a model runtime, and a game-state stack that loads inline and gives its states
// the scene's cameras. "MainMenuState" records its pushes. The minigame manager's mode, lists, results
// and show-end flag and the state registrations are put back afterwards.
class GameEndStateTest : public SampleGameFixture
{
protected:
    GameEndStateTest()
    {
        m_cameraAnimation.skeletons[ZMKCamera::SKELETON_FILE] = {"jCamera"};
        m_cameraAnimation.clips[kGameEndCamera] = {3.0f, Matrix4::Identity};
        m_cameraAnimation.clips[kOtherCamera] = {2.0f, Matrix4::Identity};
        AssetLoader::SetInstance(&m_assets);
        MusicManager::SetInstance(&m_music);
        // Read before the next line replaces the registration, so that the destructor can put the
        // earlier creator back.
        m_previousMenu = GameStateRegistry::Get()->Find(String("MainMenuState"));
        GameStateRegistry::Register("MainMenuState", []() -> GameState* { return new MainMenuStandIn(); });
        // The list is static and would otherwise still hold the pushes of an earlier test.
        MainMenuStandIn::s_pushes.clear();
        // Without a loader thread a pushed state is complete after the ProcessCommands calls in
        // Push, and tests can look at it at once.
        m_stack.SetLoadOnThread(false);
        m_stack.SetCameras(&m_cameras);
        Manager().ClearPlayerLists();
        Manager().ClearResults();
        // Raised here so that a test can see the screen lower it again when it ends.
        Manager().RequestShowEnd();
    }

    ~GameEndStateTest() override
    {
        // The states go first, while the music manager and the asset loader are still published
        // for their teardown.
        m_stack.PopAllNow();
        GameStateRegistry::Register("MainMenuState", m_previousMenu);
        MiniGameManager& manager = Manager();
        manager.SetModeAlone(MiniGameManager::MODE_SHOW);
        manager.ClearPlayerLists();
        manager.ClearShowEndRequest();
        // The members are destroyed after this body has run, so the global pointers to them are
        // cleared here.
        MusicManager::SetInstance(nullptr);
        AssetLoader::SetInstance(nullptr);
    }

    static void AddMember(std::int32_t side, const char* id, const char* name = "Anna", std::int32_t outfit = 0,
                          std::int32_t voice = 3, bool female = false)
    {
        // The voice number becomes the name index of player one; its default of 3 is the value the
        // table test expects back.
        Manager().AddToPlayerList(PlayerListEntry{voice, Text(name), String(id), outfit, female}, side);
    }

    // A show (or team game) whose one game went to the side.
    static void Decide(std::int32_t mode, std::int32_t winner)
    {
        Manager().SetModeAlone(mode);
        // This adds to the results instead of replacing them, so a test that changes the winner
        // between rows calls ClearResults first.
        Manager().AddResult(ShowResult{String("WoLiegtWasMiniGame"), winner});
    }

    GameEndState& Push(bool randomCharacter = false)
    {
        auto* parameters = new GameStateParameters("GameEndState");
        if (randomCharacter)
            parameters->SetInt("RandomCharacter", 1);
        // The parameters are handed over to the stack and not deleted here. With inline loading,
        // two rounds of commands are enough to bring the state to the top.
        m_stack.QueuePush(parameters);
        m_stack.ProcessCommands(FRAME);
        m_stack.ProcessCommands(FRAME);
        // Checks the name before the cast, since static_cast itself would accept a state of
        // another type.
        EXPECT_EQ(m_stack.GetTop()->GetName(), String("GameEndState"));
        return static_cast<GameEndState&>(*m_stack.GetTop());
    }

    void StackFrame(float dt = FRAME)
    {
        // Commands run before the update, so a change of state that an update queues takes effect
        // in the next StackFrame at the earliest. That is why tests play further frames before
        // they look for the main menu.
        m_stack.ProcessCommands(dt);
        m_stack.Update(dt);
    }

    bool ShowsMainMenu() const
    {
        // The stack can be empty between two states, hence the null check.
        return m_stack.GetTop() != nullptr && m_stack.GetTop()->GetName() == String("MainMenuState");
    }

    // The name of the graph the character plays; empty without one.
    static std::string GraphOf(const Character* character)
    {
        // A missing character and a missing graph both give an empty name, so a comparison fails
        // with a readable text instead of a crash.
        if (character == nullptr || !character->IsStateGraphLoaded())
            return std::string();
        return character->GetStateGraphSampler()->GetStateMachine().GetName();
    }

    // The state of the stage audience's crowd sound of the label (AUDIO_IDLE without it).
    static std::int32_t CrowdSound(const Stage& stage, const char* label)
    {
        for (const auto& item : stage.GetAudience()->GetAudioItems())
        {
            if (item->label == String(label))
                return item->state;
        }
        // A label that is not there reads as idle, so an expectation of "not idle" also fails when
        // the sound is missing.
        return Audience::AUDIO_IDLE;
    }

    // The texts of the voice-overs queued since the log was last cleared, with their offsets.
    std::vector<std::string> QueuedLines() const
    {
        // Keeps the order of the log. A test has to clear the log before Push, or the lines of an
        // earlier screen count as well.
        std::vector<std::string> lines;
        for (const std::string& message : m_log.Messages())
        {
            if (message.starts_with("Queueing VoiceOver"))
                lines.push_back(message);
        }
        return lines;
    }

    // The line of the recording queued at the offset.
    static testing::Matcher<std::string> Line(const char* offset, const std::string& file)
    {
        // The opening "(Offset: " matters: a bare "0.00ms" would also be found in "20000.00ms".
        // Line("0.00", "bye_01") asks for "(Offset: 0.00ms" and "/VoiceOvers/bye_01.wav)".
        return testing::AllOf(testing::HasSubstr(std::string("(Offset: ") + offset + "ms"),
                              testing::HasSubstr("/VoiceOvers/" + file + ".wav)"));
    }

    // Declared first, so the inline mode is in force while the members below are built and while
    // they are destroyed.
    const ScopedThreadingMode m_inline{ThreadingMode::Inline};
    FakeCameraAnimation m_cameraAnimation;
    AssetLoader m_assets;
    MusicManager m_music;
    PublishedApplication m_application;
    // Stands before m_stack, which is given its address, so that it outlives the stack.
    SceneGameStateCameras m_cameras;
    GameStateStack m_stack;
    GameStateRegistry::Creator m_previousMenu = nullptr;
};

// Names of recordings without folder and extension; Line adds both.
constexpr const char* kWinPlayer = "winplayer_01";
constexpr const char* kWinTamo = "wintamo_01";
constexpr const char* kWinTeam = "winteam_01";
} // namespace

TEST_F(GameEndStateTest, WhoStandsOnTheStageAndWhatTheModeratorSays)
{
    // What is expected of the host: no such character, one that plays the winning or the losing
    // graph, or one that just stands there without a state graph.
    enum class Host
    {
        None,
        Wins,
        Loses,
        Idles,
    };
    struct Member
    {
        std::int32_t side;
        const char* id;
        const char* name;
        std::int32_t outfit;
    };
    struct Case
    {
        const char* what;
        std::int32_t mode;
        std::int32_t winner;
        std::vector<Member> members;
        bool randomCharacter;
        // The ids expected on the stage, in the order of the player list, with the variation of
        // each at the same index below. Outfit 0 gives an empty variation and outfit 2 gives
        // "Variation2".
        std::vector<std::string> shown;
        std::vector<std::string> variations;
        const char* sideGraph;
        Host host;
        // Null means that no voice-over at all is expected, not even the farewell.
        const char* result;
    };
    // In a show, side 0 stands on the stage even when winner 1 means that the host took it; in a
    // team game the winning side does. One winner in a show gets the player's line and two get the
    // team's, while a team game uses the team's line even for one member. The name "  orVAND "
    // matches the host's despite its case and spaces, and then no separate host appears.
    const Case cases[] = {
        {"a show the player won", MiniGameManager::MODE_SHOW, 0, {{0, "HipGuy", "Anna", 0}}, false, {"HipGuy"}, {""},
         "CreditsWin", Host::Loses, kWinPlayer},
        {"a show a team won", MiniGameManager::MODE_SHOW, 0, {{0, "HipGuy", "Anna", 0}, {0, "Beau", "Bernd", 2}},
         false, {"HipGuy", "Beau"}, {"", "Variation2"}, "CreditsWin", Host::Loses, kWinTeam},
        {"a show lost to the host", MiniGameManager::MODE_SHOW, 1, {{0, "HipGuy", "Anna", 0}}, false, {"HipGuy"}, {""},
         "CreditsLose", Host::Wins, kWinTamo},
        {"a team game won by a team without the host", MiniGameManager::MODE_TEAM, 0,
         {{0, "HipGuy", "Anna", 0}, {1, "Beau", "Bernd", 0}}, false, {"HipGuy"}, {""}, "CreditsWin", Host::Idles,
         kWinTeam},
        {"a team game won by a team with a member named like the host", MiniGameManager::MODE_TEAM, 1,
         {{0, "HipGuy", "Anna", 0}, {1, "StrongGuy", "Bernd", 0}, {1, "Beau", "  orVAND ", 1}}, false,
         {"StrongGuy", "Beau"}, {"", "Variation1"}, "CreditsWin", Host::None, kWinTeam},
        {"the credits from the menu", MiniGameManager::MODE_PRACTICE, 1, {}, true, {}, {""}, "CreditsWin", Host::None,
         nullptr},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        Manager().ClearPlayerLists();
        Manager().ClearResults();
        for (const Member& member : entry.members)
            AddMember(member.side, member.id, member.name, member.outfit);
        Decide(entry.mode, entry.winner);
        // The voice-overs are queued during Push, so the log is emptied right before it.
        m_log.Clear();
        GameEndState& state = Push(entry.randomCharacter);
        EXPECT_EQ(state.GetWinner(), entry.winner);

        const auto& side = state.GetSideCharacters();
        if (entry.randomCharacter)
        {
            // The contestant is drawn at random, so the test asks for the kind of character and
            // not for a certain id.
            ASSERT_EQ(side.size(), 1u);
            EXPECT_TRUE(IsContestantCharacter(side[0]->GetId()));
            EXPECT_EQ(state.GetPlayer1()->GetNameIndex(), 1) << "an entry's index 0 is spoken as 1";
            EXPECT_TRUE(state.GetPlayer1()->IsFemale());
        }
        else
        {
            ASSERT_EQ(side.size(), entry.shown.size());
            for (std::size_t index = 0; index < side.size(); ++index)
            {
                EXPECT_EQ(side[index]->GetId().GetCString(), entry.shown[index]);
                EXPECT_EQ(side[index]->GetVariation().GetCString(), entry.variations[index]);
            }
            EXPECT_EQ(state.GetPlayer1()->GetNameIndex(), 3);
        }
        for (const auto& character : side)
        {
            EXPECT_EQ(GraphOf(character.get()), entry.sideGraph);
            EXPECT_TRUE(character->IsMirrored());
        }
        EXPECT_EQ(state.GetPlayer1()->GetCharacter(), side[0].get());

        Character* host = state.GetHost();
        EXPECT_EQ(host != nullptr, entry.host != Host::None);
        // Player two keeps the host's name index even in the rows without a host; there its
        // character is null.
        EXPECT_EQ(state.GetPlayer2()->GetCharacter(), host);
        EXPECT_EQ(state.GetPlayer2()->GetNameIndex(), GameEndState::HOST_NAME_INDEX);
        if (entry.host == Host::Wins || entry.host == Host::Loses)
        {
            EXPECT_EQ(GraphOf(host), entry.host == Host::Wins ? "CreditsWin" : "CreditsLose");
        }
        if (entry.host == Host::Idles)
        {
            // The idle host is moved by the single animation "stand01" and not by a graph, so its
            // control is checked instead of a graph's name.
            EXPECT_FALSE(host->IsStateGraphEnabled());
            EXPECT_TRUE(host->IsAnimationRegistered("stand01"));
            EXPECT_NE(host->GetCurrentControl(), nullptr);
        }
        EXPECT_EQ(GraphOf(state.GetModerator()), "ModeratorGeneral");
        EXPECT_TRUE(state.GetMoneyBag(0)->IsLoaded());
        EXPECT_TRUE(state.GetMoneyBag(1)->IsLoaded());

        if (entry.result != nullptr)
            EXPECT_THAT(QueuedLines(), testing::ElementsAre(Line("0.00", entry.result), Line("20000.00", "bye_01")));
        else
            EXPECT_THAT(QueuedLines(), testing::IsEmpty()) << "no result, no farewell";
        // Each row needs a newly loaded screen, because the lists and the result are read while
        // loading.
        m_stack.PopAllNow();
    }
}

TEST_F(GameEndStateTest, LoadingSetsUpTheSceneAndWarmsTheConfettiUp)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    m_log.Clear();
    GameEndState& state = Push();
    EXPECT_TRUE(m_log.Contains("Winning Team is: 0"));
    EXPECT_NE(CastManager::GetInstance()->FindCast(GameEndInfo::DATA_SET), nullptr);
    EXPECT_FLOAT_EQ(state.GetInfo()->scrollTime, 9.0f);
    EXPECT_TRUE(state.GetStage()->IsLoaded());
    EXPECT_EQ(state.GetStage()->GetStageName(), String("MainStage"));

    // The numbers pin the screen's own sort key: five records with a total width of 26.
    const SortKeyLayout& layout = state.GetRenderQueue()->GetKeyLayout();
    EXPECT_EQ(layout.GetRecords().size(), 5u);
    EXPECT_EQ(layout.GetTotalWidth(), 26u);
    EXPECT_EQ(CastManager::GetInstance()->FindCast(String(RENDERING_DATA_SET)), nullptr)
        << "the screen keeps its own layout and reads no render settings";

    auto* camera = dynamic_cast<ZMKCamera*>(state.GetCamera());
    // The checks below go through the pointer, so a camera of another type has to stop the test
    // here.
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsPublished());
    EXPECT_EQ(camera->GetShaderMaterial()->GetName(), String("stateCamera"));
    EXPECT_EQ(camera->GetControllerMode(), ZMKCamera::MODE_ANIMATED);
    // The fake has a control for this path once the flight named in the info has been started.
    EXPECT_NE(m_cameraAnimation.ControlOf(kGameEndCamera), nullptr);

    EXPECT_NE(CrowdSound(*state.GetStage(), "clap_big_loop"), Audience::AUDIO_IDLE) << "the audience claps";
    // A page holds four entries and the cursor points behind the last one handed over, so 4 means
    // that entries 0 to 3 are out.
    EXPECT_EQ(state.GetCreditsCursor(), 4u) << "the first page is in the movie";
    EXPECT_TRUE(state.GetCreditsMovie()->IsVisible()) << "shown once loaded";
    std::uint32_t active = 0;
    for (std::uint32_t index = 0; index < ConfettiSystem::PARTICLE_COUNT; ++index)
        active += state.GetConfetti().GetParticle(index).active ? 1 : 0;
    EXPECT_GT(active, 0u) << "ten warm-up steps have emitted";
}

TEST_F(GameEndStateTest, TheTextWallsKeepTheScreenTextureWithItsPictureAndTheScreenKeepsNoCount)
{
    auto* wall = new ShaderMaterial("TEXTWALL_Main_Stairs");
    // Registered before Push, so that the screen finds the wall's material while it loads.
    MaterialRegistry::GetInstance()->Register(wall);
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    Push();
    const auto* screen = dynamic_cast<const TextureManager::Texture*>(wall->GetTexture(Stage::TEXT_WALL_SLOT));
    EXPECT_NE(screen, nullptr);
    // A plain condition instead of an ASSERT, because an early return would leave the wall
    // registered and unreleased.
    if (screen != nullptr)
    {
        EXPECT_NE(screen->GetImpl(), nullptr) << "the picture stays loaded";
        EXPECT_EQ(screen->GetReferenceCount(), 1) << "the wall's count alone";
    }
    MaterialRegistry::GetInstance()->Unregister(wall);
    // Gives back the reference the test has held since it created the material.
    wall->Release();
}

TEST_F(GameEndStateTest, TheMenuMusicIsAskedForOnceLoadedAndFadesWhenTheScreenEnds)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    m_log.Clear();
    Push();
    const std::vector<std::string> messages = m_log.Messages();
    // Compares whole messages and wants exactly one, so a request repeated by a later frame would
    // show up.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string("Unable to start music 'menu'")), 1)
        << "the sample has no music table, so the request shows as this line";
    m_stack.PopAllNow();
    EXPECT_FALSE(m_music.IsPlaying());
}

TEST_F(GameEndStateTest, TheCreditsRunOutIntoTheMainMenu)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    GameEndState& state = Push();
    // Kept for the last check, which comes after the screen has gone; the test counts on the stage
    // outliving the state.
    const Stage& stage = *state.GetStage();
    std::vector<std::uint32_t> cursors;
    // The limit of 200 frames turns a screen that doesn't end into a failure instead of a hang.
    for (int frame = 0; frame < 200 && m_stack.GetTop() == &state; ++frame)
    {
        const std::uint32_t before = state.GetCreditsCursor();
        StackFrame(1.0f);
        // StackFrame may have replaced the state, and the reference would then dangle, so the top
        // is compared again before the cursor is read.
        if (m_stack.GetTop() == &state && state.GetCreditsCursor() != before)
            cursors.push_back(state.GetCreditsCursor());
    }
    // The loop stops as soon as the end screen is off the top; one more frame gives the menu time
    // to arrive.
    StackFrame();
    ASSERT_TRUE(ShowsMainMenu());
    // The first page was handed over while loading. The ten sample entries are used up when the
    // cursor reaches 12, and two empty pages follow, at 16 and 20.
    EXPECT_THAT(cursors, testing::ElementsAre(8u, 12u, 16u, 20u));
    EXPECT_THAT(MainMenuStandIn::s_pushes, testing::ElementsAre("startMinigame 0"));
    EXPECT_FALSE(Manager().IsShowEndRequested());
    EXPECT_EQ(m_stack.GetStateCount(), 1u) << "replaced, not covered";
    EXPECT_EQ(CastManager::GetInstance()->FindCast(GameEndInfo::DATA_SET), nullptr);
    EXPECT_EQ(Manager().GetPlayer(0), nullptr);
    EXPECT_EQ(CrowdSound(stage, "clap_big_loop"), Audience::AUDIO_STOPPING) << "the applause fades out";
}

// With five headlines the page up to 8 shows the last entry, and 12 and 16 are the two empty
// pages. Without entries the page before the first update already counts as empty, so 8 is the
// last cursor.
TEST_F(GameEndStateTest, TheCreditsScrollByTheInfosPageTimeAndEndTwoEmptyPagesAfterTheLastEntry)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    const TemporaryFolder folder;
    const struct
    {
        const char* what;
        const char* table; // null: no file
        std::vector<std::uint32_t> cursors;
    } cases[] = {
        {"no file", nullptr, {8}},
        {"headlines only", "A;B;C;D;E\r\n", {8, 12, 16}},
    };
    for (const auto& c : cases)
    {
        // Push reads the sample's credits first; the row's own table then takes their place.
        GameEndState& state = Push();
        // The rows share one folder, so the row without a file has to come before the one that
        // writes it.
        const std::filesystem::path table = folder.Path() / "Credits.csv";
        if (c.table != nullptr)
            std::ofstream(table, std::ios::binary) << c.table;
        state.LoadCreditsTable(String(table.string().c_str()));
        // The movie asked for the second page when loading swapped it in: the first update hands it over.
        // -trunc(2.25 * 1280 / 9) = -320: the scroll follows the settings' page time of 9 s.
        EXPECT_FALSE(state.UpdateCredits(2.25f)) << c.what;
        const SwfPlayer* movie = state.GetCreditsMovie()->GetMovie()->GetPlayer();
        EXPECT_EQ(SwfStandIn::GetVariables(movie).at("xPosition"), "-320") << c.what;
        // Begins with the cursor after the update above, which is why the expected lists start at
        // 8.
        std::vector<std::uint32_t> cursors = {state.GetCreditsCursor()};
        bool finished = false;
        for (int frame = 0; frame < 200 && !finished; ++frame)
        {
            const std::uint32_t before = state.GetCreditsCursor();
            finished = state.UpdateCredits(1.0f);
            if (state.GetCreditsCursor() != before)
                cursors.push_back(state.GetCreditsCursor());
        }
        EXPECT_TRUE(finished) << c.what;
        EXPECT_EQ(cursors, c.cursors) << c.what;
        // A further update must report the end again and not start another page.
        EXPECT_TRUE(state.UpdateCredits(0.1f)) << "finished stays finished: " << c.what;
        m_stack.PopAllNow();
    }
}

TEST_F(GameEndStateTest, SkipOrBackOfAnyPlayerOnTheFirstFrameEndsTheScreen)
{
    const std::pair<std::uint32_t, std::int32_t> presses[] = {
        {GameEndState::ACTION_SKIP, 0}, {GameEndState::ACTION_BACK, 1}, {GameEndState::ACTION_SKIP, 1}};
    for (const auto& [action, controller] : presses)
    {
        SCOPED_TRACE(controller);
        MainMenuStandIn::s_pushes.clear();
        // The screen lowers the request when it ends, so it is raised anew for each press.
        Manager().RequestShowEnd();
        AddMember(0, "HipGuy");
        Decide(MiniGameManager::MODE_SHOW, 0);
        Push();
        // Set before the first frame after loading, so the very first update has to react to it.
        m_input->Set(action, controller, 1.0f);
        StackFrame();
        // Released at once, so that the press reaches neither the frames below nor the next row.
        m_input->ReleaseAll();
        // The request is already gone in the frame of the press, before the menu has come up.
        EXPECT_FALSE(Manager().IsShowEndRequested());
        StackFrame();
        StackFrame();
        EXPECT_TRUE(ShowsMainMenu());
        EXPECT_THAT(MainMenuStandIn::s_pushes, testing::ElementsAre("startMinigame 0"));
        m_stack.PopAllNow();
    }
}

TEST_F(GameEndStateTest, EditedPlacementsMoveEveryoneAndANewFlightRestartsTheCamera)
{
    // Five members for four placements: the last index, 4, has to fall back to placement 3.
    for (const char* id : {"HipGuy", "Beau", "StrongGuy", "HippyGirl", "SchoolTeacher"})
        AddMember(0, id);
    Decide(MiniGameManager::MODE_SHOW, 0);
    GameEndState& state = Push();
    // The info counts as changed after loading, so this first update places everyone and clears
    // the mark.
    StackFrame();
    GameEndInfo& info = *state.GetInfo();
    EXPECT_FALSE(info.changed) << "the first update has placed everyone";
    EXPECT_EQ(state.GetSideCharacters()[3]->GetTransform().GetPosition(), info.characterPosition[3]);
    EXPECT_EQ(state.GetSideCharacters()[4]->GetTransform().GetPosition(), info.characterPosition[3])
        << "a fifth member stands at the fourth placement";
    EXPECT_EQ(state.GetModerator()->GetTransform().GetPosition(), info.hostPosition);
    EXPECT_EQ(state.GetHost()->GetTransform().GetPosition(), info.tamoPosition);
    EXPECT_EQ(state.GetMoneyBag(1)->GetTransform().GetPosition(), info.suitcasePosition[1]);

    info.characterPosition[0] = Vector3(7.0f, 0.0f, -3.0f);
    // An update with the mark still cleared: the edited position must be left alone.
    StackFrame();
    EXPECT_NE(state.GetSideCharacters()[0]->GetTransform().GetPosition(), info.characterPosition[0])
        << "nothing moves until the info has changed";
    info.changed = true;
    StackFrame();
    EXPECT_EQ(state.GetSideCharacters()[0]->GetTransform().GetPosition(), Vector3(7.0f, 0.0f, -3.0f));

    info.cameraAnimation = kOtherCamera;
    info.changed = true;
    StackFrame();
    EXPECT_NE(m_cameraAnimation.ControlOf(kOtherCamera), nullptr);
    // The old flight's control has to be gone, not merely unused beside the new one.
    EXPECT_EQ(m_cameraAnimation.ControlOf(kGameEndCamera), nullptr);
    // The remembered flight goes back to the sample's for the tests after this one.
    info.cameraAnimation = kGameEndCamera;
    info.changed = true;
    StackFrame();
    EXPECT_NE(m_cameraAnimation.ControlOf(kGameEndCamera), nullptr);
}

TEST_F(GameEndStateTest, TheCameraFliesAtTheFramesPace)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    GameEndState& state = Push();
    auto* camera = dynamic_cast<ZMKCamera*>(state.GetCamera());
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->GetControllerMode(), ZMKCamera::MODE_ANIMATED);
    const TimelineCameraController& flight = camera->GetTimelineController();
    // The stage advances every camera once a frame; the screen's own update moves only its screen camera.
    for (const float dt : {0.25f, 0.5f})
    {
        // Takes the difference over one frame, since the flight may already have moved. If the
        // stage and the screen both advanced the camera, a frame of 0.25 s would show up as 0.5.
        const float before = flight.GetTime();
        StackFrame(dt);
        EXPECT_FLOAT_EQ(flight.GetTime() - before, dt);
    }
}

// The credits from the main menu have no player list: their one random contestant stands for player one.
TEST_F(GameEndStateTest, TheCreditsFromTheMenuStandTheirOneContestantAsPlayerOneAndRun)
{
    Decide(MiniGameManager::MODE_PRACTICE, 0);
    GameEndState& state = Push(true);
    // Has to hold before front() is called below, which needs a character in the list.
    ASSERT_EQ(state.GetSideCharacters().size(), 1u);
    ASSERT_NE(state.GetPlayer1(), nullptr);
    EXPECT_EQ(state.GetPlayer1()->GetCharacter(), state.GetSideCharacters().front().get());
    StackFrame();
    // Fills the render queue; RenderTop then draws from it, so the order of the two matters.
    m_stack.PrepareRenderAll();
    EXPECT_GT(state.GetRenderQueue()->GetItemCount(), 0u) << "the stage and the others are queued";

    Direct3DDevice().RecordUserPrimitives(true);
    // This test opens the scene around RenderTop itself; the test below leaves that to the
    // rendering code.
    Device().BeginScene();
    m_stack.RenderTop();
    Device().EndScene();
    const std::vector<D3D9UserPrimitiveDraw> draws = Direct3DDevice().GetUserPrimitiveDraws();
    Direct3DDevice().RecordUserPrimitives(false);
    std::size_t batches = 0;
    // A scrap takes two triangles, so a batch of 1000 scraps has 2000 primitives, and ten batches
    // cover 10,000 scraps. Other draws differ in their count and are passed over.
    for (const D3D9UserPrimitiveDraw& draw : draws)
        batches += draw.primitiveCount == 2000 ? 1 : 0;
    EXPECT_EQ(batches, 10u) << "the confetti is drawn after the scene";
}

// One batch of a thousand confetti scraps, and the flares.
constexpr const char* kConfettiBatch = "IDirect3DDevice9::DrawPrimitiveUP(4, 2000, vertices, 36)";
// In Direct3D 9 the 4 stands for a triangle list and the last number is the vertex stride in
// bytes. The 60 triangles are two for each of the 30 flares.
constexpr const char* kFlares = "IDirect3DDevice9::DrawPrimitiveUP(4, 60, vertices, 24)";

// The device takes draws only inside a scene, and the frame opens none around the state: the confetti,
// drawn into the scene target after the queue, lands there all the same.
TEST_F(GameEndStateTest, TheConfettiReachesTheScreen)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 0);
    Push();
    StackFrame();
    m_stack.PrepareRenderAll();
    // Empties the log after the preparation, so that what is counted below comes from this one
    // RenderTop.
    ClearCalls();
    m_stack.RenderTop();
    const LoggedDraws draws = DrawsInCallLog();
    EXPECT_THAT(draws.outsideAScene, testing::IsEmpty());
    EXPECT_EQ(std::count(draws.all.begin(), draws.all.end(), kConfettiBatch), 10);
    EXPECT_EQ(std::count(draws.all.begin(), draws.all.end(), kFlares), 1);
}

TEST_F(GameEndStateTest, LoadsOnTheStacksLoaderThread)
{
    AddMember(0, "HipGuy");
    Decide(MiniGameManager::MODE_SHOW, 1);
    // Left empty at first, so that the stack can be built inside the block below and still live on
    // after it.
    std::optional<GameStateStack> threaded;
    {
        // The threaded mode covers the building of the stack; with the end of the block the
        // fixture's inline mode is back.
        const ScopedThreadingMode threads(ThreadingMode::Threaded);
        threaded.emplace();
    }
    // The fixture gave the cameras to its own stack, so this one needs them too before it gets a
    // state.
    threaded->SetCameras(&m_cameras);
    threaded->QueuePush(new GameStateParameters("GameEndState"));
    // The loader thread finishes at its own time, so commands are processed until the state is on
    // top. The ASSERT guards the cast below against an empty stack.
    ASSERT_TRUE(PollUntil([&] { return threaded->GetTop() != nullptr; }, [&] { threaded->ProcessCommands(FRAME); }));
    auto& state = static_cast<GameEndState&>(*threaded->GetTop());
    EXPECT_EQ(GraphOf(state.GetSideCharacters()[0].get()), "CreditsLose");
    EXPECT_TRUE(state.GetStage()->IsLoaded());
    threaded->Update(FRAME);
    // The fixture's destructor empties m_stack and knows nothing of this stack, so its state is
    // popped here while the services are still published.
    threaded->PopAllNow();
}
