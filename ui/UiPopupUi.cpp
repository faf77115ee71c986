/*
 * Passes the popup's requests on to the shared Flash cursor, player and hotspot manager and keeps
 * nothing itself, so a push of a cursor type or hotspot state has to be matched by its pop.
 */
#include "ui/UiPopupUi.h"

#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"

void UiPopupUi::PushCursorType(std::int32_t type)
{
    FlashCursor::PushCursorType(type);
}

void UiPopupUi::PopCursorType()
{
    FlashCursor::PopCursorType();
}

std::int32_t UiPopupUi::GetCursorType() const
{
    return FlashCursor::GetCursorTypeUnlocked();
}

void UiPopupUi::SetCursorPosition(std::int32_t x, std::int32_t y)
{
    FlashCursor::SetPosition(x, y);
}

bool UiPopupUi::IsRenderingEnabled() const
{
    return FlashFile::IsRenderingEnabled();
}

void UiPopupUi::SetRenderingEnabled(bool enabled)
{
    // The switch is FlashFile's own, not one per popup: a caller that changes it for a while
    // should read IsRenderingEnabled first and put that value back.
    FlashFile::SetRenderingEnabled(enabled);
}

void UiPopupUi::InjectMouseInput(bool firstButton, bool secondButton, std::int32_t x, std::int32_t y)
{
    FlashFile::InjectMouseInput(firstButton, secondButton, static_cast<float>(x), static_cast<float>(y));
}

void UiPopupUi::PushHotspotState()
{
    HotspotManager::GetInstance()->PushState();
}

void UiPopupUi::PopHotspotState()
{
    HotspotManager::GetInstance()->PopState();
}

std::int32_t UiPopupUi::GetEnabledHotspotCount() const
{
    return HotspotManager::GetInstance()->GetEnabledHotspotCount();
}

void UiPopupUi::FindHotspot(std::int32_t direction, std::int32_t& x, std::int32_t& y)
{
    // The incoming x and y are not read; both are overwritten from the one hotspot returned.
    const Hotspot hotspot = HotspotManager::GetInstance()->FindHotspot(direction, true);
    x = hotspot.x;
    y = hotspot.y;
}
