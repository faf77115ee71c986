#include "foundation/core/ThreadingMode.h"
#include "tests/support/PollUntil.h"
#include "tests/ui/menu/MainMenuFixture.h"
#include "ui/menu/MainMenuScreen.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

using ::testing::ElementsAre;

namespace
{
// Shared by all test screens; the fixture writes a movie to this place.
constexpr const char* SCREEN_PATH = "[CP]/Gui/menu/Options.swf";

// Handles the callbacks that start with "own" and counts its Back.
class TestScreen final : public MainMenuScreen
{
public:
    TestScreen(MenuHost& owner, MenuScreenId id) : MainMenuScreen(SCREEN_PATH, owner, id) {}
    void OnBack() override { ++backs; }

    std::int32_t backs = 0;
    std::vector<std::string> own;

protected:
    // Notes the name before deciding, so refused callbacks show up in the list as well. Returning
    // false leads to the "Unhandled FlashCallback" line in the log.
    bool HandleScreenCallback(const String& name) override
    {
        own.emplace_back(name.GetCString());
        return name.StartsWith("own");
    }
};

class MainMenuScreenTest : public MainMenuFixture
{
protected:
    // The screen is given the menu, so m_menu has to be declared, and thereby built, before
    // m_screen.
    MainMenuScreenTest() : m_menu(m_camera, m_playQueue), m_screen(m_menu, MenuScreenId::Options) {}

    // Switches to the screen and runs the update that loads and activates it (loads run inline).
    void Open(TestScreen& screen, std::int32_t mode = MainMenuScreen::MODE_SHOW, bool showMode = true)
    {
        screen.SwitchTo(mode, showMode, nullptr);
        screen.Update(0.0f);
        // A failed ASSERT leaves just this helper; the calling test records the failure but runs
        // on.
        ASSERT_TRUE(screen.IsMovieLoaded());
    }

    static std::int32_t MethodCalls(const TestScreen& screen, const std::string& name)
    {
        const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
        return static_cast<std::int32_t>(std::count_if(calls.begin(), calls.end(), [&](const SwfScriptCallRecord& call) {
            return call.method && call.player == Number(screen.GetMovie()) && call.name == name;
        }));
    }

    // Fires with the Flash lock held. The screen's handler has run by the time this returns,
    // though methods it queues wait for the next Update.
    void Fire(TestScreen& screen, const char* callback)
    {
        LockScope lock(GetFlashManager().lock);
        SwfStandIn::FireExternalCall(screen.GetMovie()->GetPlayer(), callback);
    }

    // Declared first, so inline mode is in force while the menu and the screen are built and
    // destroyed.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    MainMenu m_menu;
    TestScreen m_screen;
};
} // namespace

TEST_F(MainMenuScreenTest, SwitchingLoadsTheMovieWithItsModeThenActivatesAndShowsIt)
{
    m_screen.SwitchTo(MainMenuScreen::MODE_TEAM, false, nullptr);
    // The screen is current at once, but it is not ready and the menu takes no input until the
    // movie has been loaded.
    EXPECT_EQ(m_menu.GetCurrentScreen(), &m_screen);
    EXPECT_FALSE(m_screen.IsReady());
    EXPECT_FALSE(m_menu.IsInteractive());

    m_screen.Update(0.0f);
    ASSERT_TRUE(m_screen.IsMovieLoaded());
    EXPECT_EQ(SwfStandIn::GetVariables(m_screen.GetMovie()->GetPlayer()).at("showMode"), "false");
    EXPECT_EQ(MethodCalls(m_screen, "init"), 1);
    EXPECT_TRUE(m_screen.IsReady());
    EXPECT_TRUE(m_screen.IsVisible());
    EXPECT_TRUE(m_menu.IsInteractive());
    EXPECT_EQ(m_menu.GetGameMode(), MainMenuScreen::MODE_TEAM);
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &m_screen);
    // The first enabled hotspot after the first one.
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 1);
    // Activation asks for a hotspot reset, as triggerBack and resetHotspot do.
    EXPECT_TRUE(m_screen.IsHotspotResetRequested());
}

