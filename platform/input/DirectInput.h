#pragma once

#include <cstdint>

class Window;

// DirectInput 8 for the system keyboard: the interface, keyboard devices with the standard 256-byte
// scan-code state, cooperative levels and acquisition. There is no real keyboard: tests set the held
// scan codes of the keyboard that belongs to a window with the DirectInputStandIn calls.

using HRESULT = std::int32_t;

constexpr HRESULT DI_OK = 0;
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);

constexpr std::uint32_t DIRECTINPUT_VERSION = 0x0800u;

constexpr std::uint32_t DISCL_EXCLUSIVE = 0x00000001u;
constexpr std::uint32_t DISCL_NONEXCLUSIVE = 0x00000002u;
constexpr std::uint32_t DISCL_FOREGROUND = 0x00000004u;
constexpr std::uint32_t DISCL_BACKGROUND = 0x00000008u;
constexpr std::uint32_t DISCL_NOWINKEY = 0x00000010u;

// The standard keyboard data format: 256 bytes, one per scan code, high bit set while held.
constexpr std::uint32_t DIKEYBOARD_STATE_SIZE = 256;

enum class DirectInputDeviceKind : std::uint32_t
{
    SystemKeyboard = 1,
};

enum class DirectInputDataFormat : std::uint32_t
{
    Keyboard = 1,
};

namespace DirectInputStandIn
{
// Takes the acquisition from every device, as when another application comes to the front.
void LoseAcquisition();
} // namespace DirectInputStandIn

class IDirectInputDevice8
{
public:
    HRESULT SetDataFormat(DirectInputDataFormat format);
    HRESULT SetCooperativeLevel(Window* window, std::uint32_t flags);
    HRESULT Acquire();
    HRESULT Unacquire();
    // Copies the scan-code state; DIERR_NOTACQUIRED until the device is acquired (and again after the
    // stand-in took the acquisition away).
    HRESULT GetDeviceState(std::uint32_t size, void* data);
    // Deletes the device.
    void Release();

    Window* GetWindow() const { return m_window; }
    bool IsAcquired() const { return m_acquired; }

private:
    friend class IDirectInput8;
    friend void DirectInputStandIn::LoseAcquisition();
    IDirectInputDevice8();
    ~IDirectInputDevice8();

    bool m_hasFormat = false;
    bool m_acquired = false;
    Window* m_window = nullptr;
};

class IDirectInput8
{
public:
    HRESULT CreateDevice(DirectInputDeviceKind kind, IDirectInputDevice8** device);
    // Deletes the interface; its devices stay until they are released.
    void Release();

private:
    friend HRESULT DirectInput8Create(void* instance, std::uint32_t version, IDirectInput8** directInput);
    IDirectInput8() = default;
    ~IDirectInput8() = default;
};

HRESULT DirectInput8Create(void* instance, std::uint32_t version, IDirectInput8** directInput);

namespace DirectInputStandIn
{
// Sets whether the keyboard of the window holds the scan code.
void SetKeyHeld(Window* window, std::uint8_t scanCode, bool held);
// While set, SetCooperativeLevel answers DIERR_UNSUPPORTED.
void SetCooperativeLevelUnsupported(bool unsupported);
// While set, Acquire answers DIERR_OTHERAPPHASPRIO (another application has the keyboard).
void SetAcquireRefused(bool refused);
// The number of devices that exist now.
std::int32_t GetDeviceCount();
// Releases nothing, but clears every held key and every injected failure.
void Reset();
} // namespace DirectInputStandIn
