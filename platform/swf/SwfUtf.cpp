/*
 * Converts texts between UTF-8 and UTF-16 one code point at a time, and works out how much of a
 * text a buffer can take. ToUtf16 lets DecodeUtf8 read a code point and advance the position, then
 * AppendUtf16 writes it; ToUtf8 joins surrogate pairs itself and hands the result to AppendUtf8.
 * The append helpers check nothing: they rely on the reading side having already replaced lone
 * surrogates and values out of range.
 */
#include "platform/swf/SwfUtf.h"

#include <cstdint>

namespace
{
constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(SwfString& text, char32_t point)
{
    // The first byte carries the length mark and the top bits, each later byte six more bits.
    // U+20AC takes the three-byte form: 0xE2, 0x82, 0xAC.
    if (point < 0x80)
        text.push_back(static_cast<char>(point));
    else if (point < 0x800)
    {
        text.push_back(static_cast<char>(0xC0 | (point >> 6)));
        text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
    else if (point < 0x10000)
    {
        text.push_back(static_cast<char>(0xE0 | (point >> 12)));
        text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
    else
    {
        text.push_back(static_cast<char>(0xF0 | (point >> 18)));
        text.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

void AppendUtf16(SwfU16String& text, char32_t point)
{
    if (point < 0x10000)
    {
        text.push_back(static_cast<char16_t>(point));
        return;
    }
    // U+1F600 leaves 0xF600 here: the top ten bits (0x3D) give 0xD83D, the low ten (0x200) give
    // 0xDE00.
    point -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

// The code point of the well-formed sequence at the position, moving past it; REPLACEMENT past one
// byte for anything else.
char32_t DecodeUtf8(std::string_view text, std::size_t& position)
{
    const auto lead = static_cast<unsigned char>(text[position++]);
    std::size_t extra = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, point = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, point = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, point = lead & 0x07, minimum = 0x10000;
    else
        return REPLACEMENT;
    // The position is already past the lead byte, so the subtraction cannot wrap, and a failure
    // here or below leaves the following bytes to be decoded on their own.
    if (text.size() - position < extra)
        return REPLACEMENT;
    for (std::size_t index = 0; index < extra; ++index)
    {
        const auto byte = static_cast<unsigned char>(text[position + index]);
        if (!IsContinuation(byte))
            return REPLACEMENT;
        point = (point << 6) | (byte & 0x3F);
    }
    // The minimum catches overlong forms: 0xC0 0x80 decodes to 0, below 0x80, so it ends as two
    // replacements, one per byte.
    if (point < minimum || point > LAST_CODE_POINT || IsHighSurrogate(point) || IsLowSurrogate(point))
        return REPLACEMENT;
    position += extra;
    return point;
}
} // namespace

SwfString SwfUtf::ToUtf8(std::u16string_view text)
{
    SwfString result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index)
    {
        char32_t point = text[index];
        // The increment inside the sum consumes the low surrogate, so the loop does not meet it
        // again as an unpaired one.
        if (IsHighSurrogate(point) && index + 1 < text.size() && IsLowSurrogate(text[index + 1]))
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++index] - 0xDC00);
        else if (IsHighSurrogate(point) || IsLowSurrogate(point))
            point = REPLACEMENT;
        AppendUtf8(result, point);
    }
    return result;
}

SwfU16String SwfUtf::ToUtf16(std::string_view text)
{
    SwfU16String result;
    // Enough for the whole result, since no sequence yields more UTF-16 units than it has bytes.
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size())
        AppendUtf16(result, DecodeUtf8(text, position));
    return result;
}

std::size_t SwfUtf::FittingUnits(std::string_view text, std::size_t capacity)
{
    if (capacity == 0)
        return 0;
    if (text.size() < capacity)
        return text.size();
    // One unit is kept for the terminator. The loop looks at the first byte left out: while that
    // is a continuation byte, the cut lies inside a sequence. For the bytes 61 E2 82 AC and
    // capacity 4, count goes from 3 to 1.
    std::size_t count = capacity - 1;
    while (count > 0 && IsContinuation(static_cast<unsigned char>(text[count])))
        --count;
    return count;
}

std::size_t SwfUtf::FittingUnits(std::u16string_view text, std::size_t capacity)
{
    if (capacity == 0)
        return 0;
    if (text.size() < capacity)
        return text.size();
    std::size_t count = capacity - 1;
    if (count > 0 && IsHighSurrogate(text[count - 1]) && IsLowSurrogate(text[count]))
        --count;
    return count;
}
