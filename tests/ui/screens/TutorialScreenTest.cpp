/*
 * Takes the tutorial screen from loading through preparing, input and messages to unloading, with
 * pictures and movies copied into the test's folder. The order is LoadAsync, then waiting for
 * LOADED, then Prepare; LoadPrepared does this with an inline load, and one test runs the real
 * loader thread. Which picture is on show is read from the texture substituted under PICTURE_NAME,
 * a name that all screens share. The platform and class name in the fake minigame manager choose
 * the picture files, so they are set before the load.
 */
#include "foundation/core/ThreadingMode.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/TutorialPages.h"
#include "ui/screens/TutorialScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr const char* PICTURE_FOLDER = "Pc/Tutorials/";

class TutorialScreenTest : public ScreenFixture
{
protected:
    // Loaded on the calling thread and prepared, as the minigame manager leaves it before the game is
    // ready.
    void LoadPrepared(TutorialScreen& screen)
    {
        // Inline mode makes LoadAsync finish before it returns, so the state can be checked right
        // away without waiting.
        ScopedThreadingMode inlineLoad(ThreadingMode::Inline);
        screen.LoadAsync();
        // A fatal assertion only leaves this helper, not the test that called it. That is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(screen.GetState(), TutorialScreen::LOADED);
        screen.Prepare();
    }

    // The index of the picture substituted now.
    static std::int32_t ShownPicture(const TutorialScreen& screen)
    {
        const std::vector<TutorialScreen::Texture*>& pictures = screen.GetPictures();
        const auto shown = std::find(pictures.begin(), pictures.end(),
                                     FlashFile::FindSubstitution(TutorialScreen::PICTURE_NAME));
        // Gives -1 when the substituted texture is none of this screen's pictures.
        return shown == pictures.end() ? -1 : static_cast<std::int32_t>(shown - pictures.begin());
    }

    // Deletes the copy in the test's folder. It has to run before LoadAsync of the screen that
    // should miss the picture.
    void RemovePicture(const std::string& name) { std::filesystem::remove(m_folder / Joined({PICTURE_FOLDER, name})); }
};

TEST_F(TutorialScreenTest, PreparingPlacesTheMovieShowsTheFirstPictureAndDisablesTheButtons)
{
    TutorialScreen screen;
    ClearLogs();
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(screen));
    EXPECT_EQ(screen.GetState(), TutorialScreen::BUTTONS_DISABLED);
    EXPECT_EQ(screen.GetMovie()->GetDrawOrder(), TutorialScreen::DRAW_ORDER);
    EXPECT_TRUE(screen.AreButtonsDisabled());
    EXPECT_EQ(Variable(screen, "platform"), "\"pc\"");
    // ElementsAre fixes the order as well as the content: the platform goes out first, then the
    // three buttons are switched off.
    EXPECT_THAT(Writes(screen), ElementsAre("platform utf16 \"pc\"", "tryoutButtonEnabled bool false",
                                            "startButtonEnabled bool false", "exitButtonEnabled bool false"));
    // The first picture is put in place before Init runs.
    EXPECT_THAT(Calls(screen), ElementsAre("method replaceTexture", "fn Init"));
    EXPECT_EQ(ShownPicture(screen), 0);
    EXPECT_EQ(screen.GetHotspotCount(), 3);

    // The refresh waits for the timer; then the minigame's number goes out once.
    screen.SetMinigame(7);
    ClearLogs();
    // The log was cleared after SetMinigame, so the write found here comes from the timer update.
    screen.UpdateTimer(0.1f);
    EXPECT_THAT(Writes(screen), ElementsAre("currentMinigame s32 7"));
    EXPECT_THAT(Calls(screen), ElementsAre("fn UpdateMenuElement"));
    screen.UpdateTimer(0.1f);
    // The log is not cleared between the two updates, so a single entry means that the second one
    // sent nothing.
    EXPECT_THAT(Calls(screen), ElementsAre("fn UpdateMenuElement"));

    screen.EnableButtons();
    EXPECT_FALSE(screen.AreButtonsDisabled());
    EXPECT_EQ(Variable(screen, "startButtonEnabled"), "true");
}

