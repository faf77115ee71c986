/*
 * Feeds simulated keyboard, mouse and gamepad state to the input devices and checks the values
 * that the mappers return for numeric input ids. Device changes are queued or set first, RunFrame
 * lets the devices take them in, and Value then asks the InputController, which has both mappers
 * registered. Pressed and released states compare one frame with the one before, so many tests
 * need two frames. Some checks ask a mapper directly, to tell an id it doesn't claim from one
 * whose value is 0.
 */
#include "input/InputController.h"
#include "input/devices/DxInput.h"
#include "input/devices/KeyNumbers.h"
#include "input/devices/KeyboardInputDx.h"
#include "input/devices/MouseInputPc.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputMapperDefault.h"
#include "input/mappers/InputMapperVantorel.h"
#include "platform/input/DirectInput.h"
#include "platform/input/DirectInputKeys.h"
#include "platform/input/XInput.h"
#include "platform/windows/Window.h"
#include "tests/input/InputTestEnvironment.h"

namespace
{
constexpr float kFrame = 1.0f / 64.0f;

// Sets up the devices and both mappers for a test.
class DeviceMapperTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // DxInput receives the window here; the keyboard's Initialize below takes none, so it
        // comes second.
        ASSERT_TRUE(DxInput::GetInstance()->Initialize(&window, nullptr));
        ASSERT_TRUE(KeyboardInputDx::GetInstance()->Initialize());
        ASSERT_TRUE(MouseInputPc::GetInstance()->RegisterWindow(&window));
        MouseInputPc::GetInstance()->BeginFrame(&window);
        controller.RegisterInputMapper("default", new InputMapperDefault());
        controller.RegisterInputMapper("vantorel", new InputMapperVantorel());
    }

    // The key changes for the mappers only after the next RunFrame.
    void Hold(std::uint8_t scanCode, bool held = true) { DirectInputStandIn::SetKeyHeld(&window, scanCode, held); }
    // The buttons are the mask that Windows sends along, the state after the message: a button-up
    // leaves its own button out.
    void Mouse(std::uint32_t message, std::uint32_t buttons, std::int32_t x, std::int32_t y)
    {
        MouseInputPc::GetInstance()->OnWindowMessage(&window, message, buttons, MakeMousePositionParameter(x, y));
    }
    // For the keyboard ids the flags carry the key number; most other ids are read with flags 0.
    float Value(std::uint32_t id, std::int32_t player = -1, std::int32_t flags = 0)
    {
        return controller.GetValue(id, player, flags);
    }

    Window window{640, 480};
    InputController& controller = *InputController::GetInstance();
};
} // namespace

TEST_F(DeviceMapperTest, PrintScreenShortcutNeedsBothControls)
{
    // The control key goes down a frame ahead, so it is already held when Print Screen is pressed.
    Hold(DIK_RCONTROL);
    RunFrame(kFrame);
    Hold(DIK_SYSRQ);
    RunFrame(kFrame);
    EXPECT_EQ(Value(InputIds::PRINT_SCREEN), 1.0f);
    EXPECT_EQ(Value(InputIds::PRINT_SCREEN_WITH_BOTH_CONTROLS), 0.0f);

    // Print Screen is let go for a frame, so that pressing it again counts as a new press, this
    // time with both controls held.
    Hold(DIK_SYSRQ, false);
    Hold(DIK_LCONTROL);
    RunFrame(kFrame);
    Hold(DIK_SYSRQ);
    RunFrame(kFrame);
    EXPECT_EQ(Value(InputIds::PRINT_SCREEN_WITH_BOTH_CONTROLS), 1.0f);
    // Ids that belong to other keys must stay at 0 while the shortcut is active.
    EXPECT_EQ(Value(InputIds::PAUSE), 0.0f);
    EXPECT_EQ(Value(InputIds::UP_PRESSED), 0.0f);
}

