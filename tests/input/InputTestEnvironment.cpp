/*
 * Gives the input tests the same starting point and one shared way to advance time. SetUp and
 * TearDown both go through ResetAll, because the singletons live as long as the process and would
 * carry keys, windows and mappers from one test into the next. RunFrame updates the device classes
 * first and the controller last, so the controller works with values of the current frame.
 */
#include "tests/input/InputTestEnvironment.h"

#include "input/InputController.h"
#include "input/devices/DxInput.h"
#include "input/devices/GamepadInputPc.h"
#include "input/devices/KeyboardInput.h"
#include "input/devices/KeyboardInputDx.h"
#include "input/devices/KeyboardInputPc.h"
#include "input/devices/MouseInput.h"
#include "input/devices/MouseInputPc.h"
#include "input/devices/TabletInputPc.h"
#include "platform/input/DirectInput.h"
#include "platform/input/FakeWintab.h"
#include "platform/input/RawInput.h"
#include "platform/input/XInput.h"

void InputTest::SetUp()
{
    ResetAll();
}

void InputTest::TearDown()
{
    ResetAll();
}

void InputTest::ResetAll()
{
    InputController* controller = InputController::GetInstance();
    // The states go into a local list, so unregistering can't change the list being walked.
    InputController::EnabledStates mappers;
    controller->GetEnabledStates(mappers);
    for (const auto& mapper : mappers)
        controller->UnregisterInputMapper(mapper.first);

    // Unload closes the tablet context and frees the library, so it runs while the fake library is
    // still installed.
    TabletInputPc::GetInstance()->Unload();
    FakeWintab::Uninstall();
    KeyboardInputDx::GetInstance()->ReleaseAll();
    DxInput::GetInstance()->Release();
    MouseInputPc::GetInstance()->UnregisterAll();
    MouseInputPc::GetInstance()->BeginFrame(nullptr);
    KeyboardInputPc::GetInstance()->Update();
    KeyboardInput::GetInstance()->Reset();
    MouseInput::GetInstance()->Reset();
    GamepadInputPc::GetInstance()->Reset();
    DirectInputStandIn::Reset();
    RawInputStandIn::Reset();
    XInputStandIn::Reset();
}

void InputTest::RunFrame(float dt)
{
    TabletInputPc::GetInstance()->Update();
    GamepadInputPc::GetInstance()->Update();
    MouseInputPc::GetInstance()->Update();
    KeyboardInputDx::GetInstance()->Update();
    KeyboardInputPc::GetInstance()->Update();
    // Follows both keyboard sources, so a key or character they took in shows up in the same
    // frame.
    KeyboardInput::GetInstance()->Update(dt);
    MouseInput::GetInstance()->Update();
    InputController::GetInstance()->Update(dt);
}
