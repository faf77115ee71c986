/*
 * Drives the pause menu from opening to leaving and checks what it changes around itself: the
 * state stack, sound, Flash focus and input, cursor, hotspots and save data. Most tests open the
 * menu with Pause, send it the movie's callbacks by name, run frames, and read the result from the
 * stack, the movie's recorded writes and calls, or the log. A callback such as a volume change
 * acts at once, while a change of screen or state shows after further frames. Two tests queue the
 * push themselves, to catch the menu while it is still loading. Recorded calls and log lines pile
 * up, so they are cleared before a step whose count matters.
 */
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundSampleData.h"
#include "data/files/FileSystem.h"
#include "render/shaders/ShaderManager.h"
#include "scene/materials/MaterialDefinitionCache.h"
#include "tests/gameflow/pause/PauseFixture.h"
#include "tests/support/SampleData.h"
#include "tests/support/minigames/ScriptedMiniGame.h"
#include "tests/support/minigames/ShowIntroCast.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudGeneric.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace
{
constexpr std::uint32_t kPauseBack = 0x40554001;
constexpr std::uint32_t kPauseDown = 0x40554006;
constexpr std::uint32_t kPausePointerX = 0x40564000;
constexpr std::uint32_t kPausePointerY = 0x40564001;
constexpr std::uint32_t kPausePointerMoveX = 0x40564002;

using PauseStateTest = PauseFixture;

// Counts whole entries that are equal to the call, not entries that merely contain it.
std::size_t CountOf(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}
} // namespace

TEST_F(PauseStateTest, PausingShowsTheMenuOverTheGameWithItsPicturesCyclingAndTheSoundPaused)
{
    // Input starts switched off so that the check after the resume can tell a restored value from
    // one that was simply left on.
    FlashFile::SetInputEnabled(false);
    PauseState& pause = Pause();
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame", "PauseState"));
    // The text stops before the rest of the picture's name, so one count covers the load lines of
    // all three pictures.
    EXPECT_EQ(Count("Load Tutorial Texture: [PFP]/Tutorials/WoLiegtWasMiniGame_0"), 3u);
    ASSERT_EQ(pause.GetPageCount(), 3u);
    EXPECT_EQ(FlashFile::FindSubstitution("pauseTexture"), pause.GetPage(0));
    EXPECT_THAT(Writes(Movie()), testing::IsSupersetOf({"isTryoutMode bool false", "minigameIndex s32 7",
                                                         "showMenuPopup bool true", "platform utf16 \"pc\""}));
    EXPECT_THAT(Calls(Movie()), testing::IsSupersetOf({"method updateMenu", "method replaceTexture"}));
    EXPECT_TRUE(Movie().IsVisible());
    EXPECT_EQ(FlashFile::GetFocusedFile(), Movie().GetMovie());
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    EXPECT_TRUE(SoundEngine::GetInstance()->IsPaused());
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &Movie());

    // Every 1.5 s the next picture: 1, 2, 0, 1.
    std::vector<std::uint32_t> shown;
    for (int step = 0; step < 4; ++step)
    {
        // Three frames of 0.5 s make one 1.5 s period. 0.5 is exact in binary, so the sum reaches
        // 1.5 without a rounding error that could delay the change by a frame.
        for (int frame = 0; frame < 3; ++frame)
            Frame(0.5f);
        shown.push_back(pause.GetPageIndex());
        EXPECT_EQ(FlashFile::FindSubstitution("pauseTexture"), pause.GetPage(pause.GetPageIndex()));
    }
    EXPECT_THAT(shown, ElementsAre(1u, 2u, 0u, 1u));

    // Resume: the menu goes and everything it changed comes back.
    pause.OnMenuCallback("triggerResume");
    // The first frame lets the menu act on the request; the second covers a pop that was queued
    // during that frame's update.
    Frame();
    Frame();
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame"));
    EXPECT_FALSE(SoundEngine::GetInstance()->IsPaused());
    EXPECT_EQ(FlashFile::FindSubstitution("pauseTexture"), nullptr);
    // Off again, as the test set it before pausing, not merely at some default.
    EXPECT_FALSE(FlashFile::IsInputEnabled());
    EXPECT_NE(FlashFile::GetFocusedFile(), Movie().GetMovie());
    EXPECT_FALSE(Movie().IsVisible());
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), nullptr);
}

