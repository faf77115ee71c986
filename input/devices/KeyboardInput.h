#pragma once

#include "foundation/core/Singleton.h"
#include "input/devices/KeyNumbers.h"

#include <array>
#include <cstdint>

// The keyboard state that the mappers read, indexed by key number. The DirectInput keyboard writes
// the keys held this frame, the message keyboard the typed character; Update turns them into the
// frame's presses, releases, auto-repeats, toggles and taps.
class KeyboardInput : public Singleton<KeyboardInput>
{
public:
    static constexpr float REPEAT_DELAY = 0.3f;
    static constexpr float REPEAT_RATE = 15.0f;
    // A key released before it was held this long flips its toggle.
    static constexpr float TOGGLE_TIME = 0.25f;
    // The time after a release in which a second press counts as a double tap.
    static constexpr float DOUBLE_TAP_TIME = 0.1f;

    KeyboardInput() = default;
    ~KeyboardInput() override = default;

    // Back to the state after creation: no key held, no timers, no events.
    void Reset();

    // The keys held this frame: one byte per key number, non-zero when held.
    void SetCurrentState(const std::array<std::uint8_t, KEY_TABLE_SIZE>& state);
    void SetLastCharacter(std::int32_t character) { m_lastCharacter = character; }

    void Update(float dt);

    bool IsDown(std::int32_t key) const { return Read(m_current, key); }
    bool WasPressed(std::int32_t key) const { return Read(m_pressed, key); }
    bool WasReleased(std::int32_t key) const { return Read(m_released, key); }
    bool WasRepeated(std::int32_t key) const { return Read(m_repeated, key); }
    bool IsToggled(std::int32_t key) const { return Read(m_toggled, key); }
    bool WasTapReleased(std::int32_t key) const { return Read(m_tapReleased, key); }
    bool WasDoubleTapped(std::int32_t key) const { return Read(m_doubleTap, key); }
    // The key number of a key released this frame (the highest when several were), 0 when none.
    std::int32_t GetLastReleasedKey() const { return m_lastReleasedKey; }
    // The character typed last in the frame, 0 when none.
    std::int32_t GetLastCharacter() const { return m_lastCharacter; }

private:
    using KeyFlags = std::array<std::uint8_t, KEY_TABLE_SIZE>;
    using KeyTimes = std::array<float, KEY_TABLE_SIZE>;

    // Key numbers outside the table read as not set.
    static bool Read(const KeyFlags& flags, std::int32_t key)
    {
        return key >= 0 && key < KEY_TABLE_SIZE && flags[static_cast<std::size_t>(key)] != 0;
    }

    KeyFlags m_previous{};
    KeyFlags m_current{};
    KeyTimes m_repeatTimer{};
    KeyTimes m_heldTime{};
    KeyFlags m_pressed{};
    KeyFlags m_released{};
    KeyFlags m_repeated{};
    KeyFlags m_toggled{};
    KeyFlags m_tapReleased{};
    KeyFlags m_doubleTap{};
    KeyTimes m_doubleTapTimer{};
    std::int32_t m_lastReleasedKey = 0;
    std::int32_t m_lastCharacter = 0;
};
