/*
 * Connects the licence-plate answers to their movie, whose variables carry the player's number
 * inside their names. The per-player setters and the getter build such a name first and then use
 * the answer as the element index.
 */
#include "ui/hud/HudLicenseAnswers.h"

#include "ui/hud/HudMovies.h"

namespace
{
// "<word><player + 1><suffix>".
String PlayerName(const char* word, std::int32_t player, const char* suffix)
{
    // The movie counts players from 1, so "player", 1 and "Answer" give "player2Answer". Widening
    // before the addition keeps the largest 32-bit index from overflowing and matches %lld.
    return String::Format("%s%lld%s", word, static_cast<long long>(player) + 1, suffix);
}
} // namespace

HudLicenseAnswers::HudLicenseAnswers()
{
    Init(HUD_MOVIE("HudLicenseAnswers.swf"), true, true);
    SetHasImage(true);
}

void HudLicenseAnswers::SetPlayerNumber(std::int32_t player, std::int32_t number)
{
    SetInt(PlayerName("player", player, "Number"), number);
}

void HudLicenseAnswers::SetPlayerClicked(std::int32_t player, std::uint32_t answer, bool clicked)
{
    SetBoolElement(PlayerName("hasPlayer", player, "Clicked"), answer, clicked);
}

void HudLicenseAnswers::SetPlayerAnswer(std::int32_t player, std::uint32_t answer, bool chosen)
{
    SetBoolElement(PlayerName("player", player, "Answer"), answer, chosen);
}

void HudLicenseAnswers::SetPlayerAnswerVisible(std::int32_t player, std::uint32_t answer, bool visible)
{
    SetBoolElement(PlayerName("player", player, "AnswerVisible"), answer, visible);
}

bool HudLicenseAnswers::GetPlayerAnswer(std::int32_t player, std::uint32_t answer) const
{
    bool chosen = false;
    GetBoolElement(PlayerName("player", player, "Answer"), answer, chosen);
    return chosen;
}