TEST_F(PauseStateTest, PicturesComeFromTheMinigamesFolderOrThePlaceholder)
{
    // The same minigame has three pictures normally and one with isMove set; a minigame without
    // pictures gets a single placeholder page instead of none.
    const struct
    {
        const char* name;
        std::int32_t isMove;
        std::size_t pages;
        bool placeholder;
    } cases[] = {
        {"WoLiegtWasMiniGame", 0, 3, false},
        {"WoLiegtWasMiniGame", 1, 1, false}, // the motion controller's pictures
        {"ToveskMiniGame", 0, 1, true},
    };
    // This takes a count on the shared texture, which the Release at the end of the test gives
    // back.
    TextureManager::Texture* missing = TextureManager::GetInstance()->GetMissingTexture();
    for (const auto& c : cases)
    {
        m_log.Clear();
        // Read before the menu opens, so the checks below measure the menu's own count: one more
        // while the placeholder page is shown, and none left after the resume.
        const std::int32_t placeholderCount = missing->GetReferenceCount();
        PauseState& pause = Pause(c.name, 0, 0, c.isMove);
        ASSERT_EQ(pause.GetPageCount(), c.pages) << c.name;
        EXPECT_EQ(pause.GetPage(0) == missing, c.placeholder) << c.name;
        EXPECT_EQ(missing->GetReferenceCount(), placeholderCount + (c.placeholder ? 1 : 0))
            << c.name << ": the placeholder page holds one count";
        EXPECT_EQ(Count("Cannot find tutorial textures! There has to be at least 1 image!!! "
                        "([PFP]/Tutorials/ToveskMiniGame_01.tga)"),
                  c.placeholder ? 1u : 0u);
        if (c.pages == 1)
        {
            // One picture: no further exchange, however long the menu stays.
            SwfStandIn::ClearLogs();
            // Ten frames of 0.5 s are 5 s, enough for three picture changes if the menu tried to
            // exchange its single page.
            for (int frame = 0; frame < 10; ++frame)
                Frame(0.5f);
            EXPECT_EQ(CountOf(Calls(Movie()), "method replaceTexture"), 0u) << c.name;
        }
        pause.OnMenuCallback("triggerResume");
        // The menu has to be gone before the count is compared and before the next case pauses the
        // game again.
        Frame();
        Frame();
        ASSERT_THAT(StateNames(), ElementsAre("PausedGame"));
        EXPECT_EQ(missing->GetReferenceCount(), placeholderCount) << c.name;
    }
    missing->Release();
}