TEST_F(TutorialScreenTest, ThreePicturesTakeTurnsEveryTwoSecondsAndOneNeverChanges)
{
    TutorialScreen screen;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(screen));
    ASSERT_EQ(screen.GetPictures().size(), 3u);
    EXPECT_TRUE(m_log.Contains("Load Tutorial Texture: [PFP]/Tutorials/WoLiegtWasMiniGame_03.tga"));
    EXPECT_FALSE(m_log.Contains("WoLiegtWasMiniGame_04"));
    std::vector<std::int32_t> shown;
    // Each step adds two seconds and so moves on by one picture: from 0 to 1, 2, back to 0 and
    // then 1.
    for (int step = 0; step < 4; ++step)
    {
        screen.UpdateTimer(1.0f);
        screen.UpdateTimer(1.0f);
        shown.push_back(ShownPicture(screen));
    }
    EXPECT_THAT(shown, ElementsAre(1, 2, 0, 1));
    // One replacement comes from Prepare and four from the steps above.
    EXPECT_EQ(CallCount(screen, "method replaceTexture"), 5u);

    // Pictures 01 and 03 remain on disk, but only one is loaded: the numbering is followed up to
    // the first gap.
    RemovePicture("WoLiegtWasMiniGame_02.tga");
    TutorialScreen single;
    // Unloading clears the substitution, so the old screen has to let go of the shared name before
    // the new one sets it.
    screen.Unload();
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(single));
    ASSERT_EQ(single.GetPictures().size(), 1u);
    ClearLogs();
    // 4.5 seconds would be enough for two changes if there were more than one picture.
    single.UpdateTimer(4.5f);
    EXPECT_EQ(ShownPicture(single), 0);
    EXPECT_EQ(CallCount(single, "method replaceTexture"), 0u);
}

TEST_F(TutorialScreenTest, TheMotionControllersPicturesLieBelowMoveAndAGameWithoutPicturesShowsThePlaceholder)
{
    m_games.platform = TutorialPages::MOVE_PLATFORM;
    TutorialScreen move;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(move));
    EXPECT_EQ(move.GetPictures().size(), 1u);
    EXPECT_TRUE(m_log.Contains("Load Tutorial Texture: [PFP]/Tutorials/Move/WoLiegtWasMiniGame_01.tga"));
    move.Unload();

    m_games.platform = TutorialPages::PC_PLATFORM;
    m_games.className = String("BuzzerMiniGame");
    TutorialScreen none;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(none));
    ASSERT_EQ(none.GetPictures().size(), 1u);
    // GetMissingTexture hands out a reference, which the test gives back with Release once the
    // pointers are compared.
    TextureManager::Texture* placeholder = m_textures->GetMissingTexture();
    EXPECT_EQ(none.GetPictures()[0], placeholder);
    placeholder->Release();
    EXPECT_EQ(ShownPicture(none), 0);
    EXPECT_TRUE(m_log.Contains("Cannot find tutorial textures! There has to be at least 1 image!!! "
                               "([PFP]/Tutorials/BuzzerMiniGame_01.tga)"));

    // The message names the first path without the motion controllers' folder.
    m_log.Clear();
    // The screen before this one logged the same message, so without the cleared log the check
    // below would pass on the old line.
    m_games.platform = TutorialPages::MOVE_PLATFORM;
    TutorialScreen noneMoved;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(noneMoved));
    EXPECT_TRUE(m_log.Contains("Cannot find tutorial textures! There has to be at least 1 image!!! "
                               "([PFP]/Tutorials/BuzzerMiniGame_01.tga)"));
}

