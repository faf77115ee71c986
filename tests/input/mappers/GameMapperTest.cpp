#include "input/InputController.h"
#include "input/devices/DxInput.h"
#include "input/devices/KeyboardInputDx.h"
#include "input/devices/MouseInputPc.h"
#include "input/mappers/GameInputIds.h"
#include "input/mappers/InputMapperDefault.h"
#include "input/mappers/InputMapperGame.h"
#include "input/mappers/PointerLayout.h"
#include "platform/input/DirectInput.h"
#include "platform/input/DirectInputKeys.h"
#include "platform/input/RawInput.h"
#include "platform/input/XInput.h"
#include "platform/windows/Window.h"
#include "tests/input/InputTestEnvironment.h"

#include <vector>

namespace
{
// A power of two, so a float holds the frame time exactly.
constexpr float kMapperFrame = 1.0f / 64.0f;

// Doubles x and triples y, so that a test sees the conversion was applied.
class ScalingLayout final : public PointerLayout
{
public:
    float ToLayoutX(float windowX) const override { return windowX * 2.0f; }
    float ToLayoutY(float windowY) const override { return windowY * 3.0f; }
};

class GameMapperTest : public InputTest
{
protected:
    // The devices come up before the mappers that read them. A failed ASSERT here makes the test
    // body be skipped, so no test runs with game still null.
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_TRUE(DxInput::GetInstance()->Initialize(&window, nullptr));
        ASSERT_TRUE(KeyboardInputDx::GetInstance()->Initialize());
        ASSERT_TRUE(MouseInputPc::GetInstance()->RegisterWindow(&window));
        MouseInputPc::GetInstance()->BeginFrame(&window);
        // The name matters: the last test disables this mapper by it. Both mappers are handed over
        // as raw pointers, and the fixture does not delete them.
        controller.RegisterInputMapper("default", new InputMapperDefault());
        game = new InputMapperGame(layout);
        controller.RegisterInputMapper("game", game);
    }

    void Hold(std::uint8_t scanCode, bool held = true) { DirectInputStandIn::SetKeyHeld(&window, scanCode, held); }
    // The buttons are the MK_ flags still held after the message, not the one that changed:
    // releasing right while left stays down passes MK_LBUTTON.
    void Mouse(std::uint32_t message, std::uint32_t buttons, std::int32_t x = 0, std::int32_t y = 0)
    {
        MouseInputPc::GetInstance()->OnWindowMessage(&window, message, buttons, MakeMousePositionParameter(x, y));
    }
    // Motion travels in a WM_INPUT packet and carries no window position, so the drag test has to
    // send its buttons separately through Mouse.
    void RawMotion(std::int32_t x, std::int32_t y)
    {
        MouseInputPc::GetInstance()->OnWindowMessage(&window, WM_INPUT, 0, RawInputStandIn::MakeMousePacket(false, x, y));
    }
    // Hands over the buttons and both sticks at once, so whatever the caller leaves out is
    // released or centred. Pad(1, 0) therefore lets go of everything that pad 1 held.
    static void Pad(std::uint32_t pad, std::uint16_t buttons, std::int16_t leftX = 0, std::int16_t leftY = 0,
                    std::int16_t rightX = 0, std::int16_t rightY = 0)
    {
        XINPUT_GAMEPAD state;
        state.wButtons = buttons;
        state.sThumbLX = leftX;
        state.sThumbLY = leftY;
        state.sThumbRX = rightX;
        state.sThumbRY = rightY;
        XInputStandIn::SetPadState(pad, state);
    }
    // The default player of -1 names nobody in particular; the key table below shows it answering
    // as player 0 does.
    float Value(std::uint32_t id, std::int32_t player = -1) { return controller.GetValue(id, player, 0); }

    Window window{640, 480};
    ScalingLayout layout;
    InputController& controller = *InputController::GetInstance();
    InputMapperGame* game = nullptr;
};

// One key pressed in a frame: the id answers 1 for exactly the listed players.
struct KeyCase
{
    std::uint8_t scanCode;
    std::uint32_t id;
    // Also the expected answer for player -1.
    bool player0;
    bool player1;
};
} // namespace