TEST_F(PauseStateTest, ExitLeavesForTheMainMenuOrEndsTheTryout)
{
    const struct
    {
        const char* what;
        std::int32_t mode;
        std::int32_t isTryout;
        // The stack expected after the exit. A tryout returns to the game below, while the other
        // exits replace the whole stack with the main menu.
        std::vector<std::string> states;
        // What the main menu was pushed with: startMinigame is 1 after practice and 0 after a show
        // or team game. It stays empty for a tryout, which never gets there.
        std::vector<std::string> pushes;
    } cases[] = {
        {"show", MiniGameManager::MODE_SHOW, 0, {"MainMenuState"}, {"startMinigame 0"}},
        {"team", MiniGameManager::MODE_TEAM, 0, {"MainMenuState"}, {"startMinigame 0"}},
        {"practice", MiniGameManager::MODE_PRACTICE, 0, {"MainMenuState"}, {"startMinigame 1"}},
        {"tryout", MiniGameManager::MODE_PRACTICE, 1, {"PausedGame"}, {}},
    };
    // The show's two players, whom its games reach until they are gone, with the shaders and the
    // definition cache their characters' materials are built with.
    ShaderManager shaders;
    // The shader manager and the definition cache are locals published through global pointers, so
    // they have to be set before the first character is built and cleared before this test
    // returns.
    ShaderManager::SetInstance(&shaders);
    MaterialDefinitionCache definitions;
    MaterialDefinitionCache::SetInstance(&definitions);
    // Builds the model path from the id, which serves as both folder and file name: "Tamo" gives
    // Tamo/Tamo.gr2 under the characters folder.
    const auto character = [](const char* id) {
        const std::string path = SampleDataPath("/DvdPc/Common/Characters/") + id + "/" + id + ".gr2";
        return std::make_unique<Character>(String(id), String(path.c_str()), String("Default"));
    };
    const std::unique_ptr<Character> firstCharacter = character("HipGuy");
    const std::unique_ptr<Character> secondCharacter = character("Tamo");
    Player first(firstCharacter.get(), nullptr, 0);
    Player second(secondCharacter.get(), nullptr, 1);
    // The manager is given addresses of locals, so the players must be taken out again at the end
    // of the test.
    MiniGameManager::GetInstance()->SetPlayers(&first, &second);
    // The shows open with their intro, which stands the players with the moderator.
    FileSystem::GetInstance()->AddShortcut("[CHARP]", SampleDataPath("/DvdPc/Common/Characters").c_str());
    ShowIntroCast cast;
    for (const auto& c : cases)
    {
        // The previous case may have ended in the main menu, so each case rebuilds the stack with
        // the paused game at the bottom. The recorded pushes are cleared after that, so that just
        // this case's exit counts.
        m_stack.PopAllNow();
        Push(new GameStateParameters("PausedGame"));
        MainMenuStandIn::s_pushes.clear();
        MiniGameManager& manager = *MiniGameManager::GetInstance();
        // Lives for one pass of the loop, which is why the manager's pointer is reset before the
        // pass ends, even after a tryout that keeps the game running in the manager.
        ScriptedMiniGame game("WoLiegtWasMiniGame", 5.0f, 0, 0);
        manager.SetRunningMiniGame(&game);
        manager.SetModeAlone(c.mode);
        // Set beforehand so that the check below sees the difference: leaving for the main menu
        // withdraws the request, while a tryout's exit ends with it standing.
        manager.RequestShowEnd();
        // Drawing starts switched off, so finding it on after the exit shows that it was turned on
        // along the way and not just left alone.
        FlashFile::SetRenderingEnabled(false);
        SwfStandIn::ClearLogs();
        PauseState& pause = Pause("WoLiegtWasMiniGame", c.isTryout, c.mode == MiniGameManager::MODE_PRACTICE);
        // No back-to-menu popup in practice or in a tryout.
        EXPECT_THAT(Writes(Movie()), Contains(c.mode == MiniGameManager::MODE_PRACTICE ? "showMenuPopup bool false"
                                                                                     : "showMenuPopup bool true"))
            << c.what;
        pause.OnMenuCallback("triggerExit");
        EXPECT_EQ(Count(PlayedLine("sfx_buttonpress")), 1u);
        m_log.Clear();
        // Four frames give room for the menu to go, and for the main menu's push, which alone
        // takes two rounds of commands.
        for (int frame = 0; frame < 4; ++frame)
            Frame();
        std::vector<std::string> expected(c.states.begin(), c.states.end());
        EXPECT_EQ(StateNames(), expected) << c.what;
        EXPECT_EQ(MainMenuStandIn::s_pushes, c.pushes) << c.what;
        EXPECT_EQ(manager.IsShowEndRequested(), c.isTryout == 1) << c.what;
        // A tryout ends with its minigame finished; the other exits leave the minigame.
        EXPECT_EQ(game.GetRunState() == MiniGame::RUN_STATE_FINISHED, c.isTryout == 1) << c.what;
        EXPECT_EQ(manager.GetRunningMiniGame() == &game, c.isTryout == 1) << c.what;
        manager.SetRunningMiniGame(nullptr);
        EXPECT_TRUE(FlashFile::IsRenderingEnabled()) << "Flash drawing stays on after an exit: " << c.what;
        manager.ClearShowEndRequest();
    }
    // These global pointers refer to locals of this test, so they are cleared before those locals
    // are destroyed.
    MiniGameManager::GetInstance()->SetPlayers(nullptr, nullptr);
    FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
    MaterialDefinitionCache::SetInstance(nullptr);
    ShaderManager::SetInstance(nullptr);
}

