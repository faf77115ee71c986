/*
 * Drives the keyboard path from the fake DirectInput device up to KeyboardInput and checks the
 * events and their timing. Run holds or releases one key for some frames and lists the events of
 * each, and FramesWith picks the frames of one event from that list. Time goes on from one Run to
 * the next within a test, so the gap between two taps is the length of the Run between them. Keys
 * go in as scan codes and are asked for by key number.
 */
#include "input/devices/DxInput.h"
#include "input/devices/KeyboardInput.h"
#include "input/devices/KeyboardInputDx.h"
#include "input/devices/KeyboardInputPc.h"
#include "platform/input/DirectInput.h"
#include "platform/input/DirectInputKeys.h"
#include "platform/windows/Window.h"
#include "tests/input/InputTestEnvironment.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
// A frame time that sums without rounding.
constexpr float kKeyboardFrame = 1.0f / 64.0f;

class KeyboardInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        // The base reset comes first, because it releases DxInput and the keyboards that are set
        // up below.
        InputTest::SetUp();
        ASSERT_TRUE(DxInput::GetInstance()->Initialize(&window, nullptr));
        ASSERT_TRUE(KeyboardInputDx::GetInstance()->Initialize());
    }

    // Runs frames of 1/64 s with the key held or not; returns, per frame, the events that fired.
    std::vector<std::string> Run(std::uint8_t scanCode, bool held, std::int32_t frames)
    {
        // Set once, the state lasts until it is changed, so a key held by one Run is still down
        // when the next one starts.
        DirectInputStandIn::SetKeyHeld(&window, scanCode, held);
        std::vector<std::string> events;
        for (std::int32_t frame = 0; frame < frames; ++frame)
        {
            RunFrame(kKeyboardFrame);
            const std::int32_t key = KeyNumberOfScanCode(scanCode);
            std::string event;
            // This order fixes the order of the names in a frame with several events: a press that
            // completes a double tap reads "pressed double".
            for (const auto& [set, name] : {std::pair{keyboard.WasPressed(key), "pressed"},
                                            std::pair{keyboard.WasReleased(key), "released"},
                                            std::pair{keyboard.WasRepeated(key), "repeated"},
                                            std::pair{keyboard.WasTapReleased(key), "tap"},
                                            std::pair{keyboard.WasDoubleTapped(key), "double"}})
                if (set)
                    event += event.empty() ? name : std::string(" ") + name;
            events.push_back(event);
        }
        return events;
    }

    // Searches inside the frame's text, so a frame with two events counts for both. This works
    // because no event name is contained in another.
    static std::vector<std::int32_t> FramesWith(const std::vector<std::string>& events, const std::string& name)
    {
        std::vector<std::int32_t> frames;
        for (std::size_t frame = 0; frame < events.size(); ++frame)
            if (events[frame].find(name) != std::string::npos)
                frames.push_back(static_cast<std::int32_t>(frame));
        return frames;
    }

    // A member of the fixture, so it still exists when TearDown releases the keyboard bound to it.
    Window window{640, 480};
    KeyboardInput& keyboard = *KeyboardInput::GetInstance();
};
} // namespace

TEST_F(KeyboardInputTest, HoldingAKeyRepeatsAfterTheDelayAtTheRepeatRate)
{
    // 64 frames are one second. Repeats fall due at 0.3 s and every 1/15 s after that, which makes
    // 11 up to frame 63.
    const std::vector<std::string> events = Run(DIK_A, true, 64);
    EXPECT_THAT(FramesWith(events, "pressed"), ::testing::ElementsAre(0));
    const std::vector<std::int32_t> repeats = FramesWith(events, "repeated");
    // The first repeat once 0.3 s have passed (frame 20 = 0.3125 s), then one every 1/15 s (4.27 frames).
    ASSERT_EQ(repeats.size(), 11u);
    EXPECT_EQ(repeats.front(), 20);
    // Frames are whole, so the gaps are 4 or 5. Both lie within 0.75 of 4.27, while 3 or 6 would
    // fail.
    for (std::size_t index = 1; index < repeats.size(); ++index)
        EXPECT_NEAR(repeats[index] - repeats[index - 1], 64.0 / 15.0, 0.75);
    EXPECT_TRUE(keyboard.IsDown(KEY_A));

    Run(DIK_A, false, 1);
    EXPECT_TRUE(keyboard.WasReleased(KEY_A));
    EXPECT_EQ(keyboard.GetLastReleasedKey(), KEY_A);
    EXPECT_FALSE(keyboard.IsToggled(KEY_A)) << "a long hold does not toggle";
}

TEST_F(KeyboardInputTest, ShortTapsToggleAndTwoQuickTapsMakeADoubleTap)
{
    // 10 frames are 0.16 s, still short enough to toggle, unlike the full second in the test
    // above.
    Run(DIK_SPACE, true, 10);
    std::vector<std::string> events = Run(DIK_SPACE, false, 5);
    EXPECT_TRUE(keyboard.IsToggled(KEY_SPACE));
    EXPECT_EQ(events[0], "released");
    // The release fell on the first of the 5 frames, so this press comes 5 / 64 s after it, inside
    // the 0.1 s window for a second tap.
    events = Run(DIK_SPACE, true, 1);
    EXPECT_EQ(events[0], "pressed double") << "pressed again 78 ms after the release";

    events = Run(DIK_SPACE, false, 15);
    EXPECT_FALSE(keyboard.IsToggled(KEY_SPACE)) << "the second tap flips the toggle back";
    EXPECT_TRUE(FramesWith(events, "tap").empty()) << "a release that ends a double tap gives no tap";

    // The 15 frames before lasted 0.23 s, so this press starts a new tap and does not pair with
    // the last release.
    Run(DIK_SPACE, true, 2);
    events = Run(DIK_SPACE, false, 15);
    // A single tap is known only when no second press can follow in time. After 6 / 64 = 0.094 s
    // one still could, after 7 / 64 = 0.109 s it is too late.
    EXPECT_THAT(FramesWith(events, "tap"), ::testing::ElementsAre(7)) << "the 0.1 s window ran out";
}

