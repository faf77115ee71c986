/*
 * Keeps an in-memory keyboard for each window and lets devices read it under DirectInput's rules.
 * A device needs a data format and a window before Acquire succeeds, and must be acquired before
 * GetDeviceState copies the keys of its window. Held keys belong to the window and not to the
 * device, so they may be set before a device exists and outlive it. The set of live devices lets
 * LoseAcquisition reach them and GetDeviceCount count them.
 */
#include "platform/input/DirectInput.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace
{
using KeyboardState = std::array<std::uint8_t, DIKEYBOARD_STATE_SIZE>;

std::mutex g_lock;
std::map<Window*, KeyboardState> g_heldKeys;
std::set<IDirectInputDevice8*> g_devices;
bool g_cooperativeLevelUnsupported = false;
bool g_acquireRefused = false;
} // namespace

IDirectInputDevice8::IDirectInputDevice8()
{
    // Takes no lock itself: CreateDevice already holds g_lock, which is not recursive, so locking
    // here would deadlock.
    g_devices.insert(this);
}

IDirectInputDevice8::~IDirectInputDevice8()
{
    g_devices.erase(this);
}

HRESULT IDirectInputDevice8::SetDataFormat(DirectInputDataFormat format)
{
    if (format != DirectInputDataFormat::Keyboard)
        return DIERR_INVALIDPARAM;
    m_hasFormat = true;
    return DI_OK;
}

HRESULT IDirectInputDevice8::SetCooperativeLevel(Window* window, std::uint32_t flags)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Exactly one flag of each pair must be set: exclusive with foreground passes, while both
    // access flags together, or neither, fail.
    const bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
    const bool oneTime = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
    if (window == nullptr || !oneAccess || !oneTime)
        return DIERR_INVALIDPARAM;
    if (g_cooperativeLevelUnsupported)
        return DIERR_UNSUPPORTED;
    m_window = window;
    return DI_OK;
}

HRESULT IDirectInputDevice8::Acquire()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!m_hasFormat || m_window == nullptr)
        return DIERR_INVALIDPARAM;
    if (g_acquireRefused)
        return DIERR_OTHERAPPHASPRIO;
    m_acquired = true;
    return DI_OK;
}

HRESULT IDirectInputDevice8::Unacquire()
{
    std::lock_guard<std::mutex> guard(g_lock);
    m_acquired = false;
    return DI_OK;
}

HRESULT IDirectInputDevice8::GetDeviceState(std::uint32_t size, void* data)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (size != DIKEYBOARD_STATE_SIZE || data == nullptr)
        return DIERR_INVALIDPARAM;
    if (!m_acquired)
        return DIERR_NOTACQUIRED;
    // A window whose keys were never set, or were cleared by Reset, has no entry and reads as a
    // keyboard with nothing held.
    const auto keys = g_heldKeys.find(m_window);
    if (keys == g_heldKeys.end())
        std::memset(data, 0, size);
    else
        std::memcpy(data, keys->second.data(), size);
    return DI_OK;
}

void IDirectInputDevice8::Release()
{
    // The destructor changes g_devices and relies on this lock. The guard refers to the global
    // mutex and not to a member, so it can still unlock after the object is gone.
    std::lock_guard<std::mutex> guard(g_lock);
    delete this;
}

HRESULT IDirectInput8::CreateDevice(DirectInputDeviceKind kind, IDirectInputDevice8** device)
{
    if (device == nullptr || kind != DirectInputDeviceKind::SystemKeyboard)
        return DIERR_INVALIDPARAM;
    std::lock_guard<std::mutex> guard(g_lock);
    *device = new IDirectInputDevice8();
    return DI_OK;
}

void IDirectInput8::Release()
{
    delete this;
}

HRESULT DirectInput8Create(void*, std::uint32_t version, IDirectInput8** directInput)
{
    if (directInput == nullptr || version != DIRECTINPUT_VERSION)
        return DIERR_INVALIDPARAM;
    *directInput = new IDirectInput8();
    return DI_OK;
}

namespace DirectInputStandIn
{
void LoseAcquisition()
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Only the acquisition goes; format and window stay, so a later Acquire is enough to read keys
    // again.
    for (IDirectInputDevice8* device : g_devices)
        device->m_acquired = false;
}

void SetKeyHeld(Window* window, std::uint8_t scanCode, bool held)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // The first key set for a window creates a zeroed state; later calls find that entry and
    // change one byte of it. The 8-bit scan code cannot index beyond the 256 entries.
    KeyboardState& keys = g_heldKeys.try_emplace(window, KeyboardState{}).first->second;
    keys[scanCode] = held ? 0x80u : 0x00u;
}

void SetCooperativeLevelUnsupported(bool unsupported)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_cooperativeLevelUnsupported = unsupported;
}

void SetAcquireRefused(bool refused)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_acquireRefused = refused;
}

std::int32_t GetDeviceCount()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return static_cast<std::int32_t>(g_devices.size());
}

void Reset()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_heldKeys.clear();
    g_cooperativeLevelUnsupported = false;
    g_acquireRefused = false;
}
} // namespace DirectInputStandIn
