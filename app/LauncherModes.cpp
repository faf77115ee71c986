/*
 * Works on positions in the device's mode list, without changing it. Preselecting tries its rules
 * in turn through one search, while offering is a separate size filter, so a preselected mode need
 * not be an offered one.
 */
#include "app/LauncherModes.h"

namespace
{
constexpr std::uint32_t kMinimumWidth = 1024;
constexpr std::uint32_t kMinimumHeight = 768;

std::int32_t FindMode(const std::vector<RenderDevice::DisplayMode>& modes, std::int32_t width, std::int32_t height,
                      std::int32_t refreshRate)
{
    for (std::size_t index = 0; index < modes.size(); ++index)
    {
        const RenderDevice::DisplayMode& mode = modes[index];
        // Comparing in signed 64 bits keeps a wanted width of -1 from equalling 4294967295.
        if (static_cast<std::int64_t>(mode.width) == width && static_cast<std::int64_t>(mode.height) == height &&
            (refreshRate == 0 || static_cast<std::int64_t>(mode.refreshRate) == refreshRate))
            return static_cast<std::int32_t>(index);
    }
    return -1;
}
} // namespace

std::int32_t FindPreselectedMode(const std::vector<RenderDevice::DisplayMode>& modes, const StoredDisplayMode& stored,
                                 std::int32_t screenWidth, std::int32_t screenHeight)
{
    // The order is the priority. If 1920 x 1080 at 60 Hz is stored but listed only at 50 Hz, the
    // first rule fails and 1280 x 720 is tried before the screen's size.
    const StoredDisplayMode rules[] = {
        stored,
        {1280, 720, 0},
        {1024, 768, 0},
        {screenWidth, screenHeight, 0},
    };
    for (const StoredDisplayMode& rule : rules)
    {
        const std::int32_t found = FindMode(modes, rule.width, rule.height, rule.refreshRate);
        if (found >= 0)
            return found;
    }
    return -1;
}

std::vector<std::int32_t> SelectOfferedModes(const std::vector<RenderDevice::DisplayMode>& modes)
{
    bool anyLarge = false;
    for (const RenderDevice::DisplayMode& mode : modes)
        anyLarge = anyLarge || (mode.width >= kMinimumWidth && mode.height >= kMinimumHeight);
    std::vector<std::int32_t> offered;
    // Both sides must reach the minimum: 1280 x 720 is left out beside 1024 x 768, but offered
    // when no mode is large enough.
    for (std::size_t index = 0; index < modes.size(); ++index)
        if (!anyLarge || (modes[index].width >= kMinimumWidth && modes[index].height >= kMinimumHeight))
            offered.push_back(static_cast<std::int32_t>(index));
    return offered;
}
