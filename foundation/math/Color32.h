#pragma once

#include <cstdint>

class Vector4;

// A colour packed into one word as 0xRRGGBBAA: red in bits 31 to 24, green 23 to 16, blue 15 to 8,
// alpha 7 to 0.
class Color32
{
public:
    // Opaque colours that menus, debug text and the editor's shapes draw with.
    static const Color32 White;
    static const Color32 Black;
    static const Color32 Red;
    static const Color32 Green;
    static const Color32 Blue;

    // Opaque black.
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : m_packed(Pack(red, green, blue, alpha))
    {
    }
    explicit constexpr Color32(std::uint32_t packed) : m_packed(packed) {}
    // Channels from x, y, z, w as fractions of 1 (see Set).
    explicit Color32(const Vector4& channels);

    constexpr std::uint32_t GetPacked() const { return m_packed; }
    constexpr void SetPacked(std::uint32_t packed) { m_packed = packed; }

    // Each returns the packed word.
    constexpr std::uint32_t Set(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
    {
        return m_packed = Pack(red, green, blue, alpha);
    }
    // Each channel is multiplied by 255 in float and truncated towards zero; values outside 0 to 255
    // (channels outside 0 to 1, or NaN) are clamped so that they cannot spill into other channels.
    std::uint32_t Set(const Vector4& channels);

    constexpr std::uint8_t GetRed() const { return static_cast<std::uint8_t>(m_packed >> 24); }
    constexpr std::uint8_t GetGreen() const { return static_cast<std::uint8_t>(m_packed >> 16); }
    constexpr std::uint8_t GetBlue() const { return static_cast<std::uint8_t>(m_packed >> 8); }
    constexpr std::uint8_t GetAlpha() const { return static_cast<std::uint8_t>(m_packed); }

    // Each replaces its channel with the low 8 bits of value and keeps the other three.
    constexpr void SetRed(std::uint32_t value) { SetChannel(24, value); }
    constexpr void SetGreen(std::uint32_t value) { SetChannel(16, value); }
    constexpr void SetBlue(std::uint32_t value) { SetChannel(8, value); }
    constexpr void SetAlpha(std::uint32_t value) { SetChannel(0, value); }

    friend constexpr bool operator==(const Color32& a, const Color32& b) = default;

private:
    static constexpr std::uint32_t Pack(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
    {
        return (red << 24) | (green << 16) | (blue << 8) | alpha;
    }

    constexpr void SetChannel(int shift, std::uint32_t value)
    {
        m_packed = (m_packed & ~(0xFFu << shift)) | ((value & 0xFFu) << shift);
    }

    std::uint32_t m_packed = 0x000000FF;
};

static_assert(sizeof(Color32) == 4);

inline constexpr Color32 Color32::White{255, 255, 255, 255};
inline constexpr Color32 Color32::Black{0, 0, 0, 255};
inline constexpr Color32 Color32::Red{255, 0, 0, 255};
inline constexpr Color32 Color32::Green{0, 255, 0, 255};
inline constexpr Color32 Color32::Blue{0, 0, 255, 255};
