/*
 * Checks how the profile screen turns four saved slots into movie variables, and what picking,
 * deleting and leaving do to the profile, the save queue and the menu. The saved profiles are
 * filled before Start, because the screen reads them when it opens. From then on a test acts
 * through movie callbacks whose trailing digit names the slot, and looks at the result in the save
 * data, the call log and the current screen. A frame is needed between some steps, since screens
 * are opened and movie methods run with a delay.
 */
#include "tests/ui/menu/MenuScreenFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/menu/ProfileSelectionScreen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class ProfileSelectionScreenTest : public MenuScreenFixture
{
protected:
    ProfileSelectionScreen& Profiles() const { return ScreenOf<ProfileSelectionScreen>(MenuScreenId::Profile); }
};
} // namespace

TEST_F(ProfileSelectionScreenTest, EverySlotShowsItsDateNamePictureAndMode)
{
    // Slot 0 free with a stored mode; slot 1 new; slot 2 new but with a team; slot 3 played.
    Profile(0).date = "01.02.2026";
    Profile(0).gameMode = 1;
    Profile(1).inUse = true;
    Profile(1).inUseWithoutSetup = true;
    // An unfinished setup alone gives the placeholders; the team added here makes the name and
    // picture appear while the date and mode stay placeholders.
    Profile(2).inUse = true;
    Profile(2).inUseWithoutSetup = true;
    Profile(2).gameMode = 1;
    Profile(2).teamSizes = {2, 2};
    // The first index matches the slot's gameMode, 1 here and 0 in slot 3. Entries under the other
    // mode would not be the ones shown.
    Profile(2).nameIndices[1][0][0] = 2;
    Profile(2).characters[1][0][0] = 3;
    Profile(2).outfits[1][0][0] = 2;
    Profile(3).inUse = true;
    Profile(3).date = "24.12.2025";
    Profile(3).teamSizes = {1, 0};
    Profile(3).nameIndices[0][0][0] = 1;
    Profile(3).characters[0][0][0] = 1;
    Start();

    // The expected picture is character * 3 + outfit: 3 * 3 + 2 = 11 for slot 2 and 1 * 3 + 0 = 3
    // for slot 3. Texts carry quotes because the variables are read back as the movie holds them,
    // while numbers stand bare.
    const struct
    {
        const char* date;
        const char* name;
        const char* picture;
        const char* mode;
    } slots[] = {
        {"\"01.02.2026\"", "\"\"", "0", "1"},
        {"\"00.00.0000\"", "\"Neues Profil\"", "-1", "-1"},
        {"\"00.00.0000\"", "\"Clara\"", "11", "-1"},
        {"\"24.12.2025\"", "\"Bernd\"", "3", "0"},
    };
    for (std::int32_t slot = 0; slot < 4; ++slot)
    {
        const std::string prefix = "profile" + std::to_string(slot);
        const auto& expected = slots[slot];
        EXPECT_EQ(Var(prefix + "Date"), expected.date) << slot;
        EXPECT_EQ(Var(prefix + "Name"), expected.name) << slot;
        EXPECT_EQ(Var(prefix + "Team1[0]"), expected.picture) << slot;
        EXPECT_EQ(Var(prefix + "Mode"), expected.mode) << slot;
    }
    EXPECT_EQ(Var("exitEnabled"), "true");
    // The old slots are cleared before the movie is told to update, so no entry of an earlier
    // opening can remain.
    EXPECT_THAT(Methods(), ElementsAre("init", "clearProfiles", "updateMenuElement"));
    // Until a slot is picked the last one stays active.
    EXPECT_EQ(m_save.activeProfile, 3);
    EXPECT_TRUE(m_menu.IsInteractive());
}

