#pragma once

#include "app/gamestates/GameState.h"
#include "foundation/text/String.h"
#include "render/device/TextureBase.h"

#include <cstdint>
#include <vector>

class FlashFile;
class HudGeneric;
class SoundControl;
class SoundSampleData;

// The pause menu over a running minigame: the preloaded pause movie (PauseFlashLoader) with the
// minigame's tutorial pictures cycling in it, resume, the sound options with audible previews, and exit
// (to the main menu, or out of a tryout). While it is up the sound engine is paused and Flash drawing and
// input are on; Shutdown restores what it changed. Load (on the stack's loader thread) touches only the
// movie's variables; the hotspot manager and the mouse focus, which the state below still uses, change
// in OnLoaded on the main thread.
//
//   parameters.SetString("minigameName", "WoLiegtWasMiniGame");  stack.QueuePush(parameters);  // "PauseState"
class PauseState : public GameState
{
public:
    enum Screen : std::int32_t
    {
        SCREEN_MAIN = 0,
        SCREEN_OPTIONS = 1,
        SCREEN_RESUME = 2,
        SCREEN_EXIT = 3,
    };
    static constexpr std::size_t MAXIMUM_PAGES = 5;
    static constexpr float PAGE_TIME = 1.5f;
    static constexpr const char* MUSIC_PREVIEW = "[CP]/Audio/Music/music_minigame_intro.wav";
    static constexpr const char* VOICE_PREVIEW_PATTERN = "[CP]/MiniGames/Common/VoiceOvers/GAMENR_%02d.wav";

    PauseState() = default;
    ~PauseState() override;

    String GetName() const override { return String("PauseState"); }
    void Initialize(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void OnLoaded(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    // The movie is drawn by the Flash layer.
    void PrepareRender() override {}
    void Render() override {}
    // Leaves the minigame for the main menu.
    void OnControllerAbort() override;

    void OnMenuCallback(const String& name);
    void BackOrResume();
    // Closes the back-to-menu popup when it is open; true when it was.
    bool CloseBackToMenuPopup();
    void ResetHotspotSelection();

    std::int32_t GetShownScreen() const { return m_shownScreen; }
    std::int32_t GetRequestedScreen() const { return m_requestedScreen; }
    std::size_t GetPageCount() const { return m_pages.size(); }
    std::uint32_t GetPageIndex() const { return m_pageIndex; }
    TextureBase<TextureImpl>* GetPage(std::size_t index) const { return m_pages[index]; }
    bool IsMusicPreviewPlaying() const { return m_musicPreviewPlaying; }
    bool IsVoicePreviewPlaying() const { return m_voicePreviewPlaying; }

private:
    using Texture = TextureBase<TextureImpl>;

    void LoadPages(bool motionPictures);
    void ShowRequestedScreen();
    void UpdatePages(float dt);
    void UpdateCursor();
    void LeaveForMainMenu(std::int32_t startMinigame);
    void KeepVolumes();
    void RestoreVolumes() const;
    void StopPreviews();
    void ReleasePreviews();
    void ReleasePages();
    void PlayPreview(SoundSampleData* sound, SoundControl*& control, std::int32_t channel, bool& playing);
    void SetChannelFromSlider(const char* slider, std::initializer_list<std::int32_t> channels) const;
    static float ChannelVolume(std::int32_t channel);
    static void SetChannelVolume(std::int32_t channel, float volume);
    static void PlayGuiSound(const char* name);

    HudGeneric* m_movie = nullptr;
    std::int32_t m_shownScreen = SCREEN_MAIN;
    std::int32_t m_requestedScreen = SCREEN_MAIN;
    std::int32_t m_cursorX = 0;
    std::int32_t m_cursorY = 0;
    float m_soundVolume = 0.0f;
    float m_voiceOverVolume = 0.0f;
    float m_musicVolume = 0.0f;
    bool m_savedFlashInput = true;
    // OnLoaded has put the menu up: what it changed is Shutdown's to restore.
    bool m_shown = false;
    bool m_pausedSound = false;
    bool m_savedFlashRendering = true;
    bool m_isTryout = false;
    bool m_isPractice = false;
    std::int32_t m_minigameNumber = 0;
    String m_minigameName = String("ToveskMiniGame");
    std::vector<Texture*> m_pages;
    std::uint32_t m_pageIndex = 0;
    float m_pageTimer = 0.0f;
    FlashFile* m_savedFocusFile = nullptr;
    bool m_reselectHotspot = false;
    bool m_musicPreviewPlaying = false;
    bool m_voicePreviewPlaying = false;
    // Null when a preview's file is missing or the sound engine has no driver (LoadSound and CreateControl
    // give null then): every use checks, as playing, stopping or releasing through null would crash.
    SoundSampleData* m_musicPreview = nullptr;
    SoundControl* m_musicControl = nullptr;
    SoundSampleData* m_voicePreview = nullptr;
    SoundControl* m_voiceControl = nullptr;
};