TEST_F(DeviceMapperTest, KeyboardIdsTakeTheKeyNumberAsFlags)
{
    Hold(DIK_LEFT);
    Hold(DIK_RETURN);
    RunFrame(kFrame);
    // Left stays down for both frames and Return only for the first, so in the second frame Left
    // is down without being newly pressed, and Return is released.
    Hold(DIK_RETURN, false);
    RunFrame(kFrame);
    EXPECT_EQ(Value(InputIds::KEY_DOWN, 0, KEY_LEFT), 1.0f);
    EXPECT_EQ(Value(InputIds::KEY_PRESSED, 0, KEY_LEFT), 0.0f);
    EXPECT_EQ(Value(InputIds::KEY_RELEASED, 0, KEY_RETURN), 1.0f);
    // The value is the key's number itself, given as a float, and not a yes or no.
    EXPECT_EQ(Value(InputIds::KEY_LAST_RELEASED, 0, 0), static_cast<float>(KEY_RETURN));
    EXPECT_EQ(Value(InputIds::KEY_DOWN_OR_TOGGLED, 0, KEY_RETURN), 1.0f) << "a short tap toggles";
    EXPECT_EQ(Value(InputIds::KEY_DOWN, 0, 999), 0.0f) << "a key number outside the table";
    // The mapper is asked directly, because its marker for an id it doesn't know differs from the
    // 0 of a key that is up.
    EXPECT_EQ(InputMapperDefault().GetValue(0x40024009u, 0, KEY_LEFT), INPUT_VALUE_UNMAPPED);
}

TEST_F(DeviceMapperTest, GamepadIdsReadThePlayersPadAndUnknownIdsAreNotClaimed)
{
    XINPUT_GAMEPAD state;
    state.wButtons = XINPUT_GAMEPAD_RIGHT_SHOULDER | XINPUT_GAMEPAD_Y;
    state.bLeftTrigger = 255;
    // The lowest value of the stick's range, which reads as -1 after scaling.
    state.sThumbRY = -32768;
    XInputStandIn::SetPadState(1, state);
    RunFrame(kFrame);

    EXPECT_EQ(Value(InputIds::PAD_BUTTON_HELD + InputIds::PAD_RIGHT_SHOULDER, 1), 1.0f);
    EXPECT_EQ(Value(InputIds::PAD_BUTTON_PRESSED + InputIds::PAD_Y, 1), 1.0f);
    // Pad 0 was given no buttons, so a 1 here would mean that pad 1 had answered.
    EXPECT_EQ(Value(InputIds::PAD_BUTTON_HELD + InputIds::PAD_Y, -1), 0.0f) << "player -1 is pad 0";
    // The trigger's full 255 is scaled to 1.
    EXPECT_EQ(Value(InputIds::PAD_LEFT_TRIGGER, 1), 1.0f);
    EXPECT_EQ(Value(InputIds::PAD_BUTTONS, 1), static_cast<float>(state.wButtons));

    InputMapperDefault mapper;
    EXPECT_EQ(mapper.GetValue(InputIds::PAD_BUTTON_HELD + 14, 1, 0), INPUT_VALUE_UNMAPPED);
    EXPECT_EQ(mapper.GetValue(0x40044003u, 1, 0), INPUT_VALUE_UNMAPPED);
    // The id itself is known, so a player without a pad gives 0 and not the unmapped marker.
    EXPECT_EQ(mapper.GetValue(InputIds::PAD_BUTTONS, 7, 0), 0.0f) << "no pad record for player 7";
    EXPECT_EQ(mapper.GetValue(InputIds::PAD_BUTTONS, -2, 0), 0.0f);

    // The engine's zoom: minus the right stick's y while the right shoulder is held.
    EXPECT_EQ(Value(InputIds::CAMERA_ZOOM, 1), 1.0f);
    EXPECT_EQ(Value(0x40204003u, 1), 0.0f) << "a shoulder is held";
}