TEST_F(MainMenuScreenTest, CallbacksOfOneFrameAreAnsweredOnTheNextUpdateInOrder)
{
    Open(m_screen);
    Fire(m_screen, "UpdateMenuElement");
    Fire(m_screen, "UpdateMenuElement");
    m_screen.QueueMethod("openPopup");
    // Nothing has reached the movie yet. The queue holds three entries, two from the callbacks and
    // one queued directly, so equal requests are not merged.
    EXPECT_EQ(MethodCalls(m_screen, "updateMenuElement"), 0);
    EXPECT_EQ(m_screen.GetQueuedMethods().size(), 3u);

    m_screen.Update(0.0f);
    EXPECT_EQ(MethodCalls(m_screen, "updateMenuElement"), 2);
    EXPECT_TRUE(m_screen.GetQueuedMethods().empty());

    // Disabled callbacks are ignored, and so is an empty one.
    m_screen.own.clear();
    // An inactive screen drops callbacks: they neither queue a method nor reach
    // HandleScreenCallback.
    m_screen.SetActive(false);
    Fire(m_screen, "UpdateMenuElement");
    Fire(m_screen, "");
    EXPECT_TRUE(m_screen.GetQueuedMethods().empty());
    EXPECT_THAT(m_screen.own, ElementsAre());
}

TEST_F(MainMenuScreenTest, TheMenuCallbacksPlayTheirSoundsAndTheRestGoesToTheScreen)
{
    Open(m_screen);
    // One row for each callback: the sound expected or none, how often OnBack runs, and whether
    // the name gets as far as HandleScreenCallback.
    const struct
    {
        const char* callback;
        const char* sound;
        std::int32_t backs;
        bool toScreen;
    } cases[] = {
        {"triggerBack", "sfx_buttonpress", 1, false},
        {"playArrowButtonClickSfx", "sfx_arrows", 0, false},
        {"playOnPressSfx", "sfx_buttonpress", 0, false},
        {"playOnOverSfx", "sfx_buttonrollover", 0, false},
        {"resetHotspot", nullptr, 0, false},
        {"ownChoice", nullptr, 0, true},
    };
    for (const auto& c : cases)
    {
        // Each row starts clean, so that what the previous callback left behind cannot satisfy its
        // checks.
        m_log.Clear();
        m_screen.backs = 0;
        m_screen.own.clear();
        m_screen.ClearHotspotReset();
        // A reset selects the first enabled hotspot counted from the second, which is 1 here.
        // Starting from 0 makes the difference visible.
        HotspotManager::GetInstance()->SetSelectedIndex(0);
        Fire(m_screen, c.callback);
        if (c.sound != nullptr)
        {
            EXPECT_TRUE(m_log.Contains(UiTestElements::SilentSounds::PlayedLine(c.sound))) << c.callback;
        }
        EXPECT_EQ(m_screen.backs, c.backs) << c.callback;
        EXPECT_EQ(!m_screen.own.empty(), c.toScreen) << c.callback;
        // Just these two rows ask for a reset; the others have to leave both the flag and the
        // selection alone.
        const bool resets = std::string(c.callback) == "triggerBack" || std::string(c.callback) == "resetHotspot";
        EXPECT_EQ(m_screen.IsHotspotResetRequested(), resets) << c.callback;
        EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), resets ? 1 : 0) << c.callback;
        EXPECT_FALSE(m_log.Contains("Unhandled FlashCallback in UiBase Element (" + std::string(c.callback) + ")!"));
    }
    // Neither the menu nor TestScreen knows this name, so the base element reports it.
    Fire(m_screen, "somethingElse");
    EXPECT_TRUE(m_log.Contains("Unhandled FlashCallback in UiBase Element (somethingElse)!"));
}

