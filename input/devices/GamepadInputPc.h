#pragma once

#include "foundation/core/Singleton.h"
#include "platform/input/XInput.h"

#include <array>
#include <cstdint>

// The four XInput pads, one per player, read once per frame. A pad that disconnects keeps the values
// of its last connected frame; they are cleared when it connects again.
class GamepadInputPc : public Singleton<GamepadInputPc>
{
public:
    static constexpr std::int32_t MAXIMUM_PADS = 4;

    struct Pad
    {
        std::uint32_t buttons = 0;
        std::uint32_t released = 0;
        std::uint32_t pressed = 0;
        float leftTrigger = 0.0f;
        float rightTrigger = 0.0f;
        float leftStickX = 0.0f;
        float leftStickY = 0.0f;
        float rightStickX = 0.0f;
        float rightStickY = 0.0f;
        bool connected = false;
        bool justConnected = false;
        bool justDisconnected = false;
        XINPUT_CAPABILITIES capabilities;
    };

    GamepadInputPc() = default;
    ~GamepadInputPc() override = default;

    // Back to the state after creation: no pad connected.
    void Reset();

    void Update();

    // The pad of a player 0 ... 3; null for any other.
    const Pad* GetPad(std::int32_t player) const;

    // An axis value of a stick (-32768 ... 32767) outside the dead zone, scaled to -1 ... 1.
    static float LeftStickValue(std::int32_t value);
    static float RightStickValue(std::int32_t value);
    // A trigger value (0 ... 255) above the threshold, scaled to 0 ... 1.
    static float TriggerValue(std::int32_t value);

private:
    std::array<Pad, MAXIMUM_PADS> m_pads{};
};
