#include "platform/input/InputScriptPlayer.h"

#include "platform/input/DirectInput.h"
#include "platform/input/DirectInputKeys.h"
#include "platform/input/XInput.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace
{
// The window procedure is a plain function pointer and cannot carry test state, so it shares this
// list with the tests. The list outlives a single test, hence the clearing in SetUp and TearDown.
std::vector<MSG>& SentMessages()
{
    static std::vector<MSG> messages;
    return messages;
}

LRESULT RecordMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    SentMessages().push_back(MSG{window, message, wParam, lParam});
    return 0;
}

// A shown game window whose messages are recorded and whose keyboard is acquired.
class InputScriptPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Classes and messages left by an earlier test must go before the class name is registered
        // again and before messages are counted.
        ResetWindowClasses();
        ResetMessageQueue();
        SentMessages().clear();
        WindowClassInfo windowClass;
        windowClass.procedure = &RecordMessage;
        windowClass.name = "ScriptedGame";
        RegisterClassExA(&windowClass);
        m_window = CreateWindowExA(0, "ScriptedGame", "game", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(m_window, SW_SHOW);
        // The player is never handed a window by the tests; its mouse messages and the close
        // message reach this one because it is the current window.
        SetCurrentWindow(m_window);
        DirectInput8Create(nullptr, DIRECTINPUT_VERSION, &m_directInput);
        m_directInput->CreateDevice(DirectInputDeviceKind::SystemKeyboard, &m_keyboard);
        // DirectInput accepts the data format and cooperative level only while the device is not
        // acquired, so Acquire comes last. Foreground access is tied to the window, which is why
        // that is created and shown earlier.
        m_keyboard->SetDataFormat(DirectInputDataFormat::Keyboard);
        m_keyboard->SetCooperativeLevel(m_window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        m_keyboard->Acquire();
    }

    void TearDown() override
    {
        m_keyboard->Release();
        m_directInput->Release();
        DirectInputStandIn::Reset();
        XInputStandIn::Reset();
        SetCurrentWindow(nullptr);
        ResetMessageQueue();
        ResetWindowClasses();
        SentMessages().clear();
    }

    // DirectInput marks a held key by the high bit of its byte, with the scan code as the index.
    // The array starts at zero, so a read that writes nothing counts as a key that is up.
    bool KeyHeld(std::uint8_t scanCode)
    {
        std::uint8_t keys[DIKEYBOARD_STATE_SIZE] = {};
        m_keyboard->GetDeviceState(sizeof(keys), keys);
        return (keys[scanCode] & 0x80u) != 0;
    }

    // The report callback keeps a reference to the caller's vector. Declare that vector before the
    // player, as the tests do, so that it is destroyed after it.
    static InputScriptPlayer MakePlayer(const char* text, std::vector<std::string>& reports)
    {
        InputScript script;
        InputScriptError error;
        EXPECT_TRUE(ReadInputScript(text, script, error)) << error.message;
        InputScriptPlayer player(script);
        player.SetReport([&reports](std::string_view report) { reports.emplace_back(report); });
        return player;
    }

    Window* m_window = nullptr;
    IDirectInput8* m_directInput = nullptr;
    IDirectInputDevice8* m_keyboard = nullptr;
};
} // namespace