TEST_F(MainMenuScreenTest, TheFirstEnabledHotspotIsSearchedFromTheSecondOne)
{
    // The search begins at index 1 and falls back to 0 when it finds nothing. With {true, false}
    // index 1 is disabled, so the answer is 0; with {false, false, true} it goes on to 2; with
    // three enabled it stops at 1.
    const struct
    {
        std::vector<bool> enabled;
        std::int32_t first;
    } cases[] = {
        {{}, 0},
        {{true}, 0},
        {{true, false}, 0},
        {{false, false, true}, 2},
        {{true, true, true}, 1},
    };
    for (const auto& c : cases)
    {
        // A new screen for each row, because registered hotspots add up.
        TestScreen screen(m_menu, MenuScreenId::Main);
        for (std::size_t index = 0; index < c.enabled.size(); ++index)
        {
            const std::string hotspot = "RegisterHotspot:" + std::to_string(100 * index) + ";0";
            // Registration order gives the index, so the hotspot just registered is the one
            // enabled or disabled next. No movie is needed for this.
            screen.OnFlashCallback(hotspot.c_str());
            screen.SetHotspotEnabled(static_cast<std::int32_t>(index), c.enabled[index]);
        }
        EXPECT_EQ(screen.FirstEnabledHotspot(), c.first) << c.enabled.size();
    }
}

TEST_F(MainMenuScreenTest, NavigationMovesByScreenPosition)
{
    Open(m_screen);
    // Hotspots: 0 at (100, 100), 1 at (300, 100), 2 at (100, 300).
    EXPECT_EQ(m_screen.NextHotspot(0, HOTSPOT_RIGHT), 1);
    EXPECT_EQ(m_screen.NextHotspot(0, HOTSPOT_DOWN), 2);
    EXPECT_EQ(m_screen.NextHotspot(2, HOTSPOT_UP), 0);
    // Nothing lies above hotspot 0, so the selection stays where it is. The direction value 7
    // leaves it unchanged too.
    EXPECT_EQ(m_screen.NextHotspot(0, HOTSPOT_UP), 0);
    EXPECT_EQ(m_screen.NextHotspot(0, 7), 0);
}

TEST_F(MainMenuScreenTest, GoingBackClosesTheScreenAndReopensTheParentInTheSameMode)
{
    TestScreen parent(m_menu, MenuScreenId::Main);
    m_screen.SetParent(&parent);
    // Opened with a mode and a show flag that differ from Open's defaults, so that the parent can
    // be seen to take over both.
    Open(m_screen, MainMenuScreen::MODE_PRACTICE, false);
    m_screen.QueueMethod("updateMenuElement");
    // Counted while the screen's own player is alive, so closing the screen has to bring the
    // number down by one.
    const std::int32_t players = SwfStandIn::GetLivePlayerCount();

    m_screen.GoBack();
    // Closing leaves the player pending; it has to be destroyed here before the count can drop.
    FlashFile::DestroyPendingPlayers();
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players - 1);
    EXPECT_FALSE(m_screen.IsMovieLoaded());
    EXPECT_TRUE(m_screen.GetQueuedMethods().empty());
    EXPECT_EQ(m_screen.GetHotspotCount(), 0);
    EXPECT_EQ(m_menu.GetCurrentScreen(), &parent);
    // Going back only switches to the parent, whose movie is loaded by its own Update.
    EXPECT_FALSE(parent.IsReady());
    parent.Update(0.0f);
    EXPECT_TRUE(parent.IsReady());
    EXPECT_EQ(parent.GetGameMode(), MainMenuScreen::MODE_PRACTICE);
    EXPECT_EQ(SwfStandIn::GetVariables(parent.GetMovie()->GetPlayer()).at("showMode"), "false");

    // Without a parent only the ready flag clears.
    parent.GoBack();
    EXPECT_FALSE(parent.IsReady());
    EXPECT_TRUE(parent.IsMovieLoaded());
    EXPECT_EQ(m_menu.GetCurrentScreen(), &parent);
}

