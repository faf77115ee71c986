#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/math/Vector2i.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The map of the where-is-it game: both players' pins, the target and whose turn it is. The movie
// answers "OnClick" when a pin is placed and "OnAnswerLockedIn" when it is locked in.
class HudWoLiegtWas : public UiBase
{
public:
    HudWoLiegtWas();

    void Reset() { CallMethod("reset"); }
    // Places the pin and lets the movie show it.
    void SetPin1(std::int32_t x, std::int32_t y);
    void SetPin2(std::int32_t x, std::int32_t y);
    // (0, 0) where unread.
    Vector2i GetPin1() const;
    Vector2i GetPin2() const;
    void SetPin1Visible(bool visible) { SetBool("isPin1Visible", visible); }
    void SetPin2Visible(bool visible) { SetBool("isPin2Visible", visible); }
    void SetTarget(std::int32_t x, std::int32_t y);
    void ShowTarget(bool visible);
    // player is the player's index (the movie counts from 1).
    void SetActivePlayer(std::int32_t player) { SetInt("activePlayer", player + 1); }

    Delegate<void> onAnswerLockedIn;
    Delegate<void> onClick;

protected:
    bool HandleCallback(const String& message) override;

private:
    Vector2i GetPoint(const char* xName, const char* yName) const;
};
