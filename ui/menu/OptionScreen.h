#pragma once

#include "ui/menu/MainMenuScreen.h"

// Screen 7 of the main menu: the active profile's volumes and game settings, and the way to the
// credits. The main page leads to a sound page and a game page; while one is open its changes take
// effect at once (volumes in the sound channels, difficulty and view in the minigames) and are then
// saved into the profile or rolled back. Leaving the screen applies the profile's saved settings again
// and adds the time spent here to the profile's statistics. The movie shows volumes in whole percent.
//
// The credits request is read by the game state while this screen is current.
class OptionScreen : public MainMenuScreen
{
public:
    static constexpr const char* MOVIE = "[CP]/Gui/menu/Options.swf";
    static constexpr const char* TIME_STATISTIC = "totalSecondsSpentOptionsMenu";
    // Sound channels.
    static constexpr std::int32_t EFFECTS_CHANNEL = 0;
    static constexpr std::int32_t VOICE_CHANNEL = 1;
    static constexpr std::int32_t MUSIC_CHANNEL = 2;
    static constexpr std::int32_t SECOND_EFFECTS_CHANNEL = 3;
    // Pages.
    static constexpr std::int32_t MAIN_PAGE = 0;
    static constexpr std::int32_t SOUND_PAGE = 1;
    static constexpr std::int32_t GAME_PAGE = 2;

    OptionScreen(MenuHost& owner, MenuScreenId id) : MainMenuScreen(MOVIE, owner, id) {}

    void RequestCredits() { m_creditsRequested = true; }
    bool IsCreditsRequested() const { return m_creditsRequested; }
    void ClearCreditsRequest() { m_creditsRequested = false; }
    std::int32_t GetPage() const { return m_page; }

    using MainMenuScreen::Update;
    void Update(float dt) override;
    void OnBack() override;

protected:
    void Activate() override;
    bool HandleScreenCallback(const String& name) override;

private:
    void OpenSoundPage();
    void OpenGamePage();
    void RestoreVolumes();
    void SaveVolumes();
    void SaveGameSettings();
    // The volume from the movie's whole percent into the channels.
    void ApplyVolume(const char* variable, std::int32_t channel);
    // Back on the main page; the hotspot is reset on the next update.
    void ToMainPage();
    void BookTimeSpent();

    float m_soundAtOpen = 1.0f;
    float m_musicAtOpen = 1.0f;
    float m_voiceAtOpen = 1.0f;
    std::int32_t m_difficultyAtOpen = 1;
    bool m_firstPersonAtOpen = false;
    std::int32_t m_page = MAIN_PAGE;
    bool m_creditsRequested = false;
    bool m_countingTime = false;
    float m_secondsOnScreen = 0.0f;
    bool m_hotspotResetNextFrame = false;
};