TEST_F(DeviceMapperTest, CameraNavigationNeedsAlt)
{
    const std::uint32_t navigation[] = {InputIds::CAMERA_ORBIT_X, InputIds::CAMERA_ORBIT_Y, InputIds::CAMERA_DOLLY_X,
                                        InputIds::CAMERA_DOLLY_Y, InputIds::CAMERA_PAN_X,   InputIds::CAMERA_PAN_Y};
    // The first position only sets the starting point; later motion is counted from (100, 100).
    Mouse(WM_MOUSEMOVE, 0, 100, 100);
    RunFrame(kFrame);
    // This moves the mouse by (10, -20) with the left button down and turns the wheel, so the ids
    // would have something to report if Alt were held.
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 110, 80);
    MouseInputPc::GetInstance()->OnWindowMessage(&window, WM_MOUSEWHEEL, MakeWheelParameter(120, MK_LBUTTON), 0);
    RunFrame(kFrame);
    for (std::uint32_t id : navigation)
        EXPECT_EQ(Value(id), 0.0f) << std::hex << id;

    Hold(DIK_LMENU);
    // From (110, 80) to (115, 90) is a motion of (5, 10), the orbit values expected below.
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 115, 90);
    MouseInputPc::GetInstance()->OnWindowMessage(&window, WM_MOUSEWHEEL, MakeWheelParameter(120, MK_LBUTTON), 0);
    RunFrame(kFrame);
    EXPECT_EQ(Value(InputIds::CAMERA_ORBIT_X), 5.0f);
    EXPECT_EQ(Value(InputIds::CAMERA_ORBIT_Y), 10.0f);
    // One wheel notch of 120 gives -20 here.
    EXPECT_EQ(Value(InputIds::CAMERA_DOLLY_X), -20.0f) << "the wheel dollies while only left is held";
    EXPECT_EQ(Value(InputIds::CAMERA_PAN_X), 0.0f);

    // The mouse moves by (5, 0). With both buttons down the motion goes to the dolly, and orbit
    // and pan get nothing.
    Mouse(WM_MBUTTONDOWN, MK_LBUTTON | MK_MBUTTON, 120, 90);
    RunFrame(kFrame);
    EXPECT_EQ(Value(InputIds::CAMERA_ORBIT_X), 0.0f);
    EXPECT_EQ(Value(InputIds::CAMERA_DOLLY_X), 5.0f) << "left and middle together dolly by the motion";
    EXPECT_EQ(Value(InputIds::CAMERA_PAN_X), 0.0f);

    // The left button is up again and only the middle one is held, so the motion of (-20, 5)
    // becomes a pan.
    Mouse(WM_LBUTTONUP, MK_MBUTTON, 100, 95);
    RunFrame(kFrame);
    EXPECT_EQ(Value(InputIds::CAMERA_PAN_X), -20.0f);
    EXPECT_EQ(Value(InputIds::CAMERA_PAN_Y), 5.0f);
}

TEST_F(DeviceMapperTest, DebugNavigationCombinesPadAndKeys)
{
    XINPUT_GAMEPAD state;
    state.wButtons = XINPUT_GAMEPAD_DPAD_LEFT;
    XInputStandIn::SetPadState(0, state);
    // F2 goes down in this frame, which the first id reports as a press; it stays held in the next
    // frame and then gives 0.
    Hold(DIK_F2);
    RunFrame(kFrame);
    EXPECT_EQ(Value(0x40104020u), 1.0f);
    EXPECT_EQ(Value(0x40104038u), 1.0f);
    EXPECT_EQ(Value(0x40104026u), 1.0f) << "pad left held";
    EXPECT_EQ(Value(0x40104022u), 0.0f) << "pad left counts only with the stick click and right shoulder";
    EXPECT_EQ(Value(0x40104043u), 0.0f);

    // The same pad direction, now with the stick click and the right shoulder that the combined id
    // asks for.
    state.wButtons = XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_SHOULDER;
    XInputStandIn::SetPadState(0, state);
    RunFrame(kFrame);
    EXPECT_EQ(Value(0x40104022u), 1.0f);
    EXPECT_EQ(Value(0x40104020u), 0.0f) << "F2 is no longer pressed this frame";
    // The id just after the highest one used here isn't claimed.
    EXPECT_EQ(InputMapperVantorel().GetValue(0x40104044u, 0, 0), INPUT_VALUE_UNMAPPED);
}

TEST_F(DeviceMapperTest, DisablingTheDeviceMapperSilencesTheEngineIds)
{
    Hold(DIK_LMENU);
    Hold(DIK_F6);
    RunFrame(kFrame);
    EXPECT_EQ(Value(0x40104043u), 1.0f);
    // No frame runs after this and both keys are still held, so the zeros below come from the
    // disabled mapper alone.
    controller.SetEnabled("default", false);
    EXPECT_EQ(Value(0x40104043u), 0.0f);
    // The plain keyboard ids go silent as well, and the controller answers 0 for them.
    EXPECT_EQ(Value(InputIds::KEY_DOWN, 0, KEY_LEFT_ALT), 0.0f);
}
