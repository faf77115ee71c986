/*
 * Keeps mouse registrations by window and a growing list of raw input packets, both in memory
 * behind one lock. The RawInputStandIn makers fill a packet and store it, and the handle they
 * return is what GetRawInputData later turns back into a copy. Reading does not use a packet up,
 * so a handle can be read repeatedly until Reset empties the list. Registrations and packets are
 * independent: neither storing nor reading a packet checks whether a window is registered.
 */
#include "platform/input/RawInput.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace
{
std::mutex g_rawInputLock;
std::map<const Window*, std::uint32_t> g_mouseRegistrations;
std::vector<RAWINPUT> g_rawInputPackets;

// The handle is the packet's one-based position: the first packet gets 1, which GetRawInputData
// reads from index 0, so 0 never names a packet.
LPARAM StorePacket(const RAWINPUT& packet)
{
    std::lock_guard<std::mutex> guard(g_rawInputLock);
    g_rawInputPackets.push_back(packet);
    return static_cast<LPARAM>(g_rawInputPackets.size());
}
} // namespace

bool RegisterRawInputDevices(const RAWINPUTDEVICE* devices, std::uint32_t count, std::uint32_t size)
{
    if (devices == nullptr || count == 0 || size != sizeof(RAWINPUTDEVICE))
        return false;
    std::lock_guard<std::mutex> guard(g_rawInputLock);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        const RAWINPUTDEVICE& device = devices[index];
        if (device.usUsagePage != HID_USAGE_PAGE_GENERIC || device.usUsage != HID_USAGE_GENERIC_MOUSE)
            return false;
        // Removing a window that is not registered is no error; registering one again replaces its
        // flags.
        if ((device.dwFlags & RIDEV_REMOVE) != 0)
            g_mouseRegistrations.erase(device.hwndTarget);
        else if (device.hwndTarget != nullptr)
            g_mouseRegistrations[device.hwndTarget] = device.dwFlags;
        else
            return false;
    }
    return true;
}

std::uint32_t GetRawInputData(LPARAM handle, std::uint32_t command, void* data, std::uint32_t* size,
                              std::uint32_t headerSize)
{
    constexpr std::uint32_t failed = 0xFFFFFFFFu;
    if (command != RID_INPUT || size == nullptr || headerSize != sizeof(RAWINPUTHEADER))
        return failed;
    std::lock_guard<std::mutex> guard(g_rawInputLock);
    if (handle <= 0 || static_cast<std::size_t>(handle) > g_rawInputPackets.size())
        return failed;
    constexpr std::uint32_t packetSize = sizeof(RAWINPUT);
    if (data == nullptr)
    {
        *size = packetSize;
        return 0;
    }
    if (*size < packetSize)
        return failed;
    // Copied under the lock, because a packet stored by another thread can make the vector move
    // its storage.
    std::memcpy(data, &g_rawInputPackets[static_cast<std::size_t>(handle) - 1], packetSize);
    return packetSize;
}

namespace RawInputStandIn
{
LPARAM MakeMousePacket(bool absolute, std::int32_t x, std::int32_t y)
{
    RAWINPUT packet;
    packet.header.dwType = RIM_TYPEMOUSE;
    packet.header.dwSize = sizeof(RAWINPUT);
    packet.mouse.usFlags = absolute ? MOUSE_MOVE_ABSOLUTE : MOUSE_MOVE_RELATIVE;
    packet.mouse.lLastX = x;
    packet.mouse.lLastY = y;
    return StorePacket(packet);
}

LPARAM MakeKeyboardPacket()
{
    RAWINPUT packet;
    packet.header.dwType = RIM_TYPEKEYBOARD;
    packet.header.dwSize = sizeof(RAWINPUT);
    return StorePacket(packet);
}

bool IsMouseRegistered(const Window* window, std::uint32_t* flags)
{
    std::lock_guard<std::mutex> guard(g_rawInputLock);
    const auto registration = g_mouseRegistrations.find(window);
    if (registration == g_mouseRegistrations.end())
        return false;
    if (flags != nullptr)
        *flags = registration->second;
    return true;
}

// Handles start from 1 again afterwards, so one kept from before can come to name a newer packet.
void Reset()
{
    std::lock_guard<std::mutex> guard(g_rawInputLock);
    g_mouseRegistrations.clear();
    g_rawInputPackets.clear();
}
} // namespace RawInputStandIn
