/*
 * Shows the camera hint movie and translates a 1-based platform number into the name the movie
 * expects.
 */
#include "ui/hud/HudCameraSwitch.h"

#include "ui/hud/HudMovies.h"

#include <array>

namespace
{
constexpr std::array<const char16_t*, 4> kPlatforms = {u"pc", u"ps3", u"wii", u"ps3move"};
constexpr std::int32_t kFirstPlatform = 1;
} // namespace

HudCameraSwitch::HudCameraSwitch()
{
    Init(HUD_MOVIE("HudCameraSwitch.swf"), true, true);
}

void HudCameraSwitch::SetPlatform(std::int32_t platform)
{
    // Widened to 64 bits so that subtracting from the smallest int32 cannot overflow; 3 gives
    // index 2, "wii".
    const std::int64_t index = std::int64_t{platform} - kFirstPlatform;
    if (index >= 0 && index < static_cast<std::int64_t>(kPlatforms.size()))
        SetWideChars("platform", kPlatforms[static_cast<std::size_t>(index)]);
}
