#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// A power or progress bar in one of the movie's skins, with two markers, a region and an arrow. The
// widget keeps the share last set, which games read back as the bar's value: the slingshot's pull
// strength is what its bar shows, and it drains from there.
class HudPercent : public UiBase
{
public:
    explicit HudPercent(std::int32_t skin);

    void SetSkin(std::int32_t skin) { SetInt("skin", skin); }
    // 0 to 1.
    void SetPercent(float share);
    float GetPercent() const { return m_percent; }
    void SetFirstMarkerVisible(bool visible) { SetBool("firstMarkerVisible", visible); }
    void SetFirstMarker(float share) { SetFloat("firstMarker", share); }
    void SetSecondMarkerVisible(bool visible) { SetBool("secondMarkerVisible", visible); }
    void SetSecondMarker(float share) { SetFloat("secondMarker", share); }
    void SetRegionVisible(bool visible) { SetBool("regionVisible", visible); }
    void SetArrowVisible(bool visible) { SetBool("isArrowVisible", visible); }

private:
    float m_percent = 0.0f;
};
