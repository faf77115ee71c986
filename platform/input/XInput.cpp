/*
 * Keeps the state of the pads in one array behind a lock. The XInputStandIn calls write a pad's
 * slot and the two XInput queries read it, leaving the output untouched when they answer
 * ERROR_DEVICE_NOT_CONNECTED. Pads start out disconnected, so a query succeeds only after
 * SetPadState.
 */
#include "platform/input/XInput.h"

#include <array>
#include <mutex>

namespace
{
struct Pad
{
    bool connected = false;
    XINPUT_STATE state;
};

std::mutex g_xInputLock;
std::array<Pad, XUSER_MAX_COUNT> g_pads;
} // namespace

std::uint32_t XInputGetState(std::uint32_t userIndex, XINPUT_STATE* state)
{
    std::lock_guard<std::mutex> guard(g_xInputLock);
    if (userIndex >= XUSER_MAX_COUNT || !g_pads[userIndex].connected)
        return ERROR_DEVICE_NOT_CONNECTED;
    *state = g_pads[userIndex].state;
    return ERROR_SUCCESS;
}

std::uint32_t XInputGetCapabilities(std::uint32_t userIndex, std::uint32_t, XINPUT_CAPABILITIES* capabilities)
{
    std::lock_guard<std::mutex> guard(g_xInputLock);
    if (userIndex >= XUSER_MAX_COUNT || !g_pads[userIndex].connected)
        return ERROR_DEVICE_NOT_CONNECTED;
    *capabilities = XINPUT_CAPABILITIES{};
    capabilities->Type = XINPUT_DEVTYPE_GAMEPAD;
    // Every button bit that XInput.h declares: 0x03FF for the ten low ones plus 0xF000 for A, B, X
    // and Y.
    capabilities->Gamepad.wButtons = 0xF3FFu;
    return ERROR_SUCCESS;
}

namespace XInputStandIn
{
void SetPadState(std::uint32_t userIndex, const XINPUT_GAMEPAD& gamepad)
{
    std::lock_guard<std::mutex> guard(g_xInputLock);
    if (userIndex >= XUSER_MAX_COUNT)
        return;
    Pad& pad = g_pads[userIndex];
    pad.connected = true;
    pad.state.Gamepad = gamepad;
    ++pad.state.dwPacketNumber;
}

void DisconnectPad(std::uint32_t userIndex)
{
    std::lock_guard<std::mutex> guard(g_xInputLock);
    // A fresh Pad also puts the packet number back to 0, so the next SetPadState makes it 1.
    if (userIndex < XUSER_MAX_COUNT)
        g_pads[userIndex] = Pad{};
}

void Reset()
{
    std::lock_guard<std::mutex> guard(g_xInputLock);
    g_pads.fill(Pad{});
}
} // namespace XInputStandIn
