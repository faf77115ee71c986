/*
 * Writes two score rows into the movie's string arrays one element at a time, blanking both on
 * construction so that an unplayed throw reads differently from a miss.
 */
#include "ui/hud/HudAutoreifen.h"

#include "ui/hud/HudMovies.h"

namespace
{
const char* HitText(bool hit)
{
    return hit ? "1" : "0";
}
} // namespace

HudAutoreifen::HudAutoreifen()
{
    Init(HUD_MOVIE("HudAutoreifen.swf"), true, true);
    ClearValues();
}

void HudAutoreifen::SetFirstValue(std::uint32_t throwIndex, bool hit)
{
    SetStringElement("firstValues", throwIndex, HitText(hit));
}

void HudAutoreifen::SetSecondValue(std::uint32_t throwIndex, bool hit)
{
    SetStringElement("secondValues", throwIndex, HitText(hit));
}

void HudAutoreifen::ClearValues()
{
    // Indices 0 to 4 are blanked; the setters pass throwIndex on without a range check.
    for (std::uint32_t index = 0; index < VALUE_COUNT; ++index)
    {
        SetStringElement("firstValues", index, String());
        SetStringElement("secondValues", index, String());
    }
}
