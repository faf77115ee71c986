#pragma once

#include "foundation/core/Singleton.h"

#include <array>
#include <cstdint>
#include <vector>

class IDirectInputDevice8;
class Window;

// The DirectInput keyboards: one for the render window and up to three for further windows. Each
// frame a scan code counts as held when any keyboard holds it (or it was injected), and the held keys,
// translated to key numbers, become KeyboardInput's current state.
class KeyboardInputDx : public Singleton<KeyboardInputDx>
{
public:
    static constexpr std::int32_t MAXIMUM_KEYBOARDS = 4;

    KeyboardInputDx() = default;
    ~KeyboardInputDx() override;

    // Clears the keyboard state and creates the keyboard of the DxInput window (slot 0).
    bool Initialize();
    // Creates a keyboard for another window in the first free of slots 1 ... 3; false when none is
    // free or the keyboard cannot be made.
    bool AddKeyboard(Window* window);
    void RemoveKeyboard(Window* window);
    void ReleaseAll();

    // Reports the scan code as held for the next update only.
    void InjectKeyPress(std::uint8_t scanCode);

    void Update();

    std::int32_t GetKeyboardCount() const;

private:
    bool CreateKeyboard(std::int32_t slot, Window* window);

    std::array<IDirectInputDevice8*, MAXIMUM_KEYBOARDS> m_keyboards{};
    std::vector<std::uint8_t> m_injectedKeys;
};