TEST_F(TutorialScreenTest, TheButtonsChooseWithOneSoundAndOnlyTheScreensOwnMessagesAreKnown)
{
    // A null sound marks a message the screen does not know, which must leave the state alone,
    // play nothing and be logged as unhandled. "triggerStartNow" shows that names are matched
    // whole, since its beginning is a known message.
    const struct
    {
        const char* message;
        TutorialScreen::State state;
        const char* sound;
    } cases[] = {
        {"triggerStart", TutorialScreen::START_CHOSEN, "sfx_buttonpress"},
        {"triggerTryout", TutorialScreen::TRYOUT_CHOSEN, "sfx_buttonpress"},
        {"triggerBack", TutorialScreen::BACK_CHOSEN, "sfx_buttonpress"},
        {"playClickSfx", TutorialScreen::BUTTONS_ENABLED, "sfx_buttonpress"},
        {"playOnOverSfx", TutorialScreen::BUTTONS_ENABLED, "sfx_buttonrollover"},
        {"openPopup", TutorialScreen::BUTTONS_ENABLED, "sfx_popupopen"},
        {"closePopup", TutorialScreen::BUTTONS_ENABLED, "sfx_popupclose"},
        {"playOnClickSfx", TutorialScreen::BUTTONS_ENABLED, nullptr},
        {"triggerStartNow", TutorialScreen::BUTTONS_ENABLED, nullptr},
    };
    TutorialScreen screen;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(screen));
    for (const auto& row : cases)
    {
        // A choice stays in the state, so each row starts again from BUTTONS_ENABLED; otherwise
        // "playClickSfx" would still find BACK_CHOSEN from the row before.
        screen.SetState(TutorialScreen::BUTTONS_ENABLED);
        m_log.Clear();
        Fire(screen, row.message);
        EXPECT_EQ(screen.GetState(), row.state) << row.message;
        if (row.sound != nullptr)
        {
            EXPECT_EQ(Count(PlayedLine(row.sound)), 1u) << row.message;
        }
        else
        {
            // The text is the part that every PlayedLine shares, so this rules out a sound of any
            // name.
            EXPECT_EQ(Count("Sound '"), 0u) << row.message;
            EXPECT_TRUE(m_log.Contains(Joined({"Unhandled Flash Callback: ", row.message, "!!!!!!!!"})));
        }
    }

    // The movie has registered three hotspots already, so the new one gets index 3. Disabling
    // index 0 only clears its flag: the count stays at 4 and the other indices do not shift.
    Fire(screen, "RegisterHotspot:100;50");
    Fire(screen, "DisableHotspot:0");
    ASSERT_EQ(screen.GetHotspotCount(), 4);
    EXPECT_EQ(screen.GetHotspot(3), (Hotspot{100, 50, true}));
    EXPECT_FALSE(screen.GetHotspot(0).enabled);
}

TEST_F(TutorialScreenTest, TheMoviesMessagesReachTheScreenOnlyOnceItIsPrepared)
{
    TutorialScreen screen;
    {
        ScopedThreadingMode inlineLoad(ThreadingMode::Inline);
        screen.LoadAsync();
    }
    ASSERT_EQ(screen.GetState(), TutorialScreen::LOADED);
    // The early message is dropped, not stored: after Prepare the count is 3, the movie's own
    // hotspots, and not 4.
    Fire(screen, "RegisterHotspot:100;50");
    EXPECT_EQ(screen.GetHotspotCount(), 0);

    screen.Prepare();
    EXPECT_EQ(screen.GetHotspotCount(), 3);
    Fire(screen, "RegisterHotspot:100;50");
    EXPECT_EQ(screen.GetHotspotCount(), 4);
}

