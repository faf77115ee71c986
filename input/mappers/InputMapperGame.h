#pragma once

#include "input/mappers/InputMapperGameBase.h"

#include <cstdint>

class PointerLayout;

// The game's mapper, registered as "game": menu navigation (family 0x4055), the pointer (0x4056) and
// the per-player game actions (0x4057), each built on the device ids so that every action works from
// the keyboard, the mouse and a gamepad. Two players share the keyboard: player 0 uses keys on the
// left (W, A, S, D, X, Y, Z), every other player keys on the right (arrows, period, slash).
//
// Every answer of exactly 1 restarts the idle time. While the right mouse button is held, the mouse's
// raw motion moves the right-drag stick.
class InputMapperGame : public InputMapperGameBase
{
public:
    // The raw motion that moves the right-drag stick by 1.
    static constexpr float DRAG_STICK_RANGE = 700.0f;

    // The layout converts the mouse position for the pointer ids; it must outlive the mapper.
    explicit InputMapperGame(const PointerLayout& layout);

    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;
    void Update(float dt) override;
    // Seconds since an action last answered 1.
    float GetIdleTime() const { return m_idleTime; }
    void ResetIdleTime() { m_idleTime = 0.0f; }
    float GetDragStickX() const { return m_dragStickX; }
    float GetDragStickY() const { return m_dragStickY; }

private:
    // What started the click that the pointer's click end is waiting for.
    enum class Click
    {
        None,
        Mouse,
        Key,
    };

    float MenuValue(std::uint32_t id) const;
    float PointerValue(std::uint32_t id);
    float GameActionValue(std::uint32_t id, std::int32_t player) const;
    float ClickValue();
    float ClickEndValue();

    const PointerLayout* m_layout;
    float m_idleTime = 0.0f;
    float m_dragStickX = 0.0f;
    float m_dragStickY = 0.0f;
    Click m_click = Click::None;
};
