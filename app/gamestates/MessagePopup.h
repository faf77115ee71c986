#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/Text.h"

#include <cstdint>

using PopupButtonCallback = Delegate<void>;

// The message box the application gives the game-state stack for controller messages and the menus'
// questions: a headline, a text and up to two buttons with callbacks. The user interface implements it.
class MessagePopup
{
public:
    virtual ~MessagePopup() = default;

    // Tells the box that it shows a missing-controller message.
    virtual void SetMissingController(bool missing) = 0;
    // Fills the box (left hidden): the headline, the text and count buttons (0, 1 or 2) with their
    // labels; labels beyond the count are empty.
    virtual void Setup(const Text& headline, const Text& text, std::int32_t count, const Text& firstText,
                       const Text& secondText) = 0;
    virtual void SetButtonCallbacks(const PopupButtonCallback& first, const PopupButtonCallback& second) = 0;
    // Button 0 or 1.
    virtual void SetHotspotEnabled(std::int32_t button, bool enabled) = 0;
    // Makes the box's button hotspots the ones that menu navigation moves between.
    virtual void MakeHotspotsCurrent() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
};
