/*
 * Plays the part of the option screen's movie: a test writes a movie variable, fires the matching
 * callback and checks the sound channels, the minigame settings, the saved profile or the menu. A
 * moved control acts on the running game at once, while the profile takes new settings only
 * through the save callbacks. The fixture opens the screen in its constructor, so a test starts on
 * it and only has to enter the sound or game page. Tests that compare the whole list in m_calls
 * clear it right before the step they check, because opening pages and leaving screens may record
 * calls too.
 */
#include "tests/ui/menu/LoadedMenuFixture.h"
#include "ui/menu/OptionScreen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class OptionScreenTest : public LoadedMenuFixture
{
protected:
    OptionScreenTest() : m_options(static_cast<OptionScreen&>(Open(MenuScreenId::Options))) {}

    // The movie moves a control: its variable changes, then it calls back.
    void Move(const char* variable, std::int32_t value, const char* callback)
    {
        m_options.SetInt(variable, value);
        Fire(m_options, callback);
    }

    static float Volume(std::int32_t channel) { return ScopedSoundChannels::Channel(channel).GetVolume(); }

    // Declared before m_options, so it is constructed before that member's initializer opens the
    // screen. Members are built in order of declaration, so swapping the two would open the screen
    // first.
    ScopedSoundChannels m_channels;
    OptionScreen& m_options;
};
} // namespace

TEST_F(OptionScreenTest, TheSoundPageShowsCutPercentAppliesChangesAtOnceAndRestoresThemOnBack)
{
    ScopedSoundChannels::Channel(0).SetVolume(0.5f);
    // The percent is cut, not rounded: 0.999 * 100 = 99.9 shows as 99.
    ScopedSoundChannels::Channel(1).SetVolume(0.999f);
    // The float 0.29f lies slightly below 0.29. A float product with 100 rounds to exactly 29, but
    // a double product gives 28.9999992 and would be cut to 28, so this value guards the type used
    // for the conversion.
    ScopedSoundChannels::Channel(2).SetVolume(0.29f);
    Fire(m_options, "OpenSoundOptions");
    EXPECT_EQ(Variable(m_options, "soundVolume"), "50");
    EXPECT_EQ(Variable(m_options, "voiceOverVolume"), "99");
    EXPECT_EQ(Variable(m_options, "musicVolume"), "29");
    EXPECT_EQ(m_options.GetPage(), OptionScreen::SOUND_PAGE);
    EXPECT_TRUE(m_log.Contains(UiTestElements::SilentSounds::PlayedLine("sfx_buttonpress")));

    Move("soundVolume", 30, "UpdateSoundVolume");
    Move("musicVolume", 70, "UpdateMusicVolume");
    EXPECT_FLOAT_EQ(Volume(0), 0.3f);
    // The sound slider drives channels 0 and 3 together, so 30 percent must arrive as 0.3 on both.
    EXPECT_FLOAT_EQ(Volume(3), 0.3f);
    EXPECT_FLOAT_EQ(Volume(2), 0.7f);

    // Back on the sound page puts every channel back and returns to the main page.
    Fire(m_options, "triggerBack");
    EXPECT_FLOAT_EQ(Volume(0), 0.5f);
    // The exact 0.999 has to return. Restoring from the slider, which shows 99, would give 0.99,
    // so the screen must keep the volumes themselves.
    EXPECT_FLOAT_EQ(Volume(1), 0.999f);
    EXPECT_FLOAT_EQ(Volume(2), 0.29f);
    // The test never sets channel 3; it gets the 0.5 of channel 0, since one sound volume serves
    // both.
    EXPECT_FLOAT_EQ(Volume(3), 0.5f);
    EXPECT_EQ(Variable(m_options, "optionsState"), "0");
    EXPECT_EQ(m_options.GetPage(), OptionScreen::MAIN_PAGE);
    // Back leaves only the page here; the option screen itself stays open.
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Options);

    // "triggerRestoreSound" does the same from the movie's own button.
    Fire(m_options, "OpenSoundOptions");
    Move("soundVolume", 10, "UpdateSoundVolume");
    Fire(m_options, "triggerRestoreSound");
    EXPECT_FLOAT_EQ(Volume(0), 0.5f);
    EXPECT_FLOAT_EQ(Volume(3), 0.5f);
    EXPECT_EQ(m_options.GetPage(), OptionScreen::MAIN_PAGE);
}

