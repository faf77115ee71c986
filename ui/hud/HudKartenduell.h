#pragma once

#include "foundation/core/Delegate.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The card duel's hands: which of each player's eleven cards are left and whose hand shows. The movie
// answers "selectedCard:1" ... "selectedCard:11"; the selection moves geometrically.
class HudKartenduell : public UiBase
{
public:
    static constexpr std::int32_t CARD_COUNT = 11;

    HudKartenduell();

    // The movie has no way back: the cards stay hidden.
    void SetCardsHidden() { SetBool("isHidden", true); }
    void SetPlayer1Visible(bool visible) { SetBool("isPlayer1Visible", visible); }
    void SetPlayer2Visible(bool visible) { SetBool("isPlayer2Visible", visible); }
    void SetPlayer1Card(std::uint32_t card, bool present) { SetBoolElement("cardsPlayer1", card, present); }
    void SetPlayer2Card(std::uint32_t card, bool present) { SetBoolElement("cardsPlayer2", card, present); }

    std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const override;

    // The card chosen, 0 ... 10.
    Delegate<void, std::int32_t> onCardSelected;

protected:
    bool HandleCallback(const String& message) override;
};
