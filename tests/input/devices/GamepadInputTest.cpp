/*
 * Checks how raw XInput values become stick values, trigger values and button edges. The first
 * test calls the static conversions directly. The second sets a pad's state, runs a frame and
 * reads the same Pad pointer again, as the pad is updated in place. Edges compare a frame with the
 * one before, so the order of the steps matters.
 */
#include "input/devices/GamepadInputPc.h"
#include "platform/input/XInput.h"
#include "tests/input/InputTestEnvironment.h"

namespace
{
using GamepadInputTest = InputTest;
} // namespace

TEST_F(GamepadInputTest, SticksAndTriggersHaveDeadZonesAndFullRange)
{
    // Values start from 0 at the edge of the dead zone. The left stick takes off 7849 and divides
    // by 32767 - 7849 = 24918, the right takes off 8689 and divides by 24078. So 8690 gives 841 /
    // 24918 on the left but 1 / 24078 on the right. -32768 would come out just below -1 and is
    // held at -1.
    const struct
    {
        std::int32_t value;
        float left;
        float right;
    } sticks[] = {
        {0, 0.0f, 0.0f},         {7849, 0.0f, 0.0f},     {-7849, 0.0f, 0.0f},  {7850, 1.0f / 24918.0f, 0.0f},
        {32767, 1.0f, 1.0f},     {-32768, -1.0f, -1.0f}, {8689, 840.0f / 24918.0f, 0.0f},
        {8690, 841.0f / 24918.0f, 1.0f / 24078.0f},
    };
    for (const auto& stick : sticks)
    {
        EXPECT_FLOAT_EQ(GamepadInputPc::LeftStickValue(stick.value), stick.left) << stick.value;
        EXPECT_FLOAT_EQ(GamepadInputPc::RightStickValue(stick.value), stick.right) << stick.value;
    }
    // The dead zone ends at 30, which leaves 255 - 30 = 225 steps, so 31 gives 1 / 225.
    const std::pair<std::int32_t, float> triggers[] = {{0, 0.0f}, {30, 0.0f}, {31, 1.0f / 225.0f}, {255, 1.0f}};
    for (const auto& [value, expected] : triggers)
        EXPECT_FLOAT_EQ(GamepadInputPc::TriggerValue(value), expected) << value;
}

TEST_F(GamepadInputTest, ButtonsPressAndReleaseAndADisconnectedPadKeepsItsValues)
{
    GamepadInputPc& gamepads = *GamepadInputPc::GetInstance();
    XINPUT_GAMEPAD state;
    state.wButtons = XINPUT_GAMEPAD_A;
    state.sThumbLX = 32767;
    XInputStandIn::SetPadState(2, state);
    RunFrame(0.016f);
    const GamepadInputPc::Pad* pad = gamepads.GetPad(2);
    EXPECT_TRUE(pad->connected);
    EXPECT_TRUE(pad->justConnected);
    EXPECT_EQ(pad->capabilities.Type, XINPUT_DEVTYPE_GAMEPAD);
    EXPECT_EQ(pad->pressed, XINPUT_GAMEPAD_A);
    EXPECT_FALSE(gamepads.GetPad(0)->connected);
    // XInput has four pads, 0 to 3, so index 4 gives null.
    EXPECT_EQ(gamepads.GetPad(4), nullptr);

    state.wButtons = XINPUT_GAMEPAD_B;
    XInputStandIn::SetPadState(2, state);
    RunFrame(0.016f);
    EXPECT_FALSE(pad->justConnected);
    EXPECT_EQ(pad->pressed, XINPUT_GAMEPAD_B);
    EXPECT_EQ(pad->released, XINPUT_GAMEPAD_A);

    XInputStandIn::DisconnectPad(2);
    RunFrame(0.016f);
    EXPECT_FALSE(pad->connected);
    EXPECT_TRUE(pad->justDisconnected);
    EXPECT_EQ(pad->buttons, XINPUT_GAMEPAD_B);
    EXPECT_FLOAT_EQ(pad->leftStickX, 1.0f);
    EXPECT_EQ(pad->pressed, 0u) << "no press is repeated while the pad is away";

    XInputStandIn::SetPadState(2, XINPUT_GAMEPAD{});
    RunFrame(0.016f);
    EXPECT_TRUE(pad->justConnected);
    // B was still stored from before the disconnect. Without clearing it, this frame would report
    // B as released.
    EXPECT_EQ(pad->buttons, 0u);
    EXPECT_EQ(pad->released, 0u) << "the values were cleared on the new connection";
    EXPECT_FLOAT_EQ(pad->leftStickX, 0.0f);
}