TEST_F(PauseStateTest, BackClosesTheOpenPopupFirstThenResumes)
{
    PauseState& pause = Pause();
    // The test sets the movie's variable itself. The menu reads it to decide whether back closes
    // the popup or leaves the pause.
    FlashFile::SetBool(Movie().GetMovie(), "isMenuPopUpOpen", true);
    SwfStandIn::ClearLogs();
    m_input.Set(kPauseBack, 1, 1.0f);
    Frame();
    m_input.ReleaseAll();
    EXPECT_THAT(Calls(Movie()), Contains("method closeBackToMenuPopUp"));
    EXPECT_EQ(pause.GetShownScreen(), PauseState::SCREEN_MAIN);
    // One more frame, so that a resume queued by mistake would show up in the stack check below.
    Frame();
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame", "PauseState"));

    // The movie closed its popup; the second back resumes.
    FlashFile::SetBool(Movie().GetMovie(), "isMenuPopUpOpen", false);
    m_input.Set(kPauseBack, 0, 1.0f);
    Frame();
    // Released at once, so the next frame does not see a second back press.
    m_input.ReleaseAll();
    Frame();
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame"));
}

TEST_F(PauseStateTest, OptionsChangeTheChannelsLiveAndBackRestoresTheKeptVolumes)
{
    PauseState& pause = Pause();
    pause.OnMenuCallback("triggerOptions");
    SwfStandIn::ClearLogs();
    SwfStandIn::ClearLogs();
    Frame();
    EXPECT_EQ(pause.GetShownScreen(), PauseState::SCREEN_OPTIONS);
    // The movie works in percent and the channels in 0 to 1: 0.8 is written as 80 and 0.5 as 50.
    EXPECT_THAT(Writes(Movie()), testing::IsSupersetOf({"soundVolume s32 80", "voiceOverVolume s32 80", "musicVolume s32 50"}));
    EXPECT_THAT(Calls(Movie()), testing::IsSupersetOf({"method setAllSliderPositions", "method enableOptions"}));

    // The movie moves its sliders and reports each.
    FlashFile::SetFloat(Movie().GetMovie(), "soundVolume", 30.0f);
    FlashFile::SetFloat(Movie().GetMovie(), "musicVolume", 150.0f);
    pause.OnMenuCallback("UpdateSoundVolume");
    pause.OnMenuCallback("UpdateMusicVolume");
    EXPECT_FLOAT_EQ(Volume(0), 0.3f);
    EXPECT_FLOAT_EQ(Volume(3), 0.3f);
    EXPECT_FLOAT_EQ(Volume(2), 1.0f) << "clamped by the channel";
    EXPECT_TRUE(pause.IsMusicPreviewPlaying());
    // A single preview is heard at a time: moving the voice slider ends the music preview that the
    // music slider had started.
    FlashFile::SetFloat(Movie().GetMovie(), "voiceOverVolume", 10.0f);
    pause.OnMenuCallback("UpdateVoiceOverVolume");
    EXPECT_FLOAT_EQ(Volume(1), 0.1f);
    EXPECT_FALSE(pause.IsMusicPreviewPlaying());
    EXPECT_TRUE(pause.IsVoicePreviewPlaying());

    pause.OnMenuCallback("triggerBack");
    EXPECT_FALSE(pause.IsVoicePreviewPlaying());
    EXPECT_EQ(pause.GetRequestedScreen(), PauseState::SCREEN_MAIN);
    // Checked before any frame runs: back restores the four volumes inside the callback, and the
    // change to the main screen alone waits for the next frame.
    EXPECT_THAT((std::vector<float>{Volume(0), Volume(1), Volume(2), Volume(3)}), ElementsAre(0.8f, 0.8f, 0.5f, 0.8f));
    SwfStandIn::ClearLogs();
    Frame();
    EXPECT_THAT(Calls(Movie()), Contains("method disableOptions"));
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame", "PauseState"));
}

