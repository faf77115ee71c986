/*
 * Fills a result table in one movie. Rows counted from 0 here become variable names counted from
 * 1, and the leader becomes one colour number for each of two rows.
 */
#include "ui/hud/HudTreeCandle.h"

#include "foundation/text/Text.h"
#include "ui/hud/HudMovies.h"
#include "ui/hud/HudTimeFormat.h"

namespace
{
constexpr std::int32_t kNoColour = 0;
constexpr std::int32_t kLeaderColour = 1;
constexpr std::int32_t kSecondColour = 2;

String RowName(const char* format, std::int32_t row)
{
    // Widening before adding 1 matches the "%lld" of the formats and keeps the largest row from
    // overflowing; row 0 gives "name1".
    return String::Format(format, static_cast<long long>(row) + 1);
}
} // namespace

HudTreeCandle::HudTreeCandle(bool trees)
{
    Init(HUD_MOVIE("HudBaeumeFaellen.swf"), false, true);
    SetInt("icon", trees ? 0 : 1);
}

void HudTreeCandle::SetPlayerEntry(std::int32_t row, const Text& name, float seconds, std::int32_t count,
                                   std::int32_t icon)
{
    SetWideString(RowName("name%lld", row), name);
    // A time of 0 or less still gives a text, "00:00.00".
    SetString(RowName("time%lld", row), HudTimeFormat::LapTime(seconds));
    SetWideString(RowName("trees%lld", row), Text(count));
    SetInt(RowName("playerIcon%lld", row), icon);
}

void HudTreeCandle::SetColors(std::int32_t leader)
{
    if (leader <= NO_LEADER)
    {
        SetInt("color1", kNoColour);
        SetInt("color2", kNoColour);
    }
    else if (leader == 0)
    {
        SetInt("color1", kLeaderColour);
        SetInt("color2", kSecondColour);
    }
    else
    {
        SetInt("color2", kLeaderColour);
        SetInt("color1", kSecondColour);
    }
    UiBase::Update();
}