TEST_F(MainMenuScreenTest, WhileTheMessagePopupShowsTheScreenStaysHiddenAndThePopupKeepsTheNavigation)
{
    Open(m_screen);
    m_flow.popup.SetVisible(true);
    // Two updates, because the screen makes the popup's hotspots current again on each of them;
    // the counter has to reach 2.
    m_screen.Update(0.0f);
    m_screen.Update(0.0f);
    EXPECT_FALSE(m_screen.IsVisible());
    EXPECT_EQ(m_flow.popup.madeCurrent, 2);

    // Closed again: the screen comes back once the menu takes input.
    m_flow.popup.SetVisible(false);
    // The popup is gone, but the menu takes no input yet, and that alone keeps the screen hidden.
    m_menu.SetInteractive(false);
    m_screen.Update(0.0f);
    EXPECT_FALSE(m_screen.IsVisible());
    m_menu.SetInteractive(true);
    // Cleared so that the check below shows the Update making the screen active again, not a value
    // left from opening.
    HotspotManager::GetInstance()->SetActiveElement(nullptr);
    m_screen.Update(0.0f);
    EXPECT_TRUE(m_screen.IsVisible());
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &m_screen);
}

TEST_F(MainMenuScreenTest, OnItsOwnThreadTheMovieIsActivatedOnlyOnceTheLoaderIsIdle)
{
    // Overrides the fixture's inline mode for this test. Declared before the screen, so it still
    // applies while the screen is destroyed.
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    TestScreen screen(m_menu, MenuScreenId::Team);
    screen.SwitchTo(MainMenuScreen::MODE_SHOW, true, nullptr);
    // Activation happens inside Update, so the screen must be updated while waiting; the pause
    // leaves the loader time to work.
    ASSERT_TRUE(PollUntil([&] { return screen.IsReady(); },
                          [&]
                          {
                              screen.Update(0.0f);
                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }));
    EXPECT_EQ(MethodCalls(screen, "init"), 1);
    EXPECT_TRUE(screen.IsVisible());
    EXPECT_EQ(SwfStandIn::GetVariables(screen.GetMovie()->GetPlayer()).at("showMode"), "true");
}

TEST_F(MainMenuScreenTest, AMovieLoadedOnItsOwnThreadIsRedrawnBeforeItIsActivated)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    TestScreen screen(m_menu, MenuScreenId::Team);
    screen.SwitchTo(MainMenuScreen::MODE_SHOW, true, nullptr);
    {
        // The loader waits for the Flash lock, so this update finds it still loading.
        LockScope lock(GetFlashManager().lock);
        screen.Update(0.0f);
    }
    // Waits without updating, so the movie is loaded but cannot be activated yet. The updates that
    // follow then show the order of the steps.
    ASSERT_TRUE(PollUntil([&] { return screen.IsMovieLoaded(); },
                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }));
    ASSERT_TRUE(PollUntil([&] { return screen.IsReady(); }, [&] { screen.Update(0.0f); }));
    // The movie is dirty from its mode: the update that finds it loaded redraws it, "init" follows.
    std::vector<std::string> calls;
    // Keeps just this screen's player and the two calls whose order matters, as the shared list
    // can hold others.
    for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
        if (call.player == Number(screen.GetMovie()) && (call.name == "init" || call.name == "UpdateHudElement"))
            calls.push_back(call.name);
    EXPECT_THAT(calls, ElementsAre("UpdateHudElement", "init"));
}

TEST_F(MainMenuScreenTest, ASwitchOntoTheScreenWhileItsMovieLoadsIsAnsweredByThatLoad)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    TestScreen screen(m_menu, MenuScreenId::Team);
    // Taken before the first switch, so a single loaded movie makes it players + 1.
    const std::int32_t players = SwfStandIn::GetLivePlayerCount();
    screen.SwitchTo(MainMenuScreen::MODE_SHOW, true, nullptr);
    {
        // The loader waits for the Flash lock: the second switch comes while the movie loads.
        LockScope lock(GetFlashManager().lock);
        screen.Update(0.0f);
        // The screen is already current and loading. This request must not start a second load.
        screen.SwitchTo(MainMenuScreen::MODE_SHOW, true, nullptr);
    }
    ASSERT_TRUE(PollUntil([&] { return screen.IsReady(); },
                          [&]
                          {
                              screen.Update(0.0f);
                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }));
    // A few more frames, in which a request still left over would show as another player or a
    // second "init".
    for (int frame = 0; frame < 3; ++frame)
        screen.Update(0.0f);
    // One movie loaded, started once, and no other left behind it.
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players + 1);
    EXPECT_EQ(MethodCalls(screen, "init"), 1);
    EXPECT_TRUE(screen.IsReady());
}
