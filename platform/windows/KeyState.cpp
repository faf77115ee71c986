/*
 * Holds one atomic flag per key code, so one thread may set keys while another reads them; writes
 * to codes outside the table are ignored.
 */
#include "platform/windows/KeyState.h"

#include <atomic>

namespace
{
constexpr int kKeyCount = 256;
std::atomic<bool> g_held[kKeyCount];

bool IsValidKey(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < kKeyCount;
}
} // namespace

std::int16_t GetAsyncKeyState(int virtualKey)
{
    // As a signed 16-bit value 0x8000 is negative.
    return IsValidKey(virtualKey) && g_held[virtualKey].load() ? static_cast<std::int16_t>(0x8000) : 0;
}

void SetKeyHeld(int virtualKey, bool held)
{
    if (IsValidKey(virtualKey))
        g_held[virtualKey].store(held);
}

void ReleaseAllKeys()
{
    for (std::atomic<bool>& key : g_held)
        key.store(false);
}
