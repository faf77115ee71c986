#pragma once

#include "app/gamestates/PopupUi.h"

// What the game-state stack steers while its popup shows, over the Flash interface: the Flash cursor's
// type stack and position, FlashFile's drawing switch and mouse input, and the hotspot manager (list
// stepping with the pointer placed on the new hotspot). The program gives one to the stack.
//
//   UiPopupUi popupUi;
//   application->GetGameStateStack().SetPopupUi(&popupUi);
class UiPopupUi final : public PopupUi
{
public:
    void PushCursorType(std::int32_t type) override;
    void PopCursorType() override;
    std::int32_t GetCursorType() const override;
    void SetCursorPosition(std::int32_t x, std::int32_t y) override;

    bool IsRenderingEnabled() const override;
    void SetRenderingEnabled(bool enabled) override;
    void InjectMouseInput(bool firstButton, bool secondButton, std::int32_t x, std::int32_t y) override;

    void PushHotspotState() override;
    void PopHotspotState() override;
    std::int32_t GetEnabledHotspotCount() const override;
    void FindHotspot(std::int32_t direction, std::int32_t& x, std::int32_t& y) override;
};
