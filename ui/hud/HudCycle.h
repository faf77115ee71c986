#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// A circular gauge: a marker and a sector, in whole degrees.
class HudCycle : public UiBase
{
public:
    HudCycle() { Init(HUD_MOVIE("HudCycle.swf"), true, true); }

    void SetMarkerDegree(std::int32_t degree) { SetInt("markerDegree", degree); }
    void SetSectorDegree(std::int32_t degree) { SetInt("sectorDegree", degree); }
    void SetSectorSizeDegree(std::int32_t degree) { SetInt("sectorSizeDegree", degree); }
};