TEST_F(InputScriptPlayerTest, TakesEachFramesActionsThroughTheInputStandIns)
{
    std::vector<std::string> reports;
    InputScriptPlayer player = MakePlayer("at 2 key RETURN down\n"
                                          "at 2 pad 1 A down\n"
                                          "at 2 pad 1 START down\n"
                                          "at 3 key RETURN up\n"
                                          "at 3 pad 1 A up\n"
                                          "at 4 pointer 100 200\n"
                                          "at 5 mouse left down\n"
                                          "at 6 mouse left up\n"
                                          "at 7 callback Menus/MainMenu.swf onPlay\n"
                                          "at 7 callback Gone.swf onPlay\n"
                                          "at 8 quit\n",
                                          reports);
    // The callback notes each request before it answers, so the refused movie is listed too. Its
    // false result is what makes the report end in "no such movie".
    std::vector<std::string> fired;
    player.SetCallbackFirer([&fired](const std::string& movie, const std::string& name) {
        fired.push_back(movie + " " + name);
        return movie != "Gone.swf";
    });

    player.OnFrameStart(1);
    EXPECT_FALSE(KeyHeld(DIK_RETURN));
    player.OnFrameStart(2);
    EXPECT_TRUE(KeyHeld(DIK_RETURN));
    XINPUT_STATE pad;
    ASSERT_EQ(XInputGetState(1, &pad), 0u);
    // Both buttons were pressed by separate entries of the same frame, so the second must add to
    // the state and not replace it.
    EXPECT_EQ(pad.Gamepad.wButtons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_START);
    player.OnFrameStart(3);
    EXPECT_FALSE(KeyHeld(DIK_RETURN));
    XInputGetState(1, &pad);
    EXPECT_EQ(pad.Gamepad.wButtons, XINPUT_GAMEPAD_START) << "the other button stays down";
    // Pad 0 is not named in the script and stays disconnected; an entry for pad 1 must not connect
    // the others.
    EXPECT_EQ(XInputGetState(0, &pad), ERROR_DEVICE_NOT_CONNECTED);

    player.OnFrameStart(4);
    player.OnFrameStart(5);
    player.OnFrameStart(6);
    // The exact count also shows that neither setting up the window nor the key and pad entries
    // recorded a message.
    ASSERT_EQ(SentMessages().size(), 3u);
    EXPECT_EQ(SentMessages()[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(SentMessages()[0].lParam, MakeMousePositionParameter(100, 200));
    EXPECT_EQ(SentMessages()[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(SentMessages()[1].wParam, MK_LBUTTON);
    // The mouse entry has no position of its own and reuses the one from the pointer entry a frame
    // earlier.
    EXPECT_EQ(SentMessages()[1].lParam, MakeMousePositionParameter(100, 200));
    EXPECT_EQ(SentMessages()[2].message, WM_LBUTTONUP);
    EXPECT_EQ(SentMessages()[2].wParam, 0u);

    player.OnFrameStart(7);
    EXPECT_EQ(fired, (std::vector<std::string>{"Menus/MainMenu.swf onPlay", "Gone.swf onPlay"}));
    EXPECT_TRUE(player.HasPendingEntries());
    player.OnFrameStart(8);
    MSG message;
    // The quit goes into the message queue, not straight to the window procedure, so it has to be
    // fetched here.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_EQ(message.window, m_window);
    EXPECT_FALSE(player.HasPendingEntries());
    // All 11 entries count as played, including the callback that found no movie.
    EXPECT_EQ(player.GetPlayedEntryCount(), 11u);

    ASSERT_EQ(reports.size(), 11u);
    EXPECT_EQ(reports[0], "script line 1: key RETURN down");
    EXPECT_EQ(reports[8], "script line 9: callback Menus/MainMenu.swf onPlay");
    EXPECT_EQ(reports[9], "script line 10: callback Gone.swf onPlay: no such movie");
    EXPECT_EQ(reports[10], "script line 11: quit");
}

// An event matches an entry when it begins with the entry's words, so "menu screen 4" triggers
// both of the first two entries. The delay counts from the frame of the event: without one the
// action runs at the next frame start, while "after 3" turns an event in frame 10 into an action
// in frame 13.
TEST_F(InputScriptPlayerTest, EventsTriggerTheirEntriesOnceOrEveryTimeAfterTheirDelay)
{
    std::vector<std::string> reports;
    InputScriptPlayer player = MakePlayer("on \"menu screen\" key A down\n"
                                          "on \"menu screen 4\" every after 3 key A up\n"
                                          "on \"state push\" after 2 key B down\n",
                                          reports);
    player.OnFrameStart(10);
    player.OnEvent(10, "menu screen 4");
    player.OnEvent(10, "menu screen 2"); // the first entry is spent already
    player.OnEvent(10, "menu screens"); // matches no entry: words are whole
    EXPECT_TRUE(reports.empty()) << "nothing runs in the frame of the event";
    player.OnFrameStart(11);
    EXPECT_EQ(reports, (std::vector<std::string>{"script line 1: key A down"}));
    EXPECT_TRUE(KeyHeld(DIK_A));
    // This second occurrence is queued beside the first, which is still waiting. They fall due in
    // frames 13 and 14, so frame 12 brings no report.
    player.OnEvent(11, "menu screen 4");
    player.OnFrameStart(12);
    player.OnFrameStart(13);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], "script line 2: key A up");
    EXPECT_TRUE(player.HasPendingEntries()) << "the state entry waits, the next 'every' action too";
    player.OnFrameStart(14);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_FALSE(KeyHeld(DIK_A));
    player.OnEvent(14, "state push MainMenuState");
    player.OnFrameStart(15);
    player.OnFrameStart(16);
    EXPECT_EQ(reports.back(), "script line 3: key B down");
    // The "every" entry could still be triggered again, but with none of its actions queued it
    // does not count as pending.
    EXPECT_FALSE(player.HasPendingEntries());
}

TEST_F(InputScriptPlayerTest, GameActionsAndMotionAreHeldForTheirFramesAndPointerMovesGoToTheMover)
{
    std::vector<std::string> reports;
    InputScriptPlayer player = MakePlayer("at 2 action 0x40574015 1 0.5 for 3\n"
                                          "at 3 motion 0 -4 2.5\n"
                                          "at 3 pointer 100 200\n",
                                          reports);
    std::vector<std::string> held;
    // The callback is called anew in each frame in which an action is held, not just at its start
    // and end. The text form makes action, controller and value easy to compare.
    player.SetActionHolder([&held](std::uint32_t action, std::uint32_t controller, float value) {
        char text[64];
        std::snprintf(text, sizeof(text), "%08X %u %g", action, controller, static_cast<double>(value));
        held.emplace_back(text);
    });
    std::vector<std::pair<std::int32_t, std::int32_t>> pointer;
    player.SetPointerMover([&pointer](std::int32_t x, std::int32_t y) { pointer.emplace_back(x, y); });
    std::vector<std::vector<std::string>> frames;
    for (std::int64_t frame = 1; frame <= 5; ++frame)
    {
        // Emptying the list before each frame makes every snapshot show that frame's calls alone.
        held.clear();
        player.OnFrameStart(frame);
        frames.push_back(held);
    }
    using Frame = std::vector<std::string>;
    EXPECT_EQ(frames[0], Frame{});
    EXPECT_EQ(frames[1], Frame{"40574015 1 0.5"});
    // The action from frame 2 lasts through frames 2, 3 and 4. The motion entry becomes two held
    // values on controller 0, one for -4 and one for 2.5, and with no "for" they last this single
    // frame.
    EXPECT_EQ(frames[2], (Frame{"40574015 1 0.5", "40014005 0 -4", "40014006 0 2.5"}));
    EXPECT_EQ(frames[3], Frame{"40574015 1 0.5"});
    EXPECT_EQ(frames[4], Frame{}) << "held for its three frames only";
    EXPECT_EQ(pointer, (std::vector<std::pair<std::int32_t, std::int32_t>>{{100, 200}}));
    EXPECT_TRUE(SentMessages().empty()) << "the mover took the pointer instead of the window";
    // One report for each entry; the repeated calls for held frames add none.
    EXPECT_EQ(reports.size(), 3u);
}

// A press in frame 5 queues its release for frame 7, the frame in which the script presses the
// same key again. The release has to be played first, or the new press would be lost at once. The
// second press and the pad's are then released in frame 9.
TEST_F(InputScriptPlayerTest, APressReleasesItsKeyTwoFramesLater)
{
    std::vector<std::string> reports;
    InputScriptPlayer player = MakePlayer("at 5 key SPACE press\nat 7 key SPACE press\nat 7 pad 0 A press\n", reports);
    player.OnFrameStart(5);
    EXPECT_TRUE(KeyHeld(DIK_SPACE));
    player.OnFrameStart(6);
    EXPECT_TRUE(KeyHeld(DIK_SPACE));
    EXPECT_TRUE(player.HasPendingEntries());
    player.OnFrameStart(7); // released and pressed again
    EXPECT_TRUE(KeyHeld(DIK_SPACE));
    player.OnFrameStart(9);
    EXPECT_FALSE(KeyHeld(DIK_SPACE));
    XINPUT_STATE pad;
    XInputGetState(0, &pad);
    EXPECT_EQ(pad.Gamepad.wButtons, 0u);
    EXPECT_FALSE(player.HasPendingEntries());
    EXPECT_EQ(reports.size(), 3u) << "the releases are not reported";
}

TEST_F(InputScriptPlayerTest, EntriesOfOneEventTakeItsOccurrencesInTurn)
{
    std::vector<std::string> reports;
    InputScriptPlayer player = MakePlayer("on \"menu screen 4\" key A down\n"
                                          "on \"menu screen\" key B down\n"
                                          "on \"menu screen 4\" key A up\n",
                                          reports);
    player.OnEvent(1, "menu screen 4"); // the first "menu screen 4" entry and the "menu screen" one
    player.OnFrameStart(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"script line 1: key A down", "script line 2: key B down"}));
    player.OnEvent(2, "menu screen 4"); // the second
    player.OnFrameStart(3);
    EXPECT_EQ(reports.back(), "script line 3: key A up");
    EXPECT_FALSE(player.HasPendingEntries());
}

