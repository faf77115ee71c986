/*
 * Feeds window messages and raw input packets to MouseInputPc and reads the results as input ids
 * through the InputController and the default mapper. Messages give position, buttons, wheel and
 * double clicks, while raw packets give motion. What is sent before a RunFrame counts for that
 * frame, and motion, wheel and edges are gone in the next one. The ids answer for the mouse of the
 * window last passed to BeginFrame.
 */
#include "input/InputController.h"
#include "input/devices/MouseInput.h"
#include "input/devices/MouseInputPc.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputMapperDefault.h"
#include "platform/input/RawInput.h"
#include "platform/windows/Window.h"
#include "tests/input/InputTestEnvironment.h"

namespace
{
class MouseInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        // The base reset unregisters windows and mappers, so it has to run before the set-up
        // below.
        InputTest::SetUp();
        ASSERT_TRUE(pc.RegisterWindow(&window));
        // The reset left no window current, and without this call the mouse ids would read 0.
        pc.BeginFrame(&window);
        InputController::GetInstance()->RegisterInputMapper("default", new InputMapperDefault());
    }

    void Send(std::uint32_t message, WPARAM wParam, LPARAM lParam) { pc.OnWindowMessage(&window, message, wParam, lParam); }
    static float Value(std::uint32_t id) { return InputController::GetInstance()->GetValue(id, 0, 0); }

    Window window{640, 480};
    MouseInputPc& pc = *MouseInputPc::GetInstance();
};
} // namespace

TEST_F(MouseInputTest, RegistrationUsesTheDesktopMouseWithInputSink)
{
    std::uint32_t flags = 0;
    ASSERT_TRUE(RawInputStandIn::IsMouseRegistered(&window, &flags));
    // Exactly this flag: RIDEV_INPUTSINK delivers raw input even while the window is in the
    // background. RIDEV_NOLEGACY beside it would stop the ordinary mouse messages that position
    // and buttons come from.
    EXPECT_EQ(flags, RIDEV_INPUTSINK);
    pc.UnregisterWindow(&window);
    EXPECT_FALSE(RawInputStandIn::IsMouseRegistered(&window));
}

TEST_F(MouseInputTest, RawMotionAddsRelativeMovesAndDifferencesOfAbsolutePositions)
{
    Send(WM_INPUT, 0, RawInputStandIn::MakeMousePacket(false, 3, -4));
    Send(WM_INPUT, 0, RawInputStandIn::MakeMousePacket(true, 1000, 1000)); // the first position only sets the reference
    Send(WM_INPUT, 0, RawInputStandIn::MakeMousePacket(true, 1010, 990));
    // WM_INPUT carries keyboard packets too, and they must add nothing to the motion.
    Send(WM_INPUT, 0, RawInputStandIn::MakeKeyboardPacket());
    RunFrame(0.016f);
    // x is 3 from the relative packet plus 1010 - 1000 = 10, and y is -4 plus 990 - 1000 = -10.
    EXPECT_EQ(Value(InputIds::MOUSE_MOTION_X), 13.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_MOTION_Y), -14.0f);
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::MOUSE_MOTION_X), 0.0f) << "motion belongs to one frame";
}

