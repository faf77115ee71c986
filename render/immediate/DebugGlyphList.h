#pragma once

#include <array>
#include <cstdint>

struct DebugGlyph
{
    unsigned char code;
    float x;
    float y;
};

// The glyphs of one debug text, at most CAPACITY of them: a glyph past the last entry is refused.
class DebugGlyphList
{
public:
    static constexpr std::int32_t CAPACITY = 1024;

    // False, with the list unchanged, when it is full.
    bool Add(unsigned char code, float x, float y);
    void Clear() { m_count = 0; }

    std::int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    const DebugGlyph& operator[](std::int32_t index) const { return m_glyphs[static_cast<std::size_t>(index)]; }

private:
    std::array<DebugGlyph, CAPACITY> m_glyphs{};
    std::int32_t m_count = 0;
};
