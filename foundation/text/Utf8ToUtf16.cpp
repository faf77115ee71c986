#include "foundation/text/Utf8ToUtf16.h"

#include <cstdint>

namespace
{
constexpr char32_t kUtf8ToUtf16ReplacementCharacter = 0xFFFD;

struct SequenceRule
{
    std::size_t length;  // bytes of the whole sequence; 0 for a byte that cannot start one
    std::uint8_t secondLow;  // the range of the second byte, which rules out overlong forms,
    std::uint8_t secondHigh; // surrogates and values above U+10FFFF
};

SequenceRule RuleFor(std::uint8_t lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes the code point at the cursor and moves the cursor past it; an ill-formed part gives U+FFFD
// and the cursor moves past that part only.
char32_t NextCodePoint(const char*& cursor)
{
    const auto lead = static_cast<std::uint8_t>(*cursor++);
    const SequenceRule rule = RuleFor(lead);
    if (rule.length == 1)
        return lead;
    if (rule.length == 0)
        return kUtf8ToUtf16ReplacementCharacter;

    static constexpr std::uint8_t kLeadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t codePoint = lead & kLeadMasks[rule.length];
    for (std::size_t i = 1; i < rule.length; ++i)
    {
        const auto next = static_cast<std::uint8_t>(*cursor);
        const bool valid = i == 1 ? next >= rule.secondLow && next <= rule.secondHigh : (next & 0xC0) == 0x80;
        if (!valid) // the terminator included: it is never a continuation byte
            return kUtf8ToUtf16ReplacementCharacter;
        codePoint = (codePoint << 6) | (next & 0x3F);
        ++cursor;
    }
    return codePoint;
}

std::size_t Utf8ToUtf16EncodedLength(char32_t codePoint)
{
    return codePoint < 0x10000 ? 1 : 2;
}

char16_t* Encode(char32_t codePoint, char16_t* out)
{
    if (codePoint < 0x10000)
    {
        *out++ = static_cast<char16_t>(codePoint);
        return out;
    }
    codePoint -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    return out;
}
} // namespace

std::size_t Utf16LengthOfUtf8(const char* text)
{
    std::size_t length = 0;
    while (*text != '\0')
        length += Utf8ToUtf16EncodedLength(NextCodePoint(text));
    return length;
}

void ConvertUtf8ToUtf16(const char* text, char16_t* buffer)
{
    while (*text != '\0')
        buffer = Encode(NextCodePoint(text), buffer);
    *buffer = u'\0';
}

std::size_t WellFormedUtf8Length(const char* text)
{
    if (*text == '\0')
        return 0;
    const char* cursor = text;
    const char32_t codePoint = NextCodePoint(cursor);
    // U+FFFD written out is three well-formed bytes; an ill-formed part gives the same code point.
    const bool written = codePoint == kUtf8ToUtf16ReplacementCharacter && cursor - text == 3 &&
                         static_cast<std::uint8_t>(text[0]) == 0xEF;
    return codePoint != kUtf8ToUtf16ReplacementCharacter || written ? static_cast<std::size_t>(cursor - text) : 0;
}
