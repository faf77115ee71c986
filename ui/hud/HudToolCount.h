#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// How many of a tool (discs, arrows, stones) are left.
class HudToolCount : public UiBase
{
public:
    HudToolCount() { Init(HUD_MOVIE("HudToolCount.swf"), true, true); }

    void SetToolType(std::int32_t type) { SetInt("toolType", type); }
    void SetMaxToolCount(std::int32_t count) { SetInt("maxToolCount", count); }
    void SetToolCount(std::int32_t count) { SetInt("toolCount", count); }
};