TEST_F(KeyboardInputTest, TwoKeyboardsHoldingOneKeyCountAsOneAndInjectedPressesLastOneFrame)
{
    Window second(320, 240);
    ASSERT_TRUE(KeyboardInputDx::GetInstance()->AddKeyboard(&second));
    DirectInputStandIn::SetKeyHeld(&window, DIK_LSHIFT, true);
    DirectInputStandIn::SetKeyHeld(&second, DIK_LSHIFT, true);
    RunFrame(kKeyboardFrame);
    DirectInputStandIn::SetKeyHeld(&window, DIK_LSHIFT, false);
    RunFrame(kKeyboardFrame);
    // Presses and releases are judged on both keyboards together, so letting go on one changes
    // nothing while the other holds the key.
    EXPECT_TRUE(keyboard.IsDown(KEY_LEFT_SHIFT));
    EXPECT_FALSE(keyboard.WasPressed(KEY_LEFT_SHIFT));
    EXPECT_FALSE(keyboard.WasReleased(KEY_LEFT_SHIFT));

    // No device holds F5, so the injected key is up again in the next frame, which gives the
    // release without a further call.
    KeyboardInputDx::GetInstance()->InjectKeyPress(DIK_F5);
    RunFrame(kKeyboardFrame);
    EXPECT_TRUE(keyboard.WasPressed(KEY_F5));
    RunFrame(kKeyboardFrame);
    EXPECT_TRUE(keyboard.WasReleased(KEY_F5));
}

TEST_F(KeyboardInputTest, ALostKeyboardGivesNoKeysUntilItIsAcquiredAgain)
{
    // The key stays held throughout. Only the access to the device is lost, and without it the key
    // has to read as up.
    DirectInputStandIn::SetKeyHeld(&window, DIK_W, true);
    DirectInputStandIn::LoseAcquisition();
    DirectInputStandIn::SetAcquireRefused(true);
    RunFrame(kKeyboardFrame);
    RunFrame(kKeyboardFrame);
    // Letters are numbered without gaps from KEY_A, so W is 12 + 22 = 34.
    EXPECT_FALSE(keyboard.IsDown(KEY_A + ('W' - 'A')));

    DirectInputStandIn::SetAcquireRefused(false);
    RunFrame(kKeyboardFrame); // acquires again
    // The first frame is spent on acquiring, so the held key is expected only after this one.
    RunFrame(kKeyboardFrame);
    EXPECT_TRUE(keyboard.IsDown(KEY_A + ('W' - 'A')));
}

TEST_F(KeyboardInputTest, AnUnsupportedCooperativeLevelReleasesEveryKeyboard)
{
    Window second(320, 240);
    DirectInputStandIn::SetCooperativeLevelUnsupported(true);
    // The failure reaches beyond the new window: the keyboard that SetUp made for the first window
    // goes too, so both counts fall to 0.
    EXPECT_FALSE(KeyboardInputDx::GetInstance()->AddKeyboard(&second));
    EXPECT_EQ(KeyboardInputDx::GetInstance()->GetKeyboardCount(), 0);
    EXPECT_EQ(DirectInputStandIn::GetDeviceCount(), 0);
}

TEST_F(KeyboardInputTest, ScanCodesTranslateToKeyNumbers)
{
    // Key numbers run in groups: 0 to 9 are 2 to 11, A to Z are 12 to 37, F1 to F15 are 38 to 52.
    // DirectInput places 0 after 9 and orders letters by keyboard row, so no fixed offset
    // translates them. The last three codes belong to no key and give 0.
    const std::pair<std::uint8_t, std::int32_t> cases[] = {
        {DIK_ESCAPE, 1},     {DIK_0, 2},          {DIK_1, 3},       {DIK_9, 11},     {DIK_A, 12},
        {DIK_Z, 37},         {DIK_F1, 38},        {DIK_F12, 49},    {DIK_F15, 52},   {DIK_NUMPAD0, 53},
        {DIK_NUMPAD9, 62},   {DIK_NUMPADENTER, 68}, {DIK_SYSRQ, 70}, {DIK_PAUSE, 71}, {DIK_RETURN, 72},
        {DIK_UNDERLINE, 92}, {DIK_UP, 99},        {DIK_RCONTROL, 106}, {DIK_LMENU, 107}, {DIK_APPS, 111},
        {0x00, 0},           {0x59, 0},           {0xFF, 0},
    };
    for (const auto& [scanCode, key] : cases)
        EXPECT_EQ(KeyNumberOfScanCode(scanCode), key) << "scan code " << static_cast<int>(scanCode);
}

TEST_F(KeyboardInputTest, TheTypedCharacterLastsOneFrame)
{
    // Characters come as window messages, apart from the DirectInput key state, and the next frame
    // passes them on.
    KeyboardInputPc::GetInstance()->OnWindowMessage(&window, WM_CHAR, 'x', 0);
    RunFrame(kKeyboardFrame);
    EXPECT_EQ(keyboard.GetLastCharacter(), 'x');
    RunFrame(kKeyboardFrame);
    EXPECT_EQ(keyboard.GetLastCharacter(), 0);
}