TEST_F(OptionScreenTest, EveryVoiceSliderMoveQueuesANewSampleThatInterruptsThePrevious)
{
    Fire(m_options, "OpenSoundOptions");
    Move("voiceOverVolume", 40, "UpdateVoiceOverVolume");
    Move("voiceOverVolume", 45, "UpdateVoiceOverVolume");
    EXPECT_FLOAT_EQ(Volume(1), 0.45f);
    // Besides the menu's greeting.
    PlayVoiceOvers(10);
    std::vector<MenuVoiceOver> samples;
    // The queue also holds other voice-overs, so only paths with the sample prefix are kept for
    // the count.
    std::copy_if(m_playQueue.begin(), m_playQueue.end(), std::back_inserter(samples), [](const MenuVoiceOver& v) {
        return std::string(v.path.GetCString()).starts_with("[CP]/MiniGames/Common/VoiceOvers/GAMENR_");
    });
    ASSERT_EQ(samples.size(), 2u);
    for (const MenuVoiceOver& sample : samples)
    {
        const std::string path = sample.path.GetCString();
        // The last six characters of the path are two digits and a four-character extension: a
        // name ending in "07.wav" gives "07" and so 7. The file numbers must therefore keep their
        // leading zero.
        const std::int32_t number = std::stoi(path.substr(path.size() - 6, 2));
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 15);
        // A sample not marked to play to its end can be cut off by the next one, which keeps fast
        // slider moves from piling up speech.
        EXPECT_FALSE(sample.playToEnd);
        EXPECT_EQ(sample.speaker, m_menu.GetStage().GetModerator());
    }
}