TEST_F(TutorialScreenTest, TheScreenTakesInputOnlyWhenItIsOff)
{
    TutorialScreen screen;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(screen));
    HotspotManager& hotspots = *HotspotManager::GetInstance();

    FlashFile::SetInputEnabled(true);
    // An index that the screen would not choose itself, so the check below can tell that
    // SetMinigame left the selection alone.
    hotspots.SetSelectedIndex(2);
    screen.SetMinigame(4);
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    EXPECT_EQ(hotspots.GetActiveElement(), nullptr);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 2);
    EXPECT_FALSE(screen.IsVisible());

    FlashFile::SetInputEnabled(false);
    // The number is the same as before and the screen still takes the input, so the input flag
    // decides and not a change of minigame.
    screen.SetMinigame(4);
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    EXPECT_EQ(hotspots.GetActiveElement(), &screen);
    EXPECT_EQ(hotspots.GetSelectedIndex(), 1);
    EXPECT_FALSE(screen.IsSelectionOutside());
    // Input is off again, as it was before the screen took it.
    screen.RestoreInput();
    EXPECT_FALSE(FlashFile::IsInputEnabled());

    screen.Show();
    EXPECT_TRUE(screen.IsVisible());
    // Three hotspots have the indices 0 to 2, so 3 is the first one outside.
    hotspots.SetSelectedIndex(3);
    EXPECT_TRUE(screen.IsSelectionOutside());
    screen.PushCursor();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
    screen.PopCursor();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
    screen.HideScreen();
    EXPECT_EQ(hotspots.GetActiveElement(), nullptr);
    EXPECT_FALSE(screen.IsVisible());
}

TEST_F(TutorialScreenTest, TheBackToMenuPopupIsClosedOnlyWhenOpen)
{
    TutorialScreen screen;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(screen));
    ClearLogs();
    screen.CloseBackToMenuPopup();
    EXPECT_THAT(Calls(screen), Not(Contains("method closeBackToMenuPopUp")));
    screen.SetMenuPopupShown(true);
    // Set by the test in place of the movie, which has not opened a popup itself. Closing then
    // goes through the movie's method and leaves showMenuPopup at true.
    FlashFile::SetBool(screen.GetMovie(), "isBackToMenuPopUpOpen", true);
    screen.CloseBackToMenuPopup();
    EXPECT_THAT(Calls(screen), Contains("method closeBackToMenuPopUp"));
    EXPECT_EQ(Variable(screen, "showMenuPopup"), "true");
}

TEST_F(TutorialScreenTest, UnloadingGivesThePicturesBackAndResetStartsAfresh)
{
    TutorialScreen screen;
    ASSERT_NO_FATAL_FAILURE(LoadPrepared(screen));
    TextureManager::Texture* first = screen.GetPictures()[0];
    // The test's own reference keeps the texture alive, so its count can still be read after
    // Unload. That count must fall by exactly one, the screen's share.
    first->AddReference();
    const std::int32_t held = first->GetReferenceCount();
    ClearLogs();
    screen.Unload();
    EXPECT_EQ(first->GetReferenceCount(), held - 1);
    first->Release();
    EXPECT_EQ(FlashFile::FindSubstitution(TutorialScreen::PICTURE_NAME), nullptr);
    EXPECT_FALSE(screen.HasMovie());
    EXPECT_TRUE(screen.GetPictures().empty());
    EXPECT_EQ(screen.GetHotspotCount(), 0);

    // Gives Reset something to undo; the flag would otherwise be false without its help.
    screen.SetCursorPlaced(true);
    screen.Reset();
    EXPECT_EQ(screen.GetState(), TutorialScreen::NOT_LOADED);
    EXPECT_FALSE(screen.IsCursorPlaced());
    EXPECT_EQ(screen.GetMinigameNumber(), 0);
}

TEST_F(TutorialScreenTest, TheLoaderThreadPublishesTheMovieAndThePictures)
{
    // Declared before the screen and therefore destroyed after it, so threaded mode holds for the
    // screen's whole life.
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    TutorialScreen screen;
    screen.LoadAsync();
    // The limit turns a loader that never finishes into a failed assertion instead of an endless
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (screen.GetState() != TutorialScreen::LOADED && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(screen.GetState(), TutorialScreen::LOADED);
    // Runs on the test's thread, and only after LOADED tells that the loader has published its
    // results.
    screen.Prepare();
    EXPECT_EQ(screen.GetPictures().size(), 3u);
    EXPECT_EQ(ShownPicture(screen), 0);
}
} // namespace