TEST_F(PauseStateTest, ConfirmKeepsTheVolumesInTheActiveProfileOnly)
{
    // The volume reaches the channel in both rounds. Without an active profile there is nowhere to
    // keep it, and the save's values stay at 0.
    for (const bool withProfile : {true, false})
    {
        ZMK3SaveData data;
        if (withProfile)
        {
            data.SetActiveProfile(0);
            data.SetProfileInUse(true);
        }
        else
        {
            data.ClearActiveProfile();
        }
        // The save is a local of this round, so the earlier current one is kept here and put back
        // before the round ends.
        ZMK3SaveData* previous = ZMK3SaveData::SetCurrent(&data);
        PauseState& pause = Pause();
        pause.OnMenuCallback("triggerOptions");
        Frame();
        FlashFile::SetFloat(Movie().GetMovie(), "musicVolume", 25.0f);
        pause.OnMenuCallback("UpdateMusicVolume");
        pause.OnMenuCallback("triggerConfirm");
        EXPECT_EQ(Count(PlayedLine("sfx_confirm")), 1u);
        EXPECT_FALSE(pause.IsMusicPreviewPlaying());
        EXPECT_FLOAT_EQ(Volume(2), 0.25f);
        EXPECT_FLOAT_EQ(data.GetSoundVolumeMusic(), withProfile ? 0.25f : 0.0f);
        // Confirm stores all the volumes, not just the moved one: the sound volume was not touched
        // and is saved as 0.8.
        EXPECT_FLOAT_EQ(data.GetSoundVolumeSfx(), withProfile ? 0.8f : 0.0f);
        // Backing out of the main menu after the confirmation resumes and keeps the new music volume.
        Frame();
        // On the main screen back means resume. It must not bring back the 0.5 that was kept when
        // the options opened, because confirm has replaced it.
        pause.OnMenuCallback("triggerBack");
        Frame();
        Frame();
        EXPECT_FLOAT_EQ(Volume(2), 0.25f);
        EXPECT_THAT(StateNames(), ElementsAre("PausedGame"));
        ZMK3SaveData::SetCurrent(previous);
        // Both rounds expect exactly one confirm sound and start from a music volume of 0.5, so
        // the log and the channel are reset here.
        m_log.Clear();
        SoundEngine::GetInstance()->FindChannel(2)->SetVolume(0.5f);
    }
}

TEST_F(PauseStateTest, AnEngineAlreadyPausedStaysPaused)
{
    // Paused by someone else before the menu opens. Resuming gives back the state that was found,
    // so the engine has to stay paused.
    SoundEngine::GetInstance()->SetPaused(true);
    PauseState& pause = Pause();
    pause.OnMenuCallback("triggerResume");
    Frame();
    Frame();
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame"));
    EXPECT_TRUE(SoundEngine::GetInstance()->IsPaused());
    // The engine is shared, so the test undoes its own pause.
    SoundEngine::GetInstance()->SetPaused(false);
}

TEST_F(PauseStateTest, APauseStillLoadingAtExitLeavesTheGameBelowAsItWas)
{
    // The game below has its own hotspots, cursor type and focus.
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // Gives the movie's hotspots to the saved level and none to the current one, so the checks
    // below can tell whether the menu pushed or popped a level.
    hotspots.SetActiveElement(&Movie());
    hotspots.PushState();
    hotspots.SetActiveElement(nullptr);
    FlashCursor::PushCursorType(3);
    FlashFile* gameFocus = Movie().GetMovie();
    FlashFile::SetFocusedFile(gameFocus);

    auto* parameters = new GameStateParameters("PauseState");
    parameters->SetString("minigameName", "WoLiegtWasMiniGame");
    m_stack.QueuePush(parameters);
    // A single round on purpose: Push would run two and put the menu on the stack.
    m_stack.ProcessCommands(FRAME); // loaded, not yet on the stack
    // Dropping the loaded menu must not run the undo steps of a resume, since it never took over
    // the focus, the cursor, the hotspots or the sound. An extra pop would take away the game's
    // own entries.
    m_stack.PopAllNow();

    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), 3);
    EXPECT_EQ(FlashFile::GetFocusedFile(), gameFocus);
    EXPECT_FALSE(SoundEngine::GetInstance()->IsPaused());
    EXPECT_EQ(hotspots.GetActiveElement(), nullptr) << "the game's hotspots are as it left them";
    // Reaches the level saved at the start, which shows that the hotspot levels are still
    // balanced.
    hotspots.PopState();
    EXPECT_EQ(hotspots.GetActiveElement(), &Movie()) << "and the ones it saved are still there";
    hotspots.SetActiveElement(nullptr);
    FlashCursor::PopCursorType();
    FlashFile::SetFocusedFile(nullptr);
}

