#pragma once

#include "foundation/core/Singleton.h"
#include "platform/input/WindowMessages.h"

#include <array>
#include <cstdint>

class Window;

// The mouse of up to four windows, from raw input (motion) and the window's mouse messages (position,
// buttons, wheel, double clicks). Update hands each window's values to MouseInput.
class MouseInputPc : public Singleton<MouseInputPc>
{
public:
    static constexpr std::int32_t MAXIMUM_WINDOWS = 4;

    MouseInputPc() = default;
    ~MouseInputPc() override = default;

    // Registers the window for raw mouse input (also while it is in the background) in the first free
    // of four slots; false when none is free or the registration fails.
    bool RegisterWindow(Window* window);
    void UnregisterWindow(Window* window);
    void UnregisterAll();

    // The current mouse becomes the window's record: -1 when the window is not registered, 0 when no
    // window is given.
    void BeginFrame(Window* window);
    // Messages of windows that are not registered are ignored.
    void OnWindowMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    // Sets the position and buttons of the window's mouse; -1 leaves a value unchanged.
    void SetAbsolutePosition(Window* window, std::int32_t x, std::int32_t y, std::int32_t buttons);
    // The position that the next absolute raw motion of the current mouse is measured from.
    void SetReferencePosition(std::int32_t x, std::int32_t y);
    // While re-centring, mouse messages give only the buttons of the current mouse.
    void SetRecentering(bool recentering);
    // Whether the current mouse is re-centred every frame.
    bool IsRecentering() const;

    void Update();

    std::int32_t GetCurrentMouse() const { return m_currentMouse; }
    bool IsRegistered(const Window* window) const { return FindSlot(window) >= 0; }

private:
    struct Record
    {
        Window* window = nullptr;
        std::uint32_t buttons = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t motionX = 0;
        std::int32_t motionY = 0;
        std::int32_t lastAbsoluteX = -1;
        std::int32_t lastAbsoluteY = -1;
        std::int32_t wheel = 0;
        std::uint32_t doubleClicks = 0;
        bool recentering = false;
    };

    // Free slots hold no window, so callers never look up a null window here: it would name a free slot
    // and write messages into it.
    std::int32_t FindSlot(const Window* window) const;
    Record* GetCurrentRecord();
    void ReadRawInput(Record& record, LPARAM handle);

    std::array<Record, MAXIMUM_WINDOWS> m_records{};
    std::int32_t m_currentMouse = 0;
};