TEST_F(OptionScreenTest, SavingTheSoundPageStoresTheVolumesInTheProfileAndSaves)
{
    Fire(m_options, "OpenSoundOptions");
    // The variables are set without their update callbacks, so the save has to read all three
    // sliders from the movie itself.
    m_options.SetInt("voiceOverVolume", 20);
    m_options.SetInt("musicVolume", 40);
    m_options.SetInt("soundVolume", 60);
    m_calls.Clear();
    Fire(m_options, "triggerBackSaveSound");
    const ProfileSaveDataFake::Profile& profile = m_save.profiles[0];
    EXPECT_FLOAT_EQ(profile.voiceVolume, 0.2f);
    EXPECT_FLOAT_EQ(profile.musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(profile.soundVolume, 0.6f);
    // The order matters: the settings go into the profile before the write starts, or the file
    // would hold the old volumes.
    EXPECT_THAT(m_calls.Calls(), ElementsAre("save sound settings", "save now"));
    EXPECT_EQ(m_options.GetPage(), OptionScreen::MAIN_PAGE);
    EXPECT_FALSE(m_menu.IsBlockedBySave());
}

TEST_F(OptionScreenTest, SavingWhileASaveRunsBlocksTheMenuUntilTheNewSaveHasBeenWritten)
{
    m_save.saveIdle = false;
    Fire(m_options, "OpenSoundOptions");
    Fire(m_options, "triggerBackSaveSound");
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    EXPECT_FALSE(m_menu.IsInteractive());
    // With the earlier save still running, an update must neither start the new save nor lift the
    // block.
    m_menu.Update(0.1f);
    EXPECT_FALSE(m_calls.Contains("save now"));

    // The running save ends: the new one starts, and the menu waits for it too.
    m_save.saveIdle = true;
    m_menu.Update(0.1f);
    EXPECT_EQ(m_calls.Count("save now"), 1);
    // Clearing the flag again plays the part of the new save being written, so the menu must stay
    // blocked although "save now" has already been called.
    m_save.saveIdle = false;
    m_menu.Update(0.1f);
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    m_save.saveIdle = true;
    m_menu.Update(0.1f);
    EXPECT_FALSE(m_menu.IsBlockedBySave());
    EXPECT_TRUE(m_menu.IsInteractive());
    // Still one call: the waiting request is used up when its save starts and does not fire again
    // once the writer is idle.
    EXPECT_EQ(m_calls.Count("save now"), 1);
}

TEST_F(OptionScreenTest, GameSettingsChangeTheMinigamesAtOnceAndLeavingWithoutSavingAppliesTheSavedOnes)
{
    m_save.profiles[0].difficulty = 2;
    // Set only in the running games, not in the profile, so the "true" below shows that the page
    // reads the live view setting.
    m_games.firstPerson = true;
    Fire(m_options, "OpenGameOptions");
    EXPECT_EQ(Variable(m_options, "difficulty"), "2");
    EXPECT_EQ(Variable(m_options, "firstPersonView"), "true");
    EXPECT_EQ(m_options.GetPage(), OptionScreen::GAME_PAGE);

    Move("difficulty", 0, "changeDifficulty");
    m_options.SetBool("firstPersonView", false);
    Fire(m_options, "changeDefaultView");
    EXPECT_EQ(m_games.difficulty, 0);
    EXPECT_FALSE(m_games.firstPerson);

    // Back from the game page keeps the live change; leaving the screen applies the saved settings.
    Fire(m_options, "triggerBack");
    EXPECT_EQ(m_options.GetPage(), OptionScreen::MAIN_PAGE);
    EXPECT_EQ(m_games.difficulty, 0);
    m_calls.Clear();
    Fire(m_options, "triggerBackOptions");
    // No "save now" follows: leaving the screen without saving does not start a write.
    EXPECT_THAT(m_calls.Calls(), ElementsAre("save sound settings", "save game settings"));
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
    EXPECT_EQ(m_save.profiles[0].difficulty, 2);
}

TEST_F(OptionScreenTest, TheGamePageRestoresOrSavesItsSettings)
{
    m_save.profiles[0].difficulty = 2;
    Fire(m_options, "OpenGameOptions");
    Move("difficulty", 0, "changeDifficulty");
    // The profile's firstPerson is left at its default, so the restore below must turn the view
    // off again.
    m_options.SetBool("firstPersonView", true);
    Fire(m_options, "changeDefaultView");
    Fire(m_options, "triggerRestoreGame");
    EXPECT_EQ(m_games.difficulty, 2);
    EXPECT_FALSE(m_games.firstPerson);
    EXPECT_EQ(m_options.GetPage(), OptionScreen::MAIN_PAGE);

    Fire(m_options, "OpenGameOptions");
    // As on the sound page, no change callback is fired: the save reads both controls from the
    // movie.
    m_options.SetInt("difficulty", 3);
    m_options.SetBool("firstPersonView", true);
    m_calls.Clear();
    Fire(m_options, "triggerBackSaveGame");
    EXPECT_EQ(m_save.profiles[0].difficulty, 3);
    EXPECT_TRUE(m_save.profiles[0].firstPerson);
    EXPECT_THAT(m_calls.Calls(), ElementsAre("save game settings", "save now"));
}

TEST_F(OptionScreenTest, TheTimeSpentIsAddedToTheStatisticWhenTheScreenIsLeft)
{
    m_save.profiles[0].statistics[OptionScreen::TIME_STATISTIC] = 10.0f;
    m_menu.Update(0.5f);
    m_menu.Update(0.25f);
    Fire(m_options, "triggerBackOptions");
    // The time is added on leaving: 10 + 0.5 + 0.25 = 10.75.
    EXPECT_FLOAT_EQ(m_save.profiles[0].statistics[OptionScreen::TIME_STATISTIC], 10.75f);
    // Time away from the screen does not count.
    m_menu.Update(5.0f);
    Open(MenuScreenId::Options);
    m_menu.Update(1.0f);
    Fire(m_options, "triggerBackOptions");
    // Only the second stay is added: 10.75 + 1 = 11.75. A timer that was not reset on opening
    // would count the first 0.75 seconds again and give 12.5.
    EXPECT_FLOAT_EQ(m_save.profiles[0].statistics[OptionScreen::TIME_STATISTIC], 11.75f);
}

TEST_F(OptionScreenTest, CreditsAreRequestedOfTheGameState)
{
    Fire(m_options, "triggerCredits");
    // The request stays set until its reader clears it, so it can be picked up after the callback
    // has returned.
    EXPECT_TRUE(m_menu.IsCreditsRequested());
    m_menu.ClearRequests();
    EXPECT_FALSE(m_menu.IsCreditsRequested());
}
