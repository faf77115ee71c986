#pragma once

#include <cstdint>

// The parts of the Flash user interface that the game-state stack steers while its popup shows: the
// Flash cursor, the Flash drawing flag and mouse input, and the hotspot manager. Positions are in the
// 1280 by 720 layout. The user interface provides the implementation the program uses; until it does,
// the stack runs with NoPopupUi.
class PopupUi
{
public:
    static constexpr std::int32_t NO_CURSOR = -1;

    virtual ~PopupUi() = default;

    // The Flash cursor's stack of cursor types; NO_CURSOR hides it.
    virtual void PushCursorType(std::int32_t type) = 0;
    virtual void PopCursorType() = 0;
    // The type on top; NO_CURSOR when the stack is empty.
    virtual std::int32_t GetCursorType() const = 0;
    virtual void SetCursorPosition(std::int32_t x, std::int32_t y) = 0;

    virtual bool IsRenderingEnabled() const = 0;
    virtual void SetRenderingEnabled(bool enabled) = 0;
    virtual void InjectMouseInput(bool firstButton, bool secondButton, std::int32_t x, std::int32_t y) = 0;

    // Saves and restores which hotspots menu navigation moves between.
    virtual void PushHotspotState() = 0;
    virtual void PopHotspotState() = 0;
    virtual std::int32_t GetEnabledHotspotCount() const = 0;
    // The position of the nearest hotspot in the direction (0 to 3); (0, 0) when there is none.
    virtual void FindHotspot(std::int32_t direction, std::int32_t& x, std::int32_t& y) = 0;
};

// No Flash interface: no cursor, drawing stays on, no hotspots.
class NoPopupUi final : public PopupUi
{
public:
    void PushCursorType(std::int32_t /*type*/) override {}
    void PopCursorType() override {}
    std::int32_t GetCursorType() const override { return NO_CURSOR; }
    void SetCursorPosition(std::int32_t /*x*/, std::int32_t /*y*/) override {}
    bool IsRenderingEnabled() const override { return true; }
    void SetRenderingEnabled(bool /*enabled*/) override {}
    void InjectMouseInput(bool /*firstButton*/, bool /*secondButton*/, std::int32_t /*x*/, std::int32_t /*y*/) override {}
    void PushHotspotState() override {}
    void PopHotspotState() override {}
    std::int32_t GetEnabledHotspotCount() const override { return 0; }
    void FindHotspot(std::int32_t /*direction*/, std::int32_t& x, std::int32_t& y) override
    {
        x = 0;
        y = 0;
    }
};