// Presses one key per row and asks for players 0, -1 and 1 in the same frame. One id can have a
// key for each player: 0x40574002 answers player 1 on DIK_PERIOD and player 0 on DIK_Y. Rows with
// both flags set are keys that the players share.
TEST_F(GameMapperTest, KeysAnswerForTheirOwnPlayerOnly)
{
    const KeyCase cases[] = {
        {DIK_PERIOD, 0x40574002u, false, true},  {DIK_Y, 0x40574002u, true, false},
        {DIK_Z, 0x40574022u, true, false},       {DIK_PERIOD, 0x40574006u, false, true},
        {DIK_X, 0x40574004u, true, false},       {DIK_SLASH, 0x40574010u, false, true},
        {DIK_W, 0x40574028u, true, false},       {DIK_UP, 0x40574028u, false, true},
        {DIK_A, 0x40574030u, true, false},       {DIK_RIGHT, 0x40574031u, false, true},
        {DIK_Y, 0x40574034u, true, true},        {DIK_GRAVE, 0x40574008u, true, true},
        {DIK_UP, 0x40574024u, true, true},       {DIK_DOWN, 0x40574013u, true, true},
        {DIK_RETURN, GameInputIds::MENU_CONFIRM, true, true},
        {DIK_NUMPADENTER, GameInputIds::MENU_CONFIRM, true, true},
        {DIK_ESCAPE, GameInputIds::MENU_BACK, true, true},
        {DIK_SPACE, GameInputIds::ALIAS_SPACE, true, true},
        {DIK_LEFT, GameInputIds::MENU_LEFT, true, true},
        {DIK_DOWN, GameInputIds::ALIAS_DOWN, true, true},
    };
    for (const KeyCase& row : cases)
    {
        Hold(row.scanCode);
        RunFrame(kMapperFrame);
        EXPECT_EQ(Value(row.id, 0), row.player0 ? 1.0f : 0.0f) << std::hex << row.id << " key " << int(row.scanCode);
        EXPECT_EQ(Value(row.id, -1), row.player0 ? 1.0f : 0.0f) << std::hex << row.id << " key " << int(row.scanCode);
        EXPECT_EQ(Value(row.id, 1), row.player1 ? 1.0f : 0.0f) << std::hex << row.id << " key " << int(row.scanCode);
        // The release gets a frame of its own so that the next row starts with no key down. The
        // first two rows ask the same id and expect opposite answers, which a key left over from
        // the row before could spoil.
        Hold(row.scanCode, false);
        RunFrame(kMapperFrame);
    }
}

TEST_F(GameMapperTest, ReleaseIdsFollowEachPlayersKeys)
{
    // 0x40574003 is Z alone for player 0; 0x40574023 is Y or Z.
    Hold(DIK_Y);
    Hold(DIK_PERIOD);
    // Puts both keys on record as down; the release ids answer to the change from this frame to
    // the next.
    RunFrame(kMapperFrame);
    Hold(DIK_Y, false);
    Hold(DIK_PERIOD, false);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(0x40574003u, 0), 0.0f);
    EXPECT_EQ(Value(0x40574023u, 0), 1.0f);
    EXPECT_EQ(Value(0x40574003u, 1), 1.0f);
    // Player 2 pressed nothing here, yet this id answers: it is not bound to one player's keys.
    EXPECT_EQ(Value(0x40574033u, 2), 1.0f);
    EXPECT_EQ(Value(0x40574028u, 0), 0.0f) << "nothing held any more";
}

// The pads hold different buttons, so an answer shows which pad it came from. Pad 1 has A and B
// down and pad 0 has neither, so a 0 for confirm and back proves that the menus ignore pad 1, even
// when player 1 asks.
TEST_F(GameMapperTest, PadsAnswerForTheirPlayerAndPadZeroDrivesTheMenus)
{
    Pad(1, XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B);
    Pad(0, XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_DPAD_LEFT);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(0x40574002u, 1), 1.0f);
    EXPECT_EQ(Value(0x40574002u, 0), 0.0f);
    EXPECT_EQ(Value(0x40574000u, 1), 1.0f);
    EXPECT_EQ(Value(0x40574000u, 0), 0.0f);
    EXPECT_EQ(Value(0x40574004u, 1), 1.0f) << "the second action reads pad 0's X for every player";
    EXPECT_EQ(Value(GameInputIds::MENU_CONFIRM, 1), 0.0f) << "pad 1 does not drive the menus";
    EXPECT_EQ(Value(GameInputIds::MENU_BACK, 1), 0.0f);
    EXPECT_EQ(Value(GameInputIds::MENU_LEFT, 1), 1.0f);
    EXPECT_EQ(Value(0x40574026u, 1), 1.0f);

    // Both pads change before the same frame: A, Y and X go up while Back goes down. The ids work
    // in pairs here: 0x40574000, 02 and 04 answered the press, and the odd id after each answers
    // the release.
    Pad(1, 0);
    Pad(0, XINPUT_GAMEPAD_BACK);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(0x40574001u, 1), 1.0f) << "A released on pad 1";
    EXPECT_EQ(Value(0x40574003u, 1), 1.0f) << "Y released on pad 1";
    EXPECT_EQ(Value(0x40574005u, 1), 1.0f) << "X released on pad 0";
    EXPECT_EQ(Value(GameInputIds::ALIAS_BACK), 1.0f);
}

