#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// The angle gauge: the current angle and two markers as fractions of the range, and the range's ends,
// which the movie takes in degrees (a fraction times 180).
//
//   HudAngle angle;
//   angle.SetMaxAngle(1.0f);   // "maxAngle" 180
class HudAngle : public UiBase
{
public:
    static constexpr float DEGREES = 180.0f;

    HudAngle() { Init(HUD_MOVIE("HudAngle.swf"), true, true); }

    void SetAngle(float angle) { SetFloat("angle", angle); }
    void SetMinAngle(float fraction) { SetFloat("minAngle", fraction * DEGREES); }
    void SetMaxAngle(float fraction) { SetFloat("maxAngle", fraction * DEGREES); }
    void SetMarker1Angle(float angle) { SetFloat("marker1Angle", angle); }
    void SetMarker2Angle(float angle) { SetFloat("marker2Angle", angle); }
};
