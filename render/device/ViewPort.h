#pragma once

#include <cstdint>

// A rectangle of the current target with a depth range, as the device's viewport takes it. The render
// queue keys its items by it.
class ViewPort
{
public:
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;

    ViewPort() = default;
    ViewPort(std::uint32_t x_, std::uint32_t y_, std::uint32_t width_, std::uint32_t height_, float minZ_ = 0.0f,
             float maxZ_ = 1.0f)
        : x(x_), y(y_), width(width_), height(height_), minZ(minZ_), maxZ(maxZ_)
    {
    }

    // Makes this the device's viewport.
    void Apply() const;
};