// The menu answer is a plain 0 or 1 and not the stick's value. Either stick can give it, and a
// stick pushed the opposite way reads 0.
TEST_F(GameMapperTest, MenuSticksNeedMoreThanSixTenths)
{
    struct StickCase
    {
        // Raw thumb values from -32768 to 32767, with up and right positive.
        std::int16_t leftX, leftY, rightX, rightY;
        std::uint32_t id;
        float expected;
    };
    // A left stick reads (v - 7849) / 24918: 0.5996 at 22790, 0.6004 at 22810; 32767 reads 1.
    const StickCase cases[] = {
        {0, 32767, 0, 0, GameInputIds::MENU_STICK_UP, 1.0f},     {0, 22790, 0, 0, GameInputIds::MENU_STICK_UP, 0.0f},
        {0, 22810, 0, 0, GameInputIds::MENU_STICK_UP, 1.0f},
        {0, 0, 0, 32767, GameInputIds::MENU_STICK_UP, 1.0f},     {0, 0, 0, -32768, GameInputIds::MENU_STICK_DOWN, 1.0f},
        {-32768, 0, 0, 0, GameInputIds::MENU_STICK_LEFT, 1.0f},  {0, 0, 32767, 0, GameInputIds::MENU_STICK_RIGHT, 1.0f},
        {32767, 0, 0, 0, GameInputIds::MENU_STICK_LEFT, 0.0f},
    };
    for (const StickCase& row : cases)
    {
        // Writes both sticks of pad 0, so the deflection of the previous row is gone.
        Pad(0, 0, row.leftX, row.leftY, row.rightX, row.rightY);
        RunFrame(kMapperFrame);
        // Asked as player 3 while pad 0 moves: the menu sticks do not depend on the player.
        EXPECT_EQ(Value(row.id, 3), row.expected) << std::hex << row.id << std::dec << " " << row.leftX << ","
                                                   << row.leftY << " " << row.rightX << "," << row.rightY;
    }
}

TEST_F(GameMapperTest, ClickAnswersOncePerPressAndClickEndOnceAfterBothKeysAreUp)
{
    struct Step
    {
        // The keys down during this step's frame; those not listed are up.
        std::vector<std::uint8_t> held;
        float click;
        float clickEnd;
    };
    // The press answers in step 0 and not again while held. In step 2 Return is up but the numpad
    // key still holds the click open, so the end comes in step 3, when both are up, and is gone by
    // step 4.
    const Step steps[] = {
        {{DIK_RETURN, DIK_NUMPADENTER}, 1.0f, 0.0f},
        {{DIK_RETURN, DIK_NUMPADENTER}, 0.0f, 0.0f},
        {{DIK_NUMPADENTER}, 0.0f, 0.0f},
        {{}, 0.0f, 1.0f},
        {{}, 0.0f, 0.0f},
    };
    for (std::size_t index = 0; index < std::size(steps); ++index)
    {
        // Clearing and pressing again happen before a single frame, so a key listed in two steps
        // running counts as held on and not as a new press.
        Hold(DIK_RETURN, false);
        Hold(DIK_NUMPADENTER, false);
        for (std::uint8_t key : steps[index].held)
            Hold(key);
        RunFrame(kMapperFrame);
        EXPECT_EQ(Value(GameInputIds::POINTER_CLICK), steps[index].click) << "step " << index;
        EXPECT_EQ(Value(GameInputIds::POINTER_CLICK_END), steps[index].clickEnd) << "step " << index;
    }
}

TEST_F(GameMapperTest, MouseClickEndsWhenTheLeftButtonIsUp)
{
    // The left button is what makes a click, so the right one goes down first and stays down while
    // left is pressed. That way the test tells a button message apart from the state of the left
    // button.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK), 0.0f) << "a press without the left button is no click";

    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK), 1.0f);
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK_END), 0.0f);

    Mouse(WM_RBUTTONUP, MK_LBUTTON);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK), 0.0f);
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK_END), 0.0f) << "left is still held";

    Mouse(WM_LBUTTONUP, 0);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK_END), 1.0f);
    // No frame runs between the two queries: asking for the click's end uses it up. A caller that
    // needs the answer twice has to keep it.
    EXPECT_EQ(Value(GameInputIds::POINTER_CLICK_END), 0.0f) << "the click is forgotten once it ended";
}

