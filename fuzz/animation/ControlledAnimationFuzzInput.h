#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The input of the controlled-animation fuzz target: eight bytes of play settings, then a model file. The
// settings are decoded into bounded values (clocks within +-128 seconds, rates within +-4), so that every
// input plays the file's animations somewhere sensible.
//
//   const ControlledAnimationSettings settings = DecodeControlledAnimationSettings(data);
namespace controlled_animation_fuzzing
{
inline constexpr std::size_t SettingsSize = 8;

namespace SettingsFlag
{
constexpr std::uint8_t Mirror = 1 << 0;
constexpr std::uint8_t BoneMask = 1 << 1;
constexpr std::uint8_t TrackMask = 1 << 2;
constexpr std::uint8_t ScaleErrors = 1 << 3;
constexpr std::uint8_t RootModeShift = 4; // two bits
constexpr std::uint8_t Endless = 1 << 6;
constexpr std::uint8_t Backwards = 1 << 7;
} // namespace SettingsFlag

struct ControlledAnimationSettings
{
    std::uint8_t flags;
    float weight;
    float firstClock;
    float secondClock;
    float allowedError;
    float rate;
};

inline float ClockFrom(const std::uint8_t* bytes)
{
    return static_cast<float>(static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8))) / 256.0f;
}

inline ControlledAnimationSettings DecodeControlledAnimationSettings(const std::uint8_t* data)
{
    ControlledAnimationSettings settings{};
    settings.flags = data[0];
    settings.weight = static_cast<float>(data[1]) / 128.0f;
    settings.firstClock = ClockFrom(data + 2);
    settings.secondClock = ClockFrom(data + 4);
    settings.allowedError = static_cast<float>(data[6]) / 64.0f;
    settings.rate = static_cast<float>(static_cast<std::int8_t>(data[7])) / 32.0f;
    return settings;
}

// The settings bytes of a seed: the flags, then weight 1, clocks 0.5 and 1.75, allowed error 0.25, rate 1.
inline std::vector<std::uint8_t> SettingsBytes(std::uint8_t flags)
{
    return {flags, 128, 128, 0, 0xC0, 1, 16, 32};
}
} // namespace controlled_animation_fuzzing
