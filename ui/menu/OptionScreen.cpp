/*
 * Turns the callback names sent by the movie into changes of volume, difficulty and view. Opening
 * a page copies the current values into the AtOpen members, which then serve both as the state to
 * roll back to and as the fallback for numbers the movie does not answer. Changes go live at once,
 * while the profile is written only by SaveVolumes and SaveGameSettings. Page changes do not reset
 * the hotspot themselves but raise a flag that the next Update consumes.
 */
#include "ui/menu/OptionScreen.h"

#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "ui/game/UiMiniGames.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuStage.h"

namespace
{
constexpr const char* OPEN_SOUND = "OpenSoundOptions";
constexpr const char* UPDATE_SOUND = "UpdateSoundVolume";
constexpr const char* UPDATE_VOICE = "UpdateVoiceOverVolume";
constexpr const char* UPDATE_MUSIC = "UpdateMusicVolume";
constexpr const char* RESTORE_SOUND = "triggerRestoreSound";
constexpr const char* SAVE_SOUND = "triggerBackSaveSound";
constexpr const char* OPEN_GAME = "OpenGameOptions";
constexpr const char* CHANGE_DIFFICULTY = "changeDifficulty";
constexpr const char* CHANGE_VIEW = "changeDefaultView";
constexpr const char* RESTORE_GAME = "triggerRestoreGame";
constexpr const char* SAVE_GAME = "triggerBackSaveGame";
constexpr const char* BACK = "triggerBackOptions";
constexpr const char* CREDITS = "triggerCredits";

constexpr const char* SOUND_VOLUME = "soundVolume";
constexpr const char* VOICE_VOLUME = "voiceOverVolume";
constexpr const char* MUSIC_VOLUME = "musicVolume";
constexpr const char* DIFFICULTY = "difficulty";
constexpr const char* FIRST_PERSON = "firstPersonView";
constexpr const char* OPTIONS_STATE = "optionsState";

constexpr const char* VOICE_SAMPLE = "GAMENR_%02d.wav";
constexpr std::int32_t VOICE_SAMPLES = 15;
constexpr float PERCENT = 100.0f;
constexpr float PER_PERCENT = 0.01f;
constexpr float OPTION_SCREEN_SAVE_LOGO_FADE = 0.25f;

float ChannelVolume(std::int32_t id)
{
    return SoundEngine::GetInstance()->FindChannel(id)->GetVolume();
}

void SetChannelVolume(std::int32_t id, float volume)
{
    SoundEngine::GetInstance()->FindChannel(id)->SetVolume(volume);
}

// Whole percent, cut: 0.999 shows as 99.
std::int32_t ToPercent(float volume)
{
    return static_cast<std::int32_t>(volume * PERCENT);
}
} // namespace

void OptionScreen::Activate()
{
    MainMenuScreen::Activate();
    // The seconds are not zeroed here but in BookTimeSpent, so time that has not been booked yet
    // carries over into this visit.
    m_countingTime = true;
}

void OptionScreen::Update(float dt)
{
    MainMenuScreen::Update(dt);
    if (m_countingTime)
        m_secondsOnScreen += dt;
    if (m_hotspotResetNextFrame)
    {
        // Cleared before the reset, so one request leads to one reset and a request raised during
        // it would survive.
        m_hotspotResetNextFrame = false;
        ResetHotspot();
    }
}

bool OptionScreen::HandleScreenCallback(const String& name)
{
    if (name == OPEN_SOUND)
        OpenSoundPage();
    else if (name == UPDATE_SOUND)
    {
        // One volume in the movie drives both effects channels, which have to be kept equal
        // because the page remembers a single value for the two.
        ApplyVolume(SOUND_VOLUME, EFFECTS_CHANNEL);
        ApplyVolume(SOUND_VOLUME, SECOND_EFFECTS_CHANNEL);
    }
    else if (name == UPDATE_VOICE)
    {
        ApplyVolume(VOICE_VOLUME, VOICE_CHANNEL);
        GetOwner().QueueNumberedVoiceOver(VOICE_SAMPLE, VOICE_SAMPLES);
    }
    else if (name == UPDATE_MUSIC)
        ApplyVolume(MUSIC_VOLUME, MUSIC_CHANNEL);
    else if (name == RESTORE_SOUND)
    {
        RestoreVolumes();
        ToMainPage();
    }
    else if (name == SAVE_SOUND)
        SaveVolumes();
    else if (name == OPEN_GAME)
        OpenGamePage();
    // A number the movie does not answer leaves the value the page opened with (or the channel as it is):
    // the movie is outside input, and an unread value is no choice of the player's. A Boolean read always
    // writes its answer, false when the movie does not answer, so an unread "firstPersonView" turns the
    // first-person view off.
    else if (name == CHANGE_DIFFICULTY)
    {
        std::int32_t difficulty = m_difficultyAtOpen;
        GetInt(DIFFICULTY, difficulty);
        UiMiniGames::Current().SetDifficulty(difficulty);
    }
    else if (name == CHANGE_VIEW)
    {
        bool firstPerson = false;
        GetBool(FIRST_PERSON, firstPerson);
        UiMiniGames::Current().SetFirstPersonView(firstPerson);
    }
    else if (name == RESTORE_GAME)
    {
        UiMiniGames& games = UiMiniGames::Current();
        games.SetDifficulty(m_difficultyAtOpen);
        games.SetFirstPersonView(m_firstPersonAtOpen);
        ToMainPage();
    }
    else if (name == SAVE_GAME)
        SaveGameSettings();
    else if (name == BACK)
        OnBack();
    else
    {
        // The credits request is recorded here, yet the callback still returns false, the same
        // answer as for an unknown name.
        if (name == CREDITS)
        {
            PlayGuiSound(PRESS_SOUND);
            RequestCredits();
        }
        return false;
    }
    return true;
}