// Follows FindWaitingEntry as events arrive. The order of the script lines decides the answer, and
// an entry stops waiting when its event comes, not when its action runs.
TEST_F(InputScriptPlayerTest, TheWaitingEntryIsTheFirstOnceEntryWhoseEventHasNotComeAndNeverAQuit)
{
    std::vector<std::string> reports;
    InputScriptPlayer player = MakePlayer("on \"state unknown\" quit\n"
                                          "on \"menu screen\" every key A press\n"
                                          "on \"menu screen 1\" key B press\n"
                                          "at 5 key C press\n"
                                          "on \"menu screen 2\" after 10 callback TeamSelection.swf NumberOfPlayersTeam1\n"
                                          "at 9 quit\n",
                                          reports);
    // The ASSERT ends the test on a null result, before the next line reads through the pointer.
    ASSERT_NE(player.FindWaitingEntry(), nullptr);
    EXPECT_EQ(player.FindWaitingEntry()->line, 3) << "neither the quit nor the 'every' entry waits";
    player.OnEvent(1, "menu screen 1");
    ASSERT_NE(player.FindWaitingEntry(), nullptr);
    EXPECT_EQ(player.FindWaitingEntry()->line, 5) << "triggered is no longer waiting, and 'at' entries wait for no event";
    EXPECT_EQ(player.FindWaitingEntry()->event, "menu screen 2");
    // The loop stops at frame 8, one short of the quit, so that HasQuit can be seen both before
    // and after it.
    for (std::int64_t frame = 2; frame < 9; ++frame)
        player.OnFrameStart(frame);
    EXPECT_FALSE(player.HasQuit());
    player.OnFrameStart(9);
    EXPECT_TRUE(player.HasQuit());
    player.OnEvent(9, "menu screen 2");
    EXPECT_EQ(player.FindWaitingEntry(), nullptr);
}
