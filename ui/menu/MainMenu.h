#pragma once

#include "data/xml/CsvTable.h"
#include "foundation/core/RandomGenerator.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuSaveGate.h"
#include "ui/menu/MenuScreenId.h"
#include "ui/menu/MenuStage.h"
#include "ui/menu/MenuVoiceOvers.h"
#include "ui/menu/NamesTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Cast;
class MainMenuScreen;
class UiAssetRequestList;
class UiMenuRenderer;
class TextureImpl;
template <typename Impl>
class TextureBase;

// What the main-menu game state may find asked of it by the current screen.
enum class MenuRequest : std::uint8_t
{
    // The shop of unlockables (main screen).
    Unlockables,
    // The downloadable content (main screen).
    Dlc,
    // Quit the game (profile screen).
    Exit,
    // The credits (options screen).
    Credits,
};

// The scene behind the main menu: the studio with its stage (MenuStage), the eight menu screens with
// the current one, the camera flights between the menu positions (no input while the camera moves), the
// moderator's voice-overs (MenuVoiceOvers), the profile's saves (MenuSaveGate), and the requests the
// main-menu game state polls (start a game, the shop, the credits, quit). The screens reach it through
// MenuHost.
//
// The game state creates one menu with its camera and its play queue, loads it (possibly on its loader
// thread), enters it, and then every frame updates it, polls it and renders it:
//
//   MainMenu menu(camera, playQueue);
//   menu.Load(false, false);
//   menu.Enter(false, false);
//   menu.Update(dt); menu.RenderScene(); menu.RenderStage(); menu.RenderPostProcessing();
//   if (menu.GetStartRequest() != MenuHost::NO_START && !menu.IsWaitingForVoiceOver()) start();
//   menu.ClearRequests();
//   menu.Unload();
//
// The game above reaches it through the interfaces of ui/game (stage, characters, scene, save data,
// minigames); without a game they answer empty and the menu runs without stage or characters.
// Everything runs on the main thread except Load, the host model's loader and the screens' movie loads.
class MainMenu final : public MenuHost
{
public:
    static constexpr const char* CAMERA_NAME = "stateCamera";
    static constexpr const char* CAMERA_FILES[] = {
        "[CP]/Cameras/Intro_Cam_char_sel_01.gr2",
        "[CP]/Cameras/Intro_Cam_char_sel_02.gr2",
        "[CP]/Cameras/Intro_Cam_char_sel_03.gr2",
    };

    // Neither is owned: the game state's camera and its queue of voice-overs ready to play.
    MainMenu(UiCamera& camera, MenuPlayQueue& playQueue);
    // What Unload releases must have been released.
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // fromPractice: back from a practice game (the minigame selection opens again with its players);
    // fromShow: back from a show or team game (the main screen opens).
    void Load(bool fromPractice, bool fromShow);
    // On the main thread once Load has returned: the menu state's OnLoaded.
    void Enter(bool fromPractice, bool fromShow);
    void Update(float dt);
    // Fills the menu's render queue; RenderStage draws it and RenderPostProcessing the post-processing.
    // The menu state's QueueScene, DrawScene and DrawPostProcess of the menu, in this order.
    void RenderScene();
    void RenderStage();
    void RenderPostProcessing();
    // After the shop closed: a host bought there appears without reloading the menu. The menu state's
    // return from the unlockables (OnReturnFromUnlockables).
    void Resume();
    // From any screen back to the main screen.
    void ReturnToMainScreen();
    // Loads the host on the stage's loader thread once it is unlocked (at most once per menu)
    // (LoadHostCharacterAsync).
    void LoadTamoCharacterAsync() { m_stage.LoadHostAsync(); }
    // The menu state's Shutdown of the menu.
    void Unload();

