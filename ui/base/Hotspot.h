#pragma once

#include <cstdint>

// A point at which a movie can be operated by keyboard or gamepad, in the 1280 x 720 reference layout.
// Movies register theirs in order; the index in that order is the hotspot's number.
struct Hotspot
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool enabled = false;

    bool operator==(const Hotspot&) const = default;
};

// The directions of hotspot navigation.
enum HotspotDirection : std::int32_t
{
    HOTSPOT_UP = 0,
    HOTSPOT_DOWN = 1,
    HOTSPOT_LEFT = 2,
    HOTSPOT_RIGHT = 3,
};