TEST_F(MouseInputTest, MessagesGivePositionButtonsWheelAndDoubleClicks)
{
    Send(WM_MOUSEMOVE, 0, MakeMousePositionParameter(100, 50));
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::MOUSE_DELTA_X), 0.0f) << "no previous position in the first frame";

    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeMousePositionParameter(110, 45));
    // One wheel notch is 120, so -240 reads as -2.
    Send(WM_MOUSEWHEEL, MakeWheelParameter(-240, MK_LBUTTON), MakeMousePositionParameter(110, 45));
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::MOUSE_X), 110.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_Y), 45.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_DELTA_X), 10.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_DELTA_Y), -5.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_WHEEL), -2.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_LEFT_PRESSED), 1.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_BUTTONS_PRESSED), 1.0f);

    Send(WM_LBUTTONDBLCLK, MK_LBUTTON | MK_MBUTTON, MakeMousePositionParameter(110, 45));
    Send(WM_RBUTTONDBLCLK, MK_LBUTTON | MK_MBUTTON | MK_RBUTTON, MakeMousePositionParameter(110, 45));
    Send(WM_MBUTTONDBLCLK, MK_LBUTTON | MK_MBUTTON, MakeMousePositionParameter(110, 45));
    RunFrame(0.016f);
    // The buttons are those of the last message: MK_LBUTTON 1 + MK_MBUTTON 16 = 17. The right
    // button, 2, was down only in between, yet its double click still counts.
    EXPECT_EQ(Value(InputIds::MOUSE_BUTTONS), 17.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_MIDDLE_HELD), 1.0f);
    // The left button was already down in the frame before, so its double click is no new press.
    EXPECT_EQ(Value(InputIds::MOUSE_LEFT_PRESSED), 0.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_WHEEL), 0.0f);
    for (std::uint32_t id : {InputIds::MOUSE_LEFT_DOUBLE_CLICK, InputIds::MOUSE_RIGHT_DOUBLE_CLICK,
                             InputIds::MOUSE_MIDDLE_DOUBLE_CLICK})
        EXPECT_EQ(Value(id), 1.0f);

    // The parameter lists the buttons still down. The left one is missing now, which makes the
    // release.
    Send(WM_LBUTTONUP, MK_MBUTTON, MakeMousePositionParameter(110, 45));
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::MOUSE_LEFT_RELEASED), 1.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_BUTTONS_RELEASED), 1.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_LEFT_DOUBLE_CLICK), 0.0f);
}

TEST_F(MouseInputTest, RecenteringTakesOnlyTheButtonsFromMessages)
{
    Send(WM_MOUSEMOVE, 0, MakeMousePositionParameter(200, 100));
    pc.SetRecentering(true);
    // 320, 240 is the middle of the 640 by 480 window. While recentering, a position in a message
    // must not replace 200, 100.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, MakeMousePositionParameter(320, 240));
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::MOUSE_X), 200.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_RIGHT_HELD), 1.0f);

    // Sets x even while recentering. The two -1 arguments change nothing: y is still 100 and the
    // buttons are still 2, the right one.
    pc.SetAbsolutePosition(&window, 5, -1, -1);
    RunFrame(0.016f);
    EXPECT_EQ(Value(InputIds::MOUSE_X), 5.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_Y), 100.0f);
    EXPECT_EQ(Value(InputIds::MOUSE_BUTTONS), 2.0f);
}

TEST_F(MouseInputTest, AWindowWithoutRawInputHasNoMouseAndItsIdsReadZero)
{
    Window other(100, 100);
    Send(WM_MOUSEMOVE, MK_LBUTTON, MakeMousePositionParameter(7, 8));
    pc.OnWindowMessage(&other, WM_MOUSEMOVE, MK_RBUTTON, MakeMousePositionParameter(70, 80));
    // This window was never registered, so there is no mouse to make current and the index becomes
    // -1.
    pc.BeginFrame(&other);
    RunFrame(0.016f);
    EXPECT_EQ(pc.GetCurrentMouse(), -1);
    InputMapperDefault mapper;
    EXPECT_EQ(mapper.GetValue(InputIds::MOUSE_X, 0, 0), 0.0f) << "claimed, but there is no mouse";
    EXPECT_EQ(mapper.GetValue(InputIds::MOUSE_BUTTONS, 0, 0), 0.0f);
    // An id that the mapper does not claim gives the unmapped value and not 0, so a caller can
    // tell the two apart.
    EXPECT_EQ(mapper.GetValue(0x40014017u, 0, 0), INPUT_VALUE_UNMAPPED);

    pc.BeginFrame(&window);
    // The first window's mouse kept its position while it was not current, and the 70 sent to the
    // other window did not reach it.
    EXPECT_EQ(Value(InputIds::MOUSE_X), 7.0f);
}