TEST_F(GameMapperTest, PointerPositionGoesThroughTheLayout)
{
    // The first move sets the position that the next frame's delta is measured from.
    Mouse(WM_MOUSEMOVE, 0, 100, 50);
    RunFrame(kMapperFrame);
    Mouse(WM_MOUSEMOVE, 0, 110, 40);
    RunFrame(kMapperFrame);
    // The position is converted, 110 * 2 = 220 and 40 * 3 = 120, but the deltas stay in window
    // pixels: 110 - 100 = 10 and 40 - 50 = -10.
    EXPECT_EQ(Value(GameInputIds::POINTER_X), 220.0f);
    EXPECT_EQ(Value(GameInputIds::POINTER_Y), 120.0f);
    EXPECT_EQ(Value(GameInputIds::POINTER_DELTA_X), 10.0f);
    EXPECT_EQ(Value(GameInputIds::POINTER_DELTA_Y), -10.0f);
    EXPECT_EQ(Value(GameInputIds::POINTER_ALWAYS), 1.0f);
}

TEST_F(GameMapperTest, RightDragMovesTheDragStickWhileTheButtonIsHeld)
{
    struct Step
    {
        std::uint32_t buttons;
        std::int32_t motionX;
        std::int32_t motionY;
        float stickX;
        float stickY;
    };
    // Motion adds up while the button is held, 700 counts to a full deflection: 350 / 700 = 0.5
    // and -70 / 700 = -0.1. Step 2 would reach 1.5 and is clamped to 1, and step 3 counts back
    // from the clamped value, 1 - 0.5 = 0.5. The motion of step 0 is not carried into the drag.
    const Step steps[] = {
        {0, 350, 0, 0.0f, 0.0f},          // no button: no drag
        {MK_RBUTTON, 350, -70, 0.5f, -0.1f},
        {MK_RBUTTON, 700, 0, 1.0f, -0.1f}, // clamped
        {MK_RBUTTON, -350, 0, 0.5f, -0.1f},
        {0, 0, 0, 0.0f, 0.0f},             // released: back to the middle
    };
    for (std::size_t index = 0; index < std::size(steps); ++index)
    {
        Mouse(WM_MOUSEMOVE, steps[index].buttons);
        RawMotion(steps[index].motionX, steps[index].motionY);
        RunFrame(kMapperFrame);
        EXPECT_FLOAT_EQ(Value(0x40574036u), steps[index].stickX) << "step " << index;
        EXPECT_FLOAT_EQ(Value(0x40574037u), steps[index].stickY) << "step " << index;
    }
}

// Idle time grows by the frame times, 0.5 + 0.25 = 0.75, and is set back by the query itself: no
// frame runs between the answer of 1 and the check for 0.
TEST_F(GameMapperTest, AnAnswerOfOneRestartsTheIdleTime)
{
    RunFrame(0.5f);
    RunFrame(0.25f);
    EXPECT_FLOAT_EQ(game->GetIdleTime(), 0.75f);
    EXPECT_EQ(Value(0x40574043u), 0.0f);
    EXPECT_FLOAT_EQ(game->GetIdleTime(), 0.75f) << "an answer of 0 leaves it";
    EXPECT_EQ(Value(GameInputIds::POINTER_ALWAYS), 1.0f);
    EXPECT_EQ(game->GetIdleTime(), 0.0f);
}

TEST_F(GameMapperTest, UnknownIdsAreLeftToTheNextMapperAndADisabledDeviceMapperSilencesTheGame)
{
    // Asked directly and never registered, so the mapper's own answer is seen.
    // INPUT_VALUE_UNMAPPED differs from 0, which means a known id that is not active.
    InputMapperGame mapper(layout);
    for (std::uint32_t id : {0x40574041u, 0x40574045u, 0x40554011u, 0x40564009u, 0x40544004u, 0x40584000u})
        EXPECT_EQ(mapper.GetValue(id, 0, 0), INPUT_VALUE_UNMAPPED) << std::hex << id;

    Hold(DIK_RETURN);
    RunFrame(kMapperFrame);
    EXPECT_EQ(Value(GameInputIds::ALIAS_CONFIRM), 1.0f);
    // Return is still held and no frame has passed, so the change from 1 to 0 comes from disabling
    // the device mapper alone.
    controller.SetEnabled("default", false);
    EXPECT_EQ(Value(GameInputIds::ALIAS_CONFIRM), 0.0f);
}
