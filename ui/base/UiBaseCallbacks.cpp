/*
 * Handles the text messages a Flash movie sends to its UI element. A message passes through the
 * common commands, then the element's own handler, then the bound delegate, and is logged when
 * neither handler claimed it. The common commands add hotspots, switch them on or off and play the
 * two button sounds.
 */
#include "audio/effects/UiSoundManager.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/StringConversions.h"
#include "ui/base/UiBase.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// The messages every movie may send. They are told apart by the command word they start with; the
// numbers follow it as decimal text.

namespace
{
constexpr const char* REGISTER_HOTSPOT = "RegisterHotspot:";
constexpr const char* ENABLE_HOTSPOT = "EnableHotspot:";
constexpr const char* DISABLE_HOTSPOT = "DisableHotspot:";
constexpr const char* PLAY_OVER_SOUND = "playOnOverSfx";
constexpr const char* PLAY_CLICK_SOUND = "playOnClickSfx";
constexpr const char* OVER_SOUND = "sfx_buttonrollover";
constexpr const char* CLICK_SOUND = "sfx_buttonpress";
constexpr char COORDINATE_SEPARATOR = ';';
constexpr char NUMBER_SEPARATOR = ':';

void PlayGuiSound(const char* name)
{
    UiSoundManager::GetInstance()->PlaySound(name, 0.0f, 1);
}

std::int32_t ReadNumber(const char* text)
{
    // Set first, so that the result is defined even if ReadInt writes nothing; its own answer is
    // not looked at.
    std::int32_t value = 0;
    ReadInt(text, value);
    return value;
}
} // namespace

void UiBase::OnFlashCallback(const String& message)
{
    // Both handlers run before the test, so a message the common part took still reaches
    // HandleCallback; joining the two calls with || would skip it. The delegate gives no answer,
    // so its messages can still be logged as unhandled.
    const bool common = HandleCommonCallback(message);
    const bool own = HandleCallback(message);
    NotifyCallbackDelegate(message);
    if (!common && !own)
        LogUnhandledCallback(message);
}

void UiBase::NotifyCallbackDelegate(const String& message) const
{
    if (m_callbackDelegate.IsBound())
        m_callbackDelegate(message);
}

void UiBase::LogUnhandledCallback(const String& message)
{
    Log("Unhandled FlashCallback in UiBase Element (%s)!", message.GetCString());
}

bool UiBase::HandleCommonCallback(const String& message)
{
    return HandleCommonCallbackShifted(message, 0);
}

bool UiBase::HandleCommonCallbackShifted(const String& message, std::int32_t shiftX)
{
    // Only this command uses shiftX. "RegisterHotspot:120;45" with a shift of 10 leaves "120;45"
    // after the prefix and adds an enabled hotspot at (130, 45).
    if (message.StartsWith(REGISTER_HOTSPOT))
        RegisterHotspot(message.Mid(String(REGISTER_HOTSPOT).GetLength()), shiftX);
    else if (message.StartsWith(ENABLE_HOTSPOT))
        SetHotspotEnabledFromMovie(message, true);
    else if (message.StartsWith(DISABLE_HOTSPOT))
        SetHotspotEnabledFromMovie(message, false);
    else if (message.StartsWith(PLAY_OVER_SOUND))
        PlayGuiSound(OVER_SOUND);
    else if (message.StartsWith(PLAY_CLICK_SOUND))
        PlayGuiSound(CLICK_SOUND);
    else
        return false;
    return true;
}

void UiBase::RegisterHotspot(const String& coordinates, std::int32_t shiftX)
{
    const std::int32_t separator = coordinates.FindChar(COORDINATE_SEPARATOR);
    // Without a ';' no hotspot is added, yet the message still counts as handled.
    if (separator < 0)
        return;
    const String x = coordinates.Mid(0, static_cast<std::uint32_t>(separator));
    const String y = coordinates.Mid(static_cast<std::uint32_t>(separator) + 1);
    // A number from the movie may be the largest one: the shift saturates.
    const std::int64_t shifted = std::int64_t{ReadNumber(x.GetCString())} + shiftX;
    const auto left = static_cast<std::int32_t>(std::clamp<std::int64_t>(shifted, INT32_MIN, INT32_MAX));
    m_hotspots.push_back(Hotspot{left, ReadNumber(y.GetCString()), true});
}

void UiBase::SetHotspotEnabledFromMovie(const String& message, bool enabled)
{
    // HandleCommonCallbackShifted calls this only after matching a prefix that ends in ':', so the
    // separator is found: in "EnableHotspot:7" it is at 13 and the number is read from 14.
    const std::int32_t separator = message.FindChar(NUMBER_SEPARATOR);
    SetHotspotEnabled(ReadNumber(message.GetCString() + separator + 1), enabled);
}
