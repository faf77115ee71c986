#pragma once

#include "data/xml/CsvTable.h"
#include "foundation/core/AsyncCaller.h"
#include "foundation/core/Mutex.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "ui/menu/MenuVoiceOver.h"
#include "ui/menu/NamesTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Cast;
class MainMenuInfo;
class MainMenuScreen;
class MainScreen;
class UiAssetRequestList;
class UiCamera;
class UiCharacter;
class UiLightShaft;
class UiMenuRenderer;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The scene behind the main menu: the studio stage with the seven characters in their slots (the host,
// five player characters, the moderator), a selection light and a hover light that mark them, the
// eight menu screens with the current one, the camera flights between the menu positions (no input while
// the camera moves), the voice-overs the screens ask for, and the requests the main-menu game state
// polls (start a game, the shop, the credits, quit, the save block).
//
// The game state creates one menu with its camera and its play queue, loads it (possibly on its loader
// thread), enters it, and then every frame updates it, polls it and renders it:
//
//   MainMenu menu(camera, playQueue);
//   menu.Load(false, false);
//   menu.Enter(false, false);
//   menu.Update(dt); menu.RenderScene(); menu.RenderStage(); menu.RenderPostProcessing();
//   if (menu.GetStartRequest() != MainMenu::NO_START && !menu.IsWaitingForVoiceOver()) start();
//   menu.ClearRequests();
//   menu.Unload();
//
// The game above reaches it through the interfaces of ui/game (stage, characters, scene, save data,
// minigames); without a game they answer empty and the menu runs without stage or characters.
// Everything runs on the main thread except Load, the host model's loader and the screens' movie loads.
class MainMenu
{
public:
    static constexpr std::int32_t SCREEN_COUNT = 8;
    static constexpr std::int32_t SLOT_COUNT = 7;
    static constexpr std::int32_t TAMO_SLOT = 0;
    static constexpr std::int32_t MODERATOR_SLOT = 6;
    static constexpr std::int32_t NO_SLOT = -1;
    static constexpr std::int32_t NO_START = -1;
    // Screen ids.
    static constexpr std::int32_t PROFILE_SCREEN = 0;
    static constexpr std::int32_t MAIN_SCREEN = 1;
    static constexpr std::int32_t TEAM_SCREEN = 2;
    static constexpr std::int32_t NAME_SCREEN = 3;
    static constexpr std::int32_t CHARACTER_SCREEN = 4;
    static constexpr std::int32_t MINIGAME_SCREEN = 5;
    static constexpr std::int32_t STATISTICS_SCREEN = 6;
    static constexpr std::int32_t OPTIONS_SCREEN = 7;

    static constexpr const char* CAMERA_NAME = "stateCamera";
    static constexpr const char* CAMERA_FILES[] = {
        "[CP]/Cameras/Intro_Cam_char_sel_01.gr2",
        "[CP]/Cameras/Intro_Cam_char_sel_02.gr2",
        "[CP]/Cameras/Intro_Cam_char_sel_03.gr2",
    };
    static constexpr const char* GREETING_FOLDER = "[CP]/MiniGames/Common/VoiceOvers/";
    static constexpr std::int32_t GREETING_COUNT = 24;

    // A point projected to the 1280 x 720 screen.
    struct ScreenPoint
    {
        Vector2 position;
        bool behindCamera;
    };

    // Neither is owned: the game state's camera and its queue of voice-overs ready to play.
    MainMenu(UiCamera& camera, MenuPlayQueue& playQueue);
    // Waits for the host loader; what Unload releases must have been released.
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // fromPractice: back from a practice game (the minigame selection opens again with its players);
    // fromShow: back from a show or team game (the main screen opens).
    void Load(bool fromPractice, bool fromShow);
    void Enter(bool fromPractice, bool fromShow);
    // The game state's name for Enter, once the state has loaded.
    void OnLoaded(bool fromPractice, bool fromShow) { Enter(fromPractice, fromShow); }
    void Update(float dt);
    // Fills the menu's render queue; RenderStage draws it and RenderPostProcessing the post-processing.
    void RenderScene();
    void RenderStage();
    void RenderPostProcessing();
    // After the shop closed: a host bought there appears without reloading the menu.
    void Resume();
    // From any screen back to the main screen.
    void ReturnToMainScreen();
    void Unload();

    // Queries and requests of the game state.
    bool IsInteractive() const;
    void Back();
    void ToggleExitPopup();
    // Pointer moved or pressed (1280 x 720 space): for the character screen only.
    void HoverCharacterAt(float x, float y);
    void ClickCharacter(float x, float y);
    std::int32_t GetScreenId() const;
    std::int32_t GetGameMode() const;
    std::int32_t GetActiveTeam() const;
    bool IsSecondPlayerAI() const;
    bool IsHotspotResetPending() const;
    void ClearHotspotReset();
    bool IsUnlockablesRequested() const;
    bool IsDlcRequested() const;
    bool IsExitRequested() const;
    bool IsCreditsRequested() const;
    void ClearRequests();
    void ClearSaveBlock() { m_blockedBySave = false; }
    std::int32_t GetStartRequest() const { return m_startRequest; }
    bool IsWaitingForVoiceOver() const { return m_waitingForVoiceOver; }
    // The moderator, who speaks the menu's voice-overs (null while not loaded).
    UiCharacter* GetModerator() const { return GetCharacter(MODERATOR_SLOT); }

    // Used by the screens.
    void QueueVoiceOver(const String& path, bool playToEnd, UiCharacter* speaker);
    // A moderator's line drawn from count numbered files: the format (from the voice-over folder, with
    // "%02d" for the number) gets a number from 1 to count.
    void QueueNumberedVoiceOver(const char* fileFormat, std::int32_t count);
    // The greeting for the draw r (0 to 23); Enter queues it with a random draw, once per menu.
    void QueueGreeting(std::int32_t r);
    void PlayCamera(const String& file, bool backwards, bool jumpToEnd);
    // The slot whose character is under the point, or NO_SLOT.
    std::int32_t PickCharacter(float x, float y);
    void HoverCharacter(std::int32_t slot);
    void SelectCharacter(std::int32_t slot);
    void SetHoverLightVisible(bool visible);
    // The slot's character, null while it has none.
    UiCharacter* GetCharacter(std::int32_t slot) const;
    String GetCharacterId(std::int32_t slot) const;
    // A new character of the id for the slot in the outfit, set up as the stage's characters are (its
    // state graph, standing idle where the layout puts the slot); null when the world cannot create it.
    // Safe on a loader thread once the menu has loaded: it changes nothing of the menu.
    std::unique_ptr<UiCharacter> BuildCharacter(const String& id, std::int32_t slot, std::int32_t variation) const;
    // Puts the character into the slot in place of the one there (which is deleted), wearing the outfit.
    void ReplaceCharacter(std::int32_t slot, std::unique_ptr<UiCharacter> character, std::int32_t variation);
    std::int32_t GetVariation(std::int32_t slot) const;
    void SetVariation(std::int32_t slot, std::int32_t variation);
    bool IsTamoSelectable() const { return m_hostSelectable; }
    void SetTamoSelectable(bool selectable) { m_hostSelectable = selectable; }
    void RestoreTamoSelectable() { m_hostSelectable = m_hostUnlocked; }
    void RefreshTamo();
    void SetWaitingForVoiceOver(bool waiting) { m_waitingForVoiceOver = waiting; }
    // Saves the profile now, or once the running save has ended; the loading screen's logo shows while
    // the menu waits (fading in over logoFadeSeconds).
    void SaveProfile(float logoFadeSeconds);
    // Blocks the menu behind the logo (shown at once) until the running save has ended; nothing is saved
    // after it.
    void WaitForRunningSave();
    void SetCurrentScreen(MainMenuScreen* screen) { m_currentScreen = screen; }
    MainMenuScreen* GetCurrentScreen() const { return m_currentScreen; }
    MainMenuScreen* GetScreen(std::int32_t id) const;
    void SetStartRequest(std::int32_t request) { m_startRequest = request; }
    void SetRedressedSlot(std::int32_t slot) { m_redressedSlot = slot; }
    void SetInteractive(bool interactive) { m_interactive = interactive; }
    bool IsBlockedBySave() const { return m_blockedBySave; }
    std::int32_t GetHighlightedSlot() const { return m_highlightedSlot; }
    const NamesTable& GetNames() const { return m_names; }
    const UiLightShaft* GetSelectionLight() const { return m_selectionLight.get(); }
    const UiLightShaft* GetHoverLight() const { return m_hoverLight.get(); }
    // The draws of the greeting and of the screens' voice-overs and comments; the menu's own generator
    // when null.
    void SetRandomGenerator(RandomGenerator* random) { m_random = random != nullptr ? random : &m_ownRandom; }
    RandomGenerator& GetRandomGenerator() const { return *m_random; }

    ScreenPoint ProjectToScreen(const Vector3& point) const;

private:
    struct Slot
    {
        // Published by the thread that loaded the character, once it is fully set up.
        std::atomic<UiCharacter*> model{nullptr};
        std::int32_t variation = 0;
    };

    void CreateScreens();
    void ReturnFromPractice(std::array<std::int32_t, SLOT_COUNT>& variations);
    void LoadCharacters(const std::array<std::int32_t, SLOT_COUNT>& variations);
    void LoadCharacter(const String& id, std::int32_t slot, std::int32_t variation);
    void LoadTamoCharacter();
    void LoadTamoCharacterAsync();
    void LoadTamoOnLoader(void*);
    void CreateLights();
    void OnCameraFinished();
    void UpdateSaving();
    void UpdateVoiceOvers();
    void DrawCharacters();
    void DrawScene();
    bool HitsCharacter(std::int32_t slot, const Vector2& point) const;
    void DeleteCharacter(std::int32_t slot);
    void ReleaseRequests(MenuPlayQueue& queue);

    UiCamera& m_camera;
    MenuPlayQueue& m_playQueue;
    std::array<Slot, SLOT_COUNT> m_slots;
    std::vector<std::unique_ptr<MainMenuScreen>> m_screens;
    MainMenuScreen* m_currentScreen = nullptr;
    std::unique_ptr<UiMenuRenderer> m_renderer;
    std::vector<Cast*> m_castsToRelease;
    std::unique_ptr<MainMenuInfo> m_layout;
    TextureBase<TextureImpl>* m_screenTexture = nullptr;
    std::unique_ptr<UiLightShaft> m_selectionLight;
    std::unique_ptr<UiLightShaft> m_hoverLight;
    CsvTable m_namesSheet;
    NamesTable m_names{m_namesSheet};
    Mutex m_voiceLock;
    MenuPlayQueue m_loadingQueue;
    MenuPlayQueue m_requestQueue;
    bool m_waitingForVoiceOver = false;
    AsyncCaller m_hostLoader;
    bool m_hostSelectable = false;
    bool m_hostUnlocked = false;
    std::atomic<bool> m_hostLoadStarted{false};
    std::int32_t m_saveWait = 0;
    std::int32_t m_highlightedSlot = NO_SLOT;
    std::int32_t m_redressedSlot = NO_SLOT;
    std::unique_ptr<UiAssetRequestList> m_cameraFiles;
    std::int32_t m_startRequest = NO_START;
    bool m_startupVoicePending = true;
    bool m_interactive = true;
    bool m_blockedBySave = false;
    RandomGeneratorStd m_ownRandom;
    RandomGenerator* m_random = &m_ownRandom;
};
