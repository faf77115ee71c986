#include "input/devices/KeyboardInputDx.h"

#include "input/devices/DxInput.h"
#include "input/devices/KeyboardInput.h"
#include "input/devices/KeyNumbers.h"
#include "platform/input/DirectInput.h"

KeyboardInputDx::~KeyboardInputDx()
{
    ReleaseAll();
}

bool KeyboardInputDx::Initialize()
{
    ReleaseAll();
    m_injectedKeys.clear();
    if (KeyboardInput* keyboard = KeyboardInput::GetInstance())
        keyboard->Reset();
    return CreateKeyboard(0, DxInput::GetInstance()->GetWindow());
}

bool KeyboardInputDx::AddKeyboard(Window* window)
{
    for (std::int32_t slot = 1; slot < MAXIMUM_KEYBOARDS; ++slot)
        if (m_keyboards[static_cast<std::size_t>(slot)] == nullptr)
            return CreateKeyboard(slot, window);
    return false;
}

void KeyboardInputDx::RemoveKeyboard(Window* window)
{
    for (IDirectInputDevice8*& keyboard : m_keyboards)
    {
        if (keyboard != nullptr && keyboard->GetWindow() == window)
        {
            keyboard->Unacquire();
            keyboard->Release();
            keyboard = nullptr;
        }
    }
}

void KeyboardInputDx::ReleaseAll()
{
    for (IDirectInputDevice8*& keyboard : m_keyboards)
    {
        if (keyboard != nullptr)
        {
            keyboard->Unacquire();
            keyboard->Release();
        }
        keyboard = nullptr;
    }
}

void KeyboardInputDx::InjectKeyPress(std::uint8_t scanCode)
{
    m_injectedKeys.push_back(scanCode);
}

std::int32_t KeyboardInputDx::GetKeyboardCount() const
{
    std::int32_t count = 0;
    for (const IDirectInputDevice8* keyboard : m_keyboards)
        count += keyboard != nullptr ? 1 : 0;
    return count;
}

bool KeyboardInputDx::CreateKeyboard(std::int32_t slot, Window* window)
{
    // The engine's start goes on when DirectInput cannot be created, and the game then runs with no
    // keyboard: the device would otherwise be made through a null interface (a crash). A window-less
    // keyboard is refused its cooperative level and can never be acquired, so adding it would report a
    // keyboard that never gives a key as added.
    IDirectInput8* directInput = DxInput::GetInstance()->GetInterface();
    if (directInput == nullptr || window == nullptr)
        return false;
    IDirectInputDevice8* keyboard = nullptr;
    if (directInput->CreateDevice(DirectInputDeviceKind::SystemKeyboard, &keyboard) != DI_OK)
        return false;
    // Without the keyboard format the device cannot be acquired either: kept, it would pass for a new
    // keyboard that reads nothing, and the device would never be released.
    if (keyboard->SetDataFormat(DirectInputDataFormat::Keyboard) != DI_OK)
    {
        keyboard->Release();
        return false;
    }
    if (keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY) ==
        DIERR_UNSUPPORTED)
    {
        keyboard->Release();
        ReleaseAll();
        return false;
    }
    m_keyboards[static_cast<std::size_t>(slot)] = keyboard;
    keyboard->Acquire();
    return true;
}

void KeyboardInputDx::Update()
{
    std::array<std::uint8_t, DIKEYBOARD_STATE_SIZE> held{};
    for (IDirectInputDevice8* keyboard : m_keyboards)
    {
        if (keyboard == nullptr)
            continue;
        std::array<std::uint8_t, DIKEYBOARD_STATE_SIZE> state{};
        // A keyboard that lost its acquisition is asked once again per frame; the frame never waits
        // for it while another application has the keyboard.
        if (keyboard->GetDeviceState(DIKEYBOARD_STATE_SIZE, state.data()) != DI_OK)
        {
            keyboard->Acquire();
            continue;
        }
        for (std::size_t scanCode = 0; scanCode < held.size(); ++scanCode)
            held[scanCode] |= state[scanCode] & 0x80u;
    }
    for (std::uint8_t scanCode : m_injectedKeys)
        held[scanCode] = 0x80u;
    m_injectedKeys.clear();

    std::array<std::uint8_t, KEY_TABLE_SIZE> keys{};
    for (std::size_t scanCode = 0; scanCode < held.size(); ++scanCode)
    {
        const std::int32_t key = KeyNumberOfScanCode(static_cast<std::uint8_t>(scanCode));
        if (held[scanCode] != 0 && key != KEY_NONE)
            keys[static_cast<std::size_t>(key)] = 1;
    }
    KeyboardInput::GetInstance()->SetCurrentState(keys);
}
