// Feeds arbitrary callback strings (the input's lines) to a UiBase element, as its movie would send
// them, and moves over the hotspots they build after each one: registering, enabling and disabling
// hotspots by numbers from the movie must never reach outside the list, and both searches must end
// with a hotspot of the list, or the start index, or -1 for an empty list.
#include "foundation/text/String.h"
#include "ui/base/HotspotSearch.h"
#include "ui/base/UiBase.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
constexpr std::size_t kMaximumInput = 4096;
// Start indices the navigation is tried from, beside every hotspot's own.
constexpr std::int32_t kForeignIndices[] = {-1, -2, 1000, INT32_MAX, INT32_MIN};
constexpr std::int32_t kDirections[] = {HOTSPOT_UP, HOTSPOT_DOWN, HOTSPOT_LEFT, HOTSPOT_RIGHT, 4, -1};

// The element as the movies' own screens use it: the base's handling with nothing of its own.
class Element final : public UiBase
{
};

bool Acceptable(std::int32_t result, std::int32_t start, std::int32_t count)
{
    if (count == 0)
        return result == HotspotSearch::NONE;
    return result == start || (result >= 0 && result < count);
}

void Navigate(const Element& element, std::int32_t start)
{
    const std::int32_t count = element.GetHotspotCount();
    for (const std::int32_t direction : kDirections)
    {
        if (!Acceptable(element.NextHotspot(start, direction), start, count) ||
            !Acceptable(element.HotspotInDirection(start, direction), start, count))
            __builtin_trap();
    }
    const Hotspot hotspot = element.GetHotspot(start);
    static_cast<void>(hotspot);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput)
        return 0;
    Element element;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty())
    {
        const std::size_t end = std::min(input.find('\n'), input.size());
        element.OnFlashCallback(String(std::string(input.substr(0, end)).c_str()));
        input.remove_prefix(std::min(end + 1, input.size()));
        for (const std::int32_t index : kForeignIndices)
            Navigate(element, index);
    }
    for (std::int32_t index = 0; index < element.GetHotspotCount(); ++index)
        Navigate(element, index);
    return 0;
}
