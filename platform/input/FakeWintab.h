#pragma once

#include "platform/input/Wintab.h"
#include "platform/input/WindowMessages.h"

#include <cstdint>

// A Wintab library for tests: Install registers "Wintab32" with the six entry points over one tablet
// described here. Packets are queued with the pen's device coordinates and come out of WTPacket mapped
// through the opened context; the handle that a WT_PACKET or WT_PACKETEXT message carries as its first
// parameter is the packet's serial number.
namespace FakeWintab
{
struct Tablet
{
    // False makes the first information request go unanswered (the library without a tablet).
    bool present = true;
    AXIS x{0, 10000, 0, 0};
    AXIS y{0, 10000, 0, 0};
    // Azimuth, altitude and twist.
    AXIS orientation[3] = {{0, 3600, 0, 0}, {-900, 900, 0, 0}, {0, 3600, 0, 0}};
    std::int32_t expressKeys = 4;
    std::int32_t touchStrips = 2;
    std::uint32_t expressKeyMask = 0x00010000u;
    std::uint32_t touchStripMask = 0x00020000u;
};

void Install(const Tablet& tablet);
void Uninstall();

// The serial number to pass with WT_PACKET.
WPARAM QueuePacket(const PACKET& packet);
// The serial number to pass with WT_PACKETEXT.
WPARAM QueueExtensionPacket(const PACKETEXT& packet);

// The open context (null when none), the record it was opened with and its window.
HCTX GetContext();
const LOGCONTEXTA& GetOpenedContext();
Window* GetContextWindow();
// Whether the application overrides the control of the extension (WTX_EXPKEYS2 or WTX_TOUCHSTRIP).
bool IsOverridden(std::uint32_t extension, std::int32_t control);
} // namespace FakeWintab