    // Queries and requests of the game state.
    void Back();
    void ToggleExitPopup();
    // Pointer moved or pressed (1280 x 720 space): for the character screen only (HoverAt / ClickAt).
    void HoverCharacterAt(float x, float y);
    void ClickCharacter(float x, float y);
    // The current screen (GetScreenKind): the screen kinds 0, 1 and 4 are MenuScreenId's Profile, Main
    // and Character. The profile screen while there is none.
    MenuScreenId GetScreenId() const;
    // The game mode chosen in the menu (GetGameModeChoice): 0 show, 1 team mode, 2 practice.
    std::int32_t GetGameMode() const;
    // The menu player (GetMenuPlayer): the team, 0 or 1, whose player's pointer and actions steer the menu.
    std::int32_t GetActiveTeam() const;
    bool IsSecondPlayerAI() const;
    // The current screen selected its first hotspot again (on coming to take input or turning a page):
    // the menu state's click (HasClick / ClearClick), on which it sets Flash input and the controllers anew.
    bool IsHotspotResetPending() const;
    void ClearHotspotReset();
    // Asked by the current screen: the shop and the downloadable content by the main screen, quitting by
    // the profile screen, the credits by the options screen.
    // The menu state asks these as WantsUnlockables, WantsQuit and WantsCredits.
    bool IsUnlockablesRequested() const { return IsRequested(MenuRequest::Unlockables); }
    // Also the shop's busy mark (IsUnlockablesBusy): in its frame neither the shop nor the credits open.
    bool IsDlcRequested() const { return IsRequested(MenuRequest::Dlc); }
    bool IsExitRequested() const { return IsRequested(MenuRequest::Exit); }
    bool IsCreditsRequested() const { return IsRequested(MenuRequest::Credits); }
    void ClearRequests();
    void ClearSaveBlock() { m_saves.ClearBlock(); }
    bool IsBlockedBySave() const { return m_saves.IsBlocking(); }
    std::int32_t GetStartRequest() const { return m_startRequest; }
    bool IsWaitingForVoiceOver() const { return m_voiceOvers.IsWaiting(); }
    // The character who speaks the menu's latest line (an off-stage voice leaves it as it was); null before
    // the menu has queued a line.
    UiCharacter* GetLastCharacter() const { return m_voiceOvers.GetLastSpeaker(); }

    MainMenuScreen* GetCurrentScreen() const { return m_currentScreen; }
    // Null while the menu is not loaded.
    MainMenuScreen* GetScreen(MenuScreenId id) const;
    const MenuStage& GetStage() const { return m_stage; }
    // The draws of the greeting and of the screens' voice-overs and comments; the menu's own generator
    // when null.
    void SetRandomGenerator(RandomGenerator* random) { m_random = random != nullptr ? random : &m_ownRandom; }

    // MenuHost.
    MenuStage& GetStage() override { return m_stage; }
    const NamesTable& GetNames() const override { return m_names; }
    RandomGenerator& GetRandomGenerator() const override { return *m_random; }
    void SetCurrentScreen(MainMenuScreen* screen) override { m_currentScreen = screen; }
    // Whether the menu accepts input (AcceptsInput).
    bool IsInteractive() const override;
    void SetInteractive(bool interactive) override { m_interactive = interactive; }
    void PlayCamera(const String& file, bool backwards, bool jumpToEnd) override;
    void QueueVoiceOver(const String& path, bool playToEnd, UiCharacter* speaker) override;
    void QueueNumberedVoiceOver(const char* fileFormat, std::int32_t count) override;
    // Also the menu state's clearing of the wait when a line ends (SetWaitingForVoice).
    void SetWaitingForVoiceOver(bool waiting) override { m_voiceOvers.SetWaiting(waiting); }
    void SaveProfile(float logoFadeSeconds) override { m_saves.Save(logoFadeSeconds); }
    void WaitForRunningSave() override { m_saves.WaitForRunningSave(); }
    void SetStartRequest(std::int32_t minigame) override { m_startRequest = minigame; }

private:
    // Only the screen named with each request asks it.
    bool IsRequested(MenuRequest request) const;
    void CreateScreens();
    // Tells the transcript of the screen that came to take input and of new requests.
    void RecordChanges();
    void ReturnFromPractice(std::array<std::int32_t, MenuStage::SLOT_COUNT>& variations);
    void OnCameraFinished();
    // What RenderScene's queue calls to fill itself with the characters and the stage.
    void DrawScene();
    // The current screen as the screen class of the id, null when another one is current.
    template <typename Screen>
    Screen* CurrentAs(MenuScreenId id) const;
    template <typename Screen>
    Screen& ScreenAs(MenuScreenId id) const;

    UiCamera& m_camera;
    MenuStage m_stage;
    MenuVoiceOvers m_voiceOvers;
    MenuSaveGate m_saves;
    std::vector<std::unique_ptr<MainMenuScreen>> m_screens;
    MainMenuScreen* m_currentScreen = nullptr;
    std::unique_ptr<UiMenuRenderer> m_renderer;
    std::vector<Cast*> m_castsToRelease;
    TextureBase<TextureImpl>* m_screenTexture = nullptr;
    CsvTable m_namesSheet;
    NamesTable m_names{m_namesSheet};
    std::unique_ptr<UiAssetRequestList> m_cameraFiles;
    std::int32_t m_startRequest = NO_START;
    // What the run's transcript was last told: the screen taking input, the requests (one bit each), the start.
    std::int32_t m_recordedScreen = -1;
    std::uint32_t m_recordedRequests = 0;
    std::int32_t m_recordedStart = NO_START;
    bool m_interactive = true;
    RandomGeneratorStd m_ownRandom;
    RandomGenerator* m_random = &m_ownRandom;
};