TEST_F(PauseStateTest, TheGamesSoundWaitsWhileTheMenusPreviewIsHeard)
{
    SoundEngine& engine = *SoundEngine::GetInstance();
    SoundSampleData* music = engine.LoadSound("[CP]/Audio/Music/music_minigame_intro.wav");
    // Plays on channel 2, the same channel as the menu's music preview, so the two can be told
    // apart by their voices alone.
    SoundControl* gameSound = engine.CreateControl(music, 2);
    gameSound->SetLoopCount(0);
    gameSound->Play();
    PauseState& pause = Pause();
    // The game's sound was started first and so has the front voice; the preview started later is
    // looked up at the back.
    EXPECT_EQ(SndlibStandIn::GetVoices().front().status, SNDLIB_STATUS_STOPPED);

    pause.OnMenuCallback("triggerOptions");
    Frame();
    pause.OnMenuCallback("UpdateMusicVolume");
    // The preview is heard while the engine is paused, so the pause must not hold back sounds the
    // menu itself starts.
    EXPECT_EQ(SndlibStandIn::GetVoices().back().status, SNDLIB_STATUS_PLAYING);

    pause.OnMenuCallback("triggerBack");
    Frame();
    pause.OnMenuCallback("triggerResume");
    Frame();
    Frame();
    EXPECT_THAT(StateNames(), ElementsAre("PausedGame"));
    // The voice that was stopped by the pause plays again after the resume, and its control is
    // still in the playing state.
    EXPECT_EQ(SndlibStandIn::GetVoices().front().status, SNDLIB_STATUS_PLAYING);
    EXPECT_EQ(gameSound->GetState(), SoundControl::PLAYING);
    // The control plays this sample, so it is released before the sample is.
    engine.ReleaseControl(&gameSound);
    music->Release();
}

TEST_F(PauseStateTest, CallbacksPlayTheirSoundsAndUnknownOnesAreLogged)
{
    PauseState& pause = Pause();
    const struct
    {
        const char* callback;
        const char* sound;
    } cases[] = {{"playOnOverSfx", "sfx_buttonrollover"}, {"sfx_buttonpress", "sfx_buttonpress"},
                 {"playArrowButtonClickSfx", "sfx_arrows"}, {"openPopup", "sfx_popupopen"},
                 {"closePopup", "sfx_popupclose"}};
    for (const auto& c : cases)
    {
        // Cleared for each callback, because the count of 1 would otherwise take in the sounds of
        // earlier cases.
        m_log.Clear();
        pause.OnMenuCallback(c.callback);
        EXPECT_EQ(Count(PlayedLine(c.sound)), 1u) << c.callback;
        // These callbacks make a sound and nothing more; the requested screen stays the main one,
        // even for the two popup names.
        EXPECT_EQ(pause.GetRequestedScreen(), PauseState::SCREEN_MAIN);
    }
    // A name the menu does not know leaves a log line with that name in it.
    pause.OnMenuCallback("explode");
    EXPECT_EQ(Count("Unhandled flash callback! (explode)"), 1u);
}

