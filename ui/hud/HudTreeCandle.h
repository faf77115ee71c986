#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// The result table of the tree-felling and candle-lighting games: per row (player) a name, a lap time
// ("00:ss.hh"), a count and an icon, and the colours that mark the leader. Created hidden; the icon
// shows trees for the tree game and candles otherwise.
class HudTreeCandle : public UiBase
{
public:
    static constexpr std::int32_t NO_LEADER = -1;

    explicit HudTreeCandle(bool trees);

    // row is the row's index (the movie counts from 1).
    void SetPlayerEntry(std::int32_t row, const Text& name, float seconds, std::int32_t count, std::int32_t icon);
    // The leading row: NO_LEADER (or below), 0 or 1 (or above); reaches the movie in the same frame.
    void SetColors(std::int32_t leader);
};
