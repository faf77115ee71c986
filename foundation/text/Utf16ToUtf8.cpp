/*
 * Measuring and writing both walk the text through the same decoder and the same length rule, so
 * the measured size matches the bytes written.
 */
#include "foundation/text/Utf16ToUtf8.h"

namespace
{
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes the code point at the cursor and moves the cursor past it.
char32_t NextCodePoint(const char16_t*& cursor)
{
    const char16_t unit = *cursor++;
    // The unit after a high surrogate is at worst the terminator, which is no low surrogate, so
    // the cursor never passes the end.
    if (IsHighSurrogate(unit) && IsLowSurrogate(*cursor))
    {
        const char16_t low = *cursor++;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
        return kReplacementCharacter;
    return unit;
}

std::size_t EncodedLength(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

char* Encode(char32_t codePoint, char* out)
{
    const std::size_t length = EncodedLength(codePoint);
    static constexpr unsigned char kLeadMarks[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    // Filled from the last byte back, six bits at a time, leaving the top bits for the lead byte:
    // 0x20AC gives AC, 82, then E2.
    for (std::size_t i = length - 1; i > 0; --i)
    {
        out[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    out[0] = static_cast<char>(kLeadMarks[length] | codePoint);
    return out + length;
}
} // namespace

std::size_t Utf8LengthOfUtf16(const char16_t* text)
{
    std::size_t length = 0;
    while (*text != u'\0')
        length += EncodedLength(NextCodePoint(text));
    return length;
}

void ConvertUtf16ToUtf8(const char16_t* text, char* buffer)
{
    while (*text != u'\0')
        buffer = Encode(NextCodePoint(text), buffer);
    *buffer = '\0';
}