TEST_F(PauseStateTest, MovingTheMouseClearsTheSelectionAndADirectionSelectsTheNearestHotspot)
{
    Pause();
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    ASSERT_EQ(hotspots.GetHotspotCount(), 3);
    // The menu opens with its second entry selected, so the cleared selection below is a real
    // change.
    EXPECT_EQ(hotspots.GetSelectedIndex(), 1);
    // The movement clears the selection, while the two position values set where the next
    // direction press starts from.
    m_input.Set(kPausePointerMoveX, 0, 3.0f);
    m_input.Set(kPausePointerX, 0, 650.0f);
    m_input.Set(kPausePointerY, 0, 480.0f);
    Frame();
    EXPECT_EQ(hotspots.GetSelectedIndex(), HotspotManager::NO_SELECTION);
    m_input.ReleaseAll();
    // With nothing selected, the search starts at the last pointer position. From (650, 480) to
    // (640, 500) is 10 across and 20 down, about 22 units.
    m_input.Set(kPauseDown, 0, 1.0f);
    Frame();
    EXPECT_EQ(hotspots.GetSelectedIndex(), 2) << "the hotspot at (640, 500) is nearest to (650, 480)";
}

TEST_F(PauseStateTest, TheAbortedControllerMessageLeavesForTheMainMenu)
{
    // The manager is in practice mode, but the main menu is still pushed with startMinigame 0,
    // where the practice exit tested above passes 1. The requested show end is withdrawn as well.
    MiniGameManager::GetInstance()->SetMode(MiniGameManager::MODE_PRACTICE);
    MiniGameManager::GetInstance()->RequestShowEnd();
    PauseState& pause = Pause();
    pause.OnControllerAbort();
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_THAT(StateNames(), ElementsAre("MainMenuState"));
    EXPECT_THAT(MainMenuStandIn::s_pushes, ElementsAre("startMinigame 0"));
    EXPECT_FALSE(MiniGameManager::GetInstance()->IsShowEndRequested());
}

namespace
{
// The state under the menu keeps navigating the hotspots every frame, as a minigame's menu does while
// the pause menu loads.
class NavigatingGame final : public GameState
{
public:
    String GetName() const override { return String("NavigatingGame"); }
    void Initialize(GameStateParameters&) override {}
    void Load(GameStateParameters&) override {}
    void OnLoaded(GameStateParameters&) override {}
    void Shutdown() override {}
    void Update(float, bool isTop) override
    {
        // Stops as soon as the pause menu covers it, so its changes end when the menu is on top.
        if (!isTop)
            return;
        HotspotManager& hotspots = *HotspotManager::GetInstance();
        // Switches between the first two hotspots on each update, so the selection keeps changing
        // while the menu loads on the other thread.
        hotspots.SetSelectedIndex(hotspots.GetSelectedIndex() == 0 ? 1 : 0);
        // Also takes the focus away each time, so the menu has to claim it after the game's last
        // update, not during its loading.
        FlashFile::SetFocusedFile(nullptr);
    }
    void PrepareRender() override {}
    void Render() override {}
};
} // namespace

TEST_F(PauseStateTest, TheMenuLoadsOnTheLoaderThreadWhileTheGameBelowStillNavigates)
{
    GameStateRegistry::Register("NavigatingGame", []() -> GameState* { return new NavigatingGame(); });
    {
        // Threaded loading applies inside this block; the fixture runs inline. The block has its
        // own stack, as the fixture's is set not to load on a thread.
        ScopedThreadingMode threaded(ThreadingMode::Threaded);
        GameStateStack stack;
        stack.QueuePush(new GameStateParameters("NavigatingGame"));
        // How long the loader thread takes is not fixed, so the loop waits for the state count and
        // not for a number of frames.
        while (stack.GetStateCount() < 1)
            stack.ProcessCommands(FRAME);
        auto* parameters = new GameStateParameters("PauseState");
        parameters->SetString("minigameName", "WoLiegtWasMiniGame");
        stack.QueuePush(parameters);
        while (stack.GetStateCount() < 2)
        {
            stack.ProcessCommands(FRAME);
            // Updates run during the loading as well, which lets the game below change hotspots
            // and focus at the same time as the loader works.
            stack.Update(FRAME);
        }
        EXPECT_EQ(stack.GetTop()->GetName(), String("PauseState"));
        // The movie holds hotspots and focus although the game kept changing both until the menu
        // covered it.
        EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &Movie());
        EXPECT_EQ(FlashFile::GetFocusedFile(), Movie().GetMovie());
        // Emptied while the pause movie is still loaded and before the creator registered for this
        // test is removed.
        stack.PopAllNow();
    }
    GameStateRegistry::Register("NavigatingGame", nullptr);
}