void OptionScreen::OpenSoundPage()
{
    PlayGuiSound(PRESS_SOUND);
    // The rollback values come from the live channels, not from the profile. They must be taken
    // before the movie can send a volume change. The second effects channel is not read, since
    // RestoreVolumes gives it the value of the first.
    m_soundAtOpen = ChannelVolume(EFFECTS_CHANNEL);
    m_voiceAtOpen = ChannelVolume(VOICE_CHANNEL);
    m_musicAtOpen = ChannelVolume(MUSIC_CHANNEL);
    SetInt(SOUND_VOLUME, ToPercent(m_soundAtOpen));
    SetInt(VOICE_VOLUME, ToPercent(m_voiceAtOpen));
    SetInt(MUSIC_VOLUME, ToPercent(m_musicAtOpen));
    QueueMethod(UPDATE_MENU_METHOD);
    m_page = SOUND_PAGE;
    m_hotspotResetNextFrame = true;
}

void OptionScreen::OpenGamePage()
{
    PlayGuiSound(PRESS_SOUND);
    // The two values have different sources: the difficulty is the active profile's, the view is
    // the one now live in the minigames.
    m_difficultyAtOpen = UiSaveData::Current().GetDifficulty();
    m_firstPersonAtOpen = UiMiniGames::Current().IsFirstPersonView();
    SetInt(DIFFICULTY, m_difficultyAtOpen);
    SetBool(FIRST_PERSON, m_firstPersonAtOpen);
    QueueMethod(UPDATE_MENU_METHOD);
    m_page = GAME_PAGE;
    m_hotspotResetNextFrame = true;
}

void OptionScreen::ApplyVolume(const char* variable, std::int32_t channel)
{
    std::int32_t percent = 0;
    // Without an answer the channel is left alone, so the starting 0 never mutes it. An answer of
    // 35 sets the volume to 0.35.
    if (GetInt(variable, percent))
        SetChannelVolume(channel, static_cast<float>(percent) * PER_PERCENT);
}

void OptionScreen::RestoreVolumes()
{
    SetChannelVolume(EFFECTS_CHANNEL, m_soundAtOpen);
    SetChannelVolume(VOICE_CHANNEL, m_voiceAtOpen);
    SetChannelVolume(MUSIC_CHANNEL, m_musicAtOpen);
    SetChannelVolume(SECOND_EFFECTS_CHANNEL, m_soundAtOpen);
}

void OptionScreen::SaveVolumes()
{
    PlayGuiSound(PRESS_SOUND);
    // The fallbacks pass through whole percent like the movie's own numbers: a volume of 0.755 at
    // opening becomes 75 and is saved as 0.75 if the movie does not answer.
    std::int32_t voice = ToPercent(m_voiceAtOpen);
    std::int32_t sound = ToPercent(m_soundAtOpen);
    std::int32_t music = ToPercent(m_musicAtOpen);
    GetInt(VOICE_VOLUME, voice);
    GetInt(SOUND_VOLUME, sound);
    GetInt(MUSIC_VOLUME, music);
    UiSaveData& save = UiSaveData::Current();
    // The order is voice, music, sound, unlike the order of the reads above. All three are floats,
    // so the compiler would not notice a swap.
    save.SetSoundSettings(static_cast<float>(voice) * PER_PERCENT, static_cast<float>(music) * PER_PERCENT,
                          static_cast<float>(sound) * PER_PERCENT);
    save.ApplySoundSettings();
    GetOwner().SaveProfile(OPTION_SCREEN_SAVE_LOGO_FADE);
    ToMainPage();
}

void OptionScreen::SaveGameSettings()
{
    PlayGuiSound(PRESS_SOUND);
    std::int32_t difficulty = m_difficultyAtOpen;
    bool firstPerson = false; // false when the movie does not answer, as for the view's own change
    GetInt(DIFFICULTY, difficulty);
    GetBool(FIRST_PERSON, firstPerson);
    UiSaveData& save = UiSaveData::Current();
    // The new values must be in the save data before SaveProfile runs, or the profile would be
    // saved with the old ones.
    save.SetGameSettings(difficulty, firstPerson);
    save.ApplyGameSettings();
    GetOwner().SaveProfile(OPTION_SCREEN_SAVE_LOGO_FADE);
    ToMainPage();
}

void OptionScreen::ToMainPage()
{
    m_page = MAIN_PAGE;
    m_hotspotResetNextFrame = true;
}

void OptionScreen::OnBack()
{
    if (m_page != MAIN_PAGE)
    {
        // The live game settings stay until the screen is left, which applies the saved ones.
        if (m_page == SOUND_PAGE)
            RestoreVolumes();
        // The movie is told the page only here, where the player goes back without using a button
        // of the movie. The variable is set before the method that updates the menu.
        SetInt(OPTIONS_STATE, MAIN_PAGE);
        CallMethod(UPDATE_MENU_METHOD);
        ToMainPage();
        return;
    }
    UiSaveData& save = UiSaveData::Current();
    save.ApplySoundSettings();
    save.ApplyGameSettings();
    // Drops a reset still pending from a page change, so that it does not run after the screen has
    // been left.
    m_hotspotResetNextFrame = false;
    GoBack();
    // This still uses the screen's members, so GoBack must not destroy the screen.
    BookTimeSpent();
}

void OptionScreen::BookTimeSpent()
{
    m_countingTime = false;
    // Zeroing the sum after adding it keeps time from being booked twice: after a visit of 12.5
    // seconds, a second call would add 0.
    AddSecondsToStatistic(TIME_STATISTIC, m_secondsOnScreen);
    m_secondsOnScreen = 0.0f;
}