TEST_F(ProfileSelectionScreenTest, PickingAFreeSlotSetsItUpAndSavesBeforeTheMainScreenOpens)
{
    Profile(2).inUse = true;
    Profile(2).gameMode = 1;
    Start();
    const struct
    {
        // Slot 1 is free and has to be set up and saved; slot 2 is in use already, so picking it
        // must not start a save.
        std::int32_t slot;
        bool saves;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases)
    {
        m_calls.Clear();
        const std::string callback = "triggerProfile" + std::to_string(c.slot);
        {
            // The callback is fired directly under the Flash manager's lock, with no frame after
            // it, so that the checks below see the state before the main screen's movie loads. The
            // inner block releases the lock before those checks.
            LockScope lock(GetFlashManager().lock);
            SwfStandIn::FireExternalCall(Profiles().GetMovie()->GetPlayer(), callback.c_str());
        }
        EXPECT_EQ(m_save.activeProfile, c.slot);
        EXPECT_TRUE(Profile(c.slot).inUse);
        // A fresh slot is marked as in use but not set up, which is what gives it the "Neues
        // Profil" entry when the screen is shown again.
        EXPECT_EQ(Profile(c.slot).inUseWithoutSetup, c.saves) << c.slot;
        EXPECT_EQ(m_calls.Count("save now"), c.saves ? 1 : 0) << c.slot;
        EXPECT_TRUE(m_calls.Contains("save game settings"));
        EXPECT_TRUE(m_calls.Contains("save sound settings"));
        // The main screen opens in a show on the next frame.
        EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Main);
        EXPECT_FALSE(m_menu.GetCurrentScreen()->IsMovieLoaded());
        EXPECT_EQ(m_menu.GetGameMode(), MainMenuScreen::MODE_SHOW);
        EXPECT_TRUE(m_menu.IsSecondPlayerAI());
        EXPECT_TRUE(m_log.Contains(UiTestElements::SilentSounds::PlayedLine("sfx_buttonpress")));
        Frame();
        Current().OnBack();
        Frame();
        // The next row fires a callback of the profile screen, so the test stops here if Back led
        // elsewhere.
        ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Profile);
    }
    // A save that runs already is waited for behind the logo.
    m_calls.Clear();
    // Slot 3 is still free, so picking it needs a save, which now has to wait: the count stays 0
    // until a frame finds the writer idle.
    m_save.saveIdle = false;
    Fire("triggerProfile3");
    EXPECT_TRUE(m_menu.IsBlockedBySave());
    EXPECT_EQ(m_calls.Count("save now"), 0);
    m_save.saveIdle = true;
    Frame();
    EXPECT_EQ(m_calls.Count("save now"), 1);
}

TEST_F(ProfileSelectionScreenTest, DeletingClearsTheSlotKeepsItActiveAndSaves)
{
    Profile(3).inUse = true;
    Profile(3).cash = 700;
    Profile(3).teamSizes = {2, 0};
    Start();
    // Moved away from 3, the slot that is active after Start, so that the check below proves that
    // deleting selects the slot.
    m_save.activeProfile = 0;
    Fire("deleteProfile3");
    EXPECT_EQ(m_save.activeProfile, 3);
    EXPECT_FALSE(Profile(3).inUse);
    EXPECT_EQ(Profile(3).cash, 0);
    EXPECT_EQ(Profile(3).teamSizes[0], 0u);
    EXPECT_EQ(m_calls.Count("save now"), 1);
    EXPECT_TRUE(m_menu.IsHotspotResetPending());
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Profile);

    // A callback without a slot digit touches no profile.
    Profile(1).inUse = true;
    // The slots run from 0 to 3, so 7 is out of range, and the next callback has no digit at all.
    Fire("deleteProfile7");
    Fire("triggerProfile");
    EXPECT_TRUE(Profile(1).inUse);
    // The one save counted is still that of the first deletion.
    EXPECT_EQ(m_calls.Count("save now"), 1);
    EXPECT_TRUE(m_log.Contains("ProfileSelectionScreen: 'deleteProfile7' names no profile slot"));
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Profile);
}

TEST_F(ProfileSelectionScreenTest, TheExitPopupPlaysItsSoundsAndExitAsksToEndTheProgram)
{
    Start();
    const struct
    {
        const char* callback;
        const char* sound;
        bool resetsHotspot;
    } cases[] = {
        {"openPopup", "sfx_popupopen", true},
        {"closePopup", "sfx_popupclose", true},
        {"triggerExit", "sfx_buttonpress", false},
    };
    for (const auto& c : cases)
    {
        // The log and the reset flag are cleared for each row; otherwise a sound or reset of the
        // row before would satisfy the check.
        m_log.Clear();
        m_menu.ClearHotspotReset();
        Fire(c.callback);
        EXPECT_TRUE(m_log.Contains(UiTestElements::SilentSounds::PlayedLine(c.sound))) << c.callback;
        EXPECT_EQ(m_menu.IsHotspotResetPending(), c.resetsHotspot) << c.callback;
    }
    EXPECT_TRUE(m_menu.IsExitRequested());

    // Back closes the popup only while it shows; the exit popup opens through the menu.
    ClearLogs();
    Current().OnBack();
    // The frame gives a queued "closePopup" the chance to reach the movie, so the count of 0 means
    // that Back did not ask for it.
    Frame();
    EXPECT_EQ(MethodCount("closePopup"), 0);
    m_menu.ToggleExitPopup();
    Frame();
    FlashFile::SetMemberBool(Current().GetMovie(), {"popup"}, "visible", true);
    Current().OnBack();
    Frame();
    EXPECT_THAT(Methods(), ElementsAre("openExitPopup", "closePopup"));
}
