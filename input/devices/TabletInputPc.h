#pragma once

#include "foundation/core/Singleton.h"
#include "platform/input/Wintab.h"
#include "platform/input/WindowMessages.h"

#include <cstdint>

class Window;

// The drawing tablet through the Wintab library, loaded at run time. Without the library or without a
// tablet every value stays 0 and nothing is reported.
class TabletInputPc : public Singleton<TabletInputPc>
{
public:
    // The express keys are reported as the bits of one 32-bit mask (GetExpressKeys): a key past the 32nd
    // would have no bit, so the count the tablet gives is capped and packets of higher keys are ignored.
    static constexpr std::int32_t MAXIMUM_EXPRESS_KEYS = 32;
    static constexpr std::int32_t MAXIMUM_TOUCH_STRIPS = 2;

    TabletInputPc() = default;
    ~TabletInputPc() override;

    // Loads the library and opens a context on the render window that sends packet messages to it;
    // false (the tablet stays off) when there is no library or no tablet.
    bool Load(Window* renderWindow, void* moduleInstance);
    // Disables the express keys and touch strips, closes the context and frees the library; every
    // value returns to 0.
    void Unload();
    bool IsLoaded() const { return m_context != nullptr; }

    void OnWindowMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    void Update();

    // Lets the application receive the express key (or touch strip) of the index; false when the
    // tablet is off or has no such control.
    bool EnableExpressKey(std::int32_t index);
    bool EnableTouchStrip(std::int32_t index);

    float GetDeltaX() const { return m_deltaX; }
    float GetDeltaY() const { return m_deltaY; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetPressure() const { return m_pressure; }
    float GetAzimuth() const { return m_azimuth; }
    float GetAltitude() const { return m_altitude; }
    std::uint32_t GetButtons() const { return m_buttons; }
    bool IsEraser() const { return m_eraser; }
    std::uint32_t GetExpressKeys() const { return m_expressKeys; }
    // The position of touch strip 0 or 1; 0 for any other index.
    float GetTouchStripPosition(std::int32_t index) const;
    std::int32_t GetExpressKeyCount() const { return m_expressKeyCount; }
    std::int32_t GetTouchStripCount() const { return m_touchStripCount; }

private:
    void ClearValues();
    bool FindExtension(std::uint32_t tag, std::uint32_t& index, std::uint32_t& mask) const;
    std::int32_t ControlCount(std::uint32_t extensionTag) const;
    bool SetOverride(std::uint32_t extensionTag, std::int32_t control, bool enabled);
    void ReadPacket(WPARAM serial);
    void ReadExtensionPacket(WPARAM serial);

    float m_rawX = 0.0f;
    float m_rawY = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_previousX = 0.0f;
    float m_previousY = 0.0f;
    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
    float m_azimuth = 0.0f;
    float m_altitude = 0.0f;
    float m_pressure = 0.0f;
    std::uint32_t m_buttons = 0;
    bool m_eraser = false;
    std::uint32_t m_expressKeys = 0;
    float m_touchStrips[MAXIMUM_TOUCH_STRIPS] = {};
    float m_azimuthResolution = 1.0f;
    float m_altitudeResolution = 1.0f;
    std::int32_t m_expressKeyCount = 0;
    std::int32_t m_touchStripCount = 0;

    HMODULE m_library = nullptr;
    HCTX m_context = nullptr;
    WintabEntryPoints m_entryPoints;
};
