#include "foundation/text/FormatString.h"

#include "foundation/text/EngineConversions.h"
#include "foundation/text/Utf16ToUtf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
enum FormatFlag : std::int32_t
{
    kFlagPlus = 0x1,
    kFlagSpace = 0x2,
    kFlagLeft = 0x4,
    kFlagZeroPad = 0x8,
    kFlagSigned = 0x40,
    kFlagAlternate = 0x80,
    kFlagNegative = 0x100,
};

enum class ParserState
{
    Literal,
    Begin,
    Flags,
    Width,
    Dot,
    Precision,
    Length,
    Conversion,
};

// 'l' and 'I' take the caller's long, size_t or ptrdiff_t at its own width. On 64-bit Linux these types
// are 64 bits (LP64), and the compiler's printf checking has callers pass a long for %ld and %lu: reading
// 32 bits of such an argument would cut its value. The fixed widths I32, I64, h and ll stay as named.
enum class LengthClass
{
    Short,        // h
    Long,         // l: long
    LongLong,     // ll
    PointerSized, // I: size_t or ptrdiff_t
    Int32,        // I32
    Int64,        // I64
    None,
};

constexpr std::int32_t kConversionBufferSize = 512;
constexpr std::int32_t kMaxIntegerPrecision = 512;
// Widths and precisions stop growing here, so that reading them cannot overflow.
constexpr std::int32_t kMaxFieldNumber = 100000000;
// A floating-point text is cut to the conversion buffer; wider fields could not show more of it.
constexpr std::int32_t kMaxFloatField = kConversionBufferSize - 1;
// The precision of a floating-point directive that names none.
constexpr int kDefaultFloatPrecision = 6;
// "0x" followed by two digits per byte of a pointer, whatever width the format names. Pointers are 64
// bits wide on this platform, so "%p" takes the whole pointer and is eighteen characters wide, not ten:
// eight digits would cut an address in the call stacks and logs to its low half.
constexpr std::int32_t kPointerWidth = 2 + 2 * static_cast<std::int32_t>(sizeof(void*));

// Room for a sign or radix prefix; at most two characters are used.
constexpr std::size_t kPrefixSize = 16;

constexpr char kNullText[] = "(null)";

// Everything one call works on; each call keeps its own on the stack. The total is counted in 64 bits
// and cut to the 32-bit result at the end, since the padded widths of a few conversions (each up to
// kMaxFieldNumber) would overflow a 32-bit count.
struct FormatState
{
    FormatState(char* buffer, std::int32_t size, const char* formatText, bool extendedConversions)
        : outputBuffer(buffer), outputSize(size), format(formatText), extended(extendedConversions),
          output(buffer), remaining(size > 0 ? size - 1 : 0)
    {
    }

    ParserState state = ParserState::Literal;
    va_list arguments;
    char* outputBuffer;
    std::int32_t outputSize;
    const char* format;
    bool extended;

    // The conversion directive being read, and the current conversion's text.
    char conversion = '\0';
    std::int32_t radix = 10;
    std::uint16_t letterBase = 'a' - 10;
    std::int32_t flags = 0;
    std::int32_t starWidth = -1;
    std::int32_t width = 0;
    std::int32_t starPrecision = -1;
    std::int32_t precision = -1;
    char conversionBuffer[kConversionBufferSize];
    std::int32_t textLength = 0;
    char prefix[kPrefixSize] = {};
    std::int32_t prefixLength = 0;
    const char* text = nullptr;
    char* temporary = nullptr;

    char* output;
    std::int32_t remaining;
    std::int64_t total = 0;
    const char* specificationStart = nullptr;
    const char* specificationEnd = nullptr;
    LengthClass lengthClass = LengthClass::None;
    std::int32_t lengthSkip = 0;
};

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

void AddDigit(std::int32_t& field, char digit)
{
    if (field >= 0 && field < kMaxFieldNumber)
        field = field * 10 + (digit - '0');
}

void WriteRepeated(FormatState& s, char ch, std::int64_t count)
{
    if (count <= 0)
        return;
    const auto written = static_cast<std::int32_t>(std::min<std::int64_t>(count, s.remaining));
    std::memset(s.output, ch, static_cast<std::size_t>(written));
    s.output += written;
    s.remaining -= written;
    s.total += count;
}

void WriteText(FormatState& s, const char* text, std::int32_t length)
{
    const std::int32_t written = std::min(length, s.remaining);
    std::memcpy(s.output, text, static_cast<std::size_t>(written));
    s.output += written;
    s.remaining -= written;
    s.total += length;
}

// Reads a length modifier at ch (the characters after it are at the format cursor). Returns the state
// that follows: Length when ch began a modifier, Conversion when ch is the conversion character.
ParserState ReadLengthModifier(FormatState& s, char ch)
{
    const char* next = s.format;
    switch (ch)
    {
    case 'h':
        s.lengthClass = LengthClass::Short;
        return ParserState::Length;
    case 'l':
        if (next[0] == 'l')
        {
            s.lengthClass = LengthClass::LongLong;
            s.lengthSkip = 1;
        }
        else
        {
            s.lengthClass = LengthClass::Long;
        }
        return ParserState::Length;
    case 'I':
        if (next[0] == '3' && next[1] == '2')
        {
            s.lengthClass = LengthClass::Int32;
            s.lengthSkip = 2;
            return ParserState::Length;
        }
        if (next[0] == '6' && next[1] == '4')
        {
            s.lengthClass = LengthClass::Int64;
            s.lengthSkip = 2;
            return ParserState::Length;
        }
        if (next[0] != '\0' && std::strchr("EGXcdefgiopsux", next[0]) != nullptr)
        {
            s.lengthClass = LengthClass::PointerSized;
            return ParserState::Length;
        }
        return ParserState::Conversion;
    default:
        return ParserState::Conversion;
    }
}

bool IsFlagCharacter(char ch)
{
    return ch == ' ' || ch == '#' || ch == '+' || ch == '-' || ch == '0';
}

void Dispatch(FormatState& s, char ch)
{
    switch (s.state)
    {
    case ParserState::Literal:
        if (ch == '%')
        {
            if (*s.format == '%')
                ++s.format; // "%%" prints one '%'
            else
                s.state = ParserState::Begin;
        }
        break;
    case ParserState::Flags:
        if (IsFlagCharacter(ch))
            break;
        if ((ch >= '1' && ch <= '9') || ch == '*')
            s.state = ParserState::Width;
        else if (ch == '.')
            s.state = ParserState::Dot;
        else
            s.state = ReadLengthModifier(s, ch);
        break;
    case ParserState::Width:
        if (ch == '.')
            s.state = ParserState::Dot;
        else if (!IsDigit(ch))
            s.state = ReadLengthModifier(s, ch);
        break;
    case ParserState::Dot:
        if (IsDigit(ch) || ch == '*')
            s.state = ParserState::Precision;
        else
            // A length modifier may follow a bare dot ("%.ld": precision 0). Taking it for the conversion
            // would leave the argument unread and hand it to the next conversion of the format.
            s.state = ReadLengthModifier(s, ch);
        break;
    case ParserState::Precision:
        if (!IsDigit(ch))
            s.state = ReadLengthModifier(s, ch);
        break;
    case ParserState::Length:
        s.state = ParserState::Conversion;
        break;
    case ParserState::Begin:
    case ParserState::Conversion:
        break;
    }
}

void BeginDirective(FormatState& s)
{
    s.flags = 0;
    s.radix = 10;
    s.letterBase = 'a' - 10;
    s.width = 0;
    s.precision = -1;
    s.starWidth = -1;
    s.starPrecision = -1;
    s.lengthClass = LengthClass::None;
    s.prefixLength = 0;
    s.specificationStart = s.format - 1;
}

void SetFlag(FormatState& s, char ch)
{
    switch (ch)
    {
    case ' ': s.flags |= kFlagSpace; break;
    case '#': s.flags |= kFlagAlternate; break;
    case '+': s.flags |= kFlagPlus; break;
    case '-': s.flags |= kFlagLeft; break;
    case '0': s.flags |= kFlagZeroPad; break;
    default: break;
    }
}

std::int64_t TakeSigned(FormatState& s)
{
    switch (s.lengthClass)
    {
    case LengthClass::Short: return static_cast<std::int16_t>(va_arg(s.arguments, int));
    case LengthClass::Long: return va_arg(s.arguments, long);
    case LengthClass::LongLong:
    case LengthClass::Int64: return va_arg(s.arguments, long long);
    case LengthClass::PointerSized: return va_arg(s.arguments, std::ptrdiff_t);
    case LengthClass::Int32:
    case LengthClass::None: break;
    }
    return va_arg(s.arguments, int);
}

std::uint64_t TakeUnsigned(FormatState& s)
{
    switch (s.lengthClass)
    {
    case LengthClass::Short: return static_cast<std::uint16_t>(va_arg(s.arguments, unsigned));
    case LengthClass::Long: return va_arg(s.arguments, unsigned long);
    case LengthClass::LongLong:
    case LengthClass::Int64: return va_arg(s.arguments, unsigned long long);
    case LengthClass::PointerSized: return va_arg(s.arguments, std::size_t);
    case LengthClass::Int32:
    case LengthClass::None: break;
    }
    return va_arg(s.arguments, unsigned);
}

void SetPrefix(FormatState& s, const char* prefix)
{
    s.prefixLength = static_cast<std::int32_t>(std::strlen(prefix));
    std::memcpy(s.prefix, prefix, static_cast<std::size_t>(s.prefixLength));
}

// Digits right to left, ending at the end of the buffer: at least precision digits, none for the value 0
// with precision 0. Returns the first digit. The radix is a constant so that division is cheap.
template <std::uint64_t Radix>
char* WriteDigits(char* end, std::uint64_t value, std::int32_t precision, std::uint16_t letterBase)
{
    char* cursor = end;
    while (precision > 0 || value != 0)
    {
        --precision;
        const auto digit = static_cast<char>(value % Radix);
        value /= Radix;
        *--cursor = static_cast<char>(digit < 10 ? '0' + digit : letterBase + digit);
    }
    return cursor;
}

void WriteDigits(FormatState& s, std::uint64_t value)
{
    const std::int32_t precision = s.precision < 0 ? 1 : std::min(s.precision, kMaxIntegerPrecision);
    char* const end = s.conversionBuffer + kConversionBufferSize;
    char* first = nullptr;
    switch (s.radix)
    {
    case 8: first = WriteDigits<8>(end, value, precision, s.letterBase); break;
    case 16: first = WriteDigits<16>(end, value, precision, s.letterBase); break;
    default: first = WriteDigits<10>(end, value, precision, s.letterBase); break;
    }
    s.text = first;
    s.textLength = static_cast<std::int32_t>(end - first);
}

void ConvertInteger(FormatState& s)
{
    const char ch = s.conversion;
    std::uint64_t value = 0;
    switch (ch)
    {
    case 'd':
    case 'i': {
        s.flags |= kFlagSigned;
        const std::int64_t signedValue = TakeSigned(s);
        if (signedValue < 0)
            s.flags |= kFlagNegative;
        value = signedValue < 0 ? 0 - static_cast<std::uint64_t>(signedValue) : static_cast<std::uint64_t>(signedValue);
        break;
    }
    case 'u':
        value = TakeUnsigned(s);
        break;
    case 'o':
    case 'x':
    case 'X':
        s.radix = ch == 'o' ? 8 : 16;
        if (ch == 'X')
            s.letterBase = 'A' - 10;
        // o, x and X print at least the whole 32-bit argument: 'h' does not cut it to 16 bits. The wide
        // modifiers still select a 64-bit argument, which is how addresses are printed on 64 bits.
        if (s.lengthClass == LengthClass::Short)
            s.lengthClass = LengthClass::None;
        value = TakeUnsigned(s);
        break;
    default: // 'p'
        s.radix = 16;
        s.width = kPointerWidth;
        s.flags |= kFlagZeroPad;
        value = reinterpret_cast<std::uintptr_t>(va_arg(s.arguments, const void*));
        break;
    }

    WriteDigits(s, value);

    if ((s.flags & kFlagSigned) != 0)
    {
        if ((s.flags & kFlagNegative) != 0)
            SetPrefix(s, "-");
        else if ((s.flags & kFlagPlus) != 0)
            SetPrefix(s, "+");
        else if ((s.flags & kFlagSpace) != 0)
            SetPrefix(s, " ");
    }
    const bool alternate = (s.flags & kFlagAlternate) != 0;
    if (ch == 'o' && alternate)
        SetPrefix(s, "0");
    else if (ch == 'x' && alternate)
        SetPrefix(s, "0x");
    else if (ch == 'X' && alternate)
        SetPrefix(s, "0X");
    else if (ch == 'p')
        SetPrefix(s, "0x");
}

// The format characters a length modifier of the class takes.
std::ptrdiff_t LengthModifierSize(LengthClass lengthClass)
{
    switch (lengthClass)
    {
    case LengthClass::Short:
    case LengthClass::Long:
    case LengthClass::PointerSized: return 1;
    case LengthClass::LongLong: return 2;
    case LengthClass::Int32:
    case LengthClass::Int64: return 3;
    case LengthClass::None: break;
    }
    return 0;
}

// Floating-point values go to the C library one conversion at a time, and its text comes back already
// padded to the width. The plain directives "%f", "%e" and "%g" (any precision, no flags, no width) are
// converted by std::to_chars instead, whose text is by definition the C library's for them in the "C"
// locale, and the program never changes the locale (the project's porting rules): every text comes out
// as the C library would write it, without a call per value.
bool ConvertPlainFloat(FormatState& s, double value)
{
    const char ch = s.conversion;
    if (s.flags != 0 || s.width > 0 || (ch != 'f' && ch != 'e' && ch != 'g'))
        return false;
    const std::chars_format style = ch == 'f'   ? std::chars_format::fixed
                                    : ch == 'e' ? std::chars_format::scientific
                                                : std::chars_format::general;
    const int precision = s.precision >= 0 ? std::min(s.precision, kMaxFloatField) : kDefaultFloatPrecision;
    const std::to_chars_result result =
        std::to_chars(s.conversionBuffer, s.conversionBuffer + kConversionBufferSize - 1, value, style, precision);
    if (result.ec != std::errc())
        return false; // longer than the buffer: the C library cuts it
    s.text = s.conversionBuffer;
    s.textLength = static_cast<std::int32_t>(result.ptr - s.conversionBuffer);
    s.width = 0;
    return true;
}

// The C library formats the directive as written, from its '%' to its conversion character, cut to
// 511 characters before the conversion character so that it stays a whole directive. The length modifier
// is left out: the C library here reads "ll" before a floating-point conversion as a long double, and
// "I" as its flag for the locale's digits ("I64" as that flag and a width of 64), where the formats are
// written for one that reads them as argument sizes, which a double does not have.
void ConvertFloat(FormatState& s)
{
    const double value = va_arg(s.arguments, double);
    if (ConvertPlainFloat(s, value))
        return;

    char directive[kConversionBufferSize];
    const std::ptrdiff_t head = std::min<std::ptrdiff_t>(
        s.specificationEnd - LengthModifierSize(s.lengthClass) - s.specificationStart, kConversionBufferSize - 2);
    std::memcpy(directive, s.specificationStart, static_cast<std::size_t>(head));
    directive[head] = s.conversion;
    directive[head + 1] = '\0';

    // Every '*' of the directive takes its value from the C library's arguments too, whatever the value:
    // left out, the C library would take the double for the width and then read a value never passed.
    // A star width below 1 goes as 0, which pads nothing, as a negative width does in every other
    // conversion here; a negative star precision reads as none given, here and in the C library.
    const char* dot = static_cast<const char*>(std::memchr(directive, '.', static_cast<std::size_t>(head)));
    const std::ptrdiff_t widthEnd = dot != nullptr ? dot - directive : head;
    const bool starWidth = std::memchr(directive, '*', static_cast<std::size_t>(widthEnd)) != nullptr;
    const bool starPrecision = dot != nullptr && dot[1] == '*';
    const int width = std::max(s.starWidth, 0);
    char* const buffer = s.conversionBuffer;
    const std::size_t size = sizeof(s.conversionBuffer);
    int length = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (starWidth && starPrecision)
        length = std::snprintf(buffer, size, directive, width, s.starPrecision, value);
    else if (starWidth)
        length = std::snprintf(buffer, size, directive, width, value);
    else if (starPrecision)
        length = std::snprintf(buffer, size, directive, s.starPrecision, value);
    else
        length = std::snprintf(buffer, size, directive, value);
#pragma GCC diagnostic pop
    s.text = s.conversionBuffer;
    s.textLength = std::clamp(length, 0, kConversionBufferSize - 1);
    s.width = 0;
}

void ConvertString(FormatState& s, bool wide)
{
    const char* text = nullptr;
    // Wide text becomes UTF-8, not the C library's multibyte text of the current locale: the program
    // never changes the locale, so that is the "C" locale, in which no character past ASCII has a
    // multibyte form, while the engine's 8-bit text is UTF-8 (Text is built from it). UTF-8 lengths
    // follow from the code units, so no probe buffer measures them (the TEMP heap served only the
    // probe), and the one buffer of the exact length comes from the calling thread's heap. A buffer that
    // cannot be had prints as an empty text, not as "(null)", which would claim a null argument.
    if (wide)
    {
        const char16_t* wideText = va_arg(s.arguments, const char16_t*);
        if (wideText != nullptr)
        {
            s.temporary = new (std::nothrow) char[Utf8LengthOfUtf16(wideText) + 1];
            if (s.temporary != nullptr)
                ConvertUtf16ToUtf8(wideText, s.temporary);
            text = s.temporary != nullptr ? s.temporary : "";
        }
    }
    else
    {
        text = va_arg(s.arguments, const char*);
    }
    if (text == nullptr)
        text = kNullText;

    const std::size_t limit = s.precision >= 0 ? static_cast<std::size_t>(s.precision) : static_cast<std::size_t>(INT_MAX);
    s.text = text;
    s.textLength = static_cast<std::int32_t>(strnlen(text, limit));
}

// An engine value conversion whose name begins at the conversion character.
bool ConvertEngineValue(FormatState& s)
{
    const char* name = s.format - 1;
    const EngineConversion* conversion = FindEngineConversion(name);
    if (conversion == nullptr)
        return false;

    EngineArgument argument{};
    if (conversion->takesCode)
        argument.code = va_arg(s.arguments, unsigned);
    else
        argument.value = va_arg(s.arguments, const void*);
    conversion->print(s.conversionBuffer, sizeof(s.conversionBuffer), argument);
    s.text = s.conversionBuffer;
    s.textLength = static_cast<std::int32_t>(std::strlen(s.conversionBuffer));
    s.format = name + conversion->nameLength;
    return true;
}

void Emit(FormatState& s)
{
    const std::int64_t pad = static_cast<std::int64_t>(s.width) - s.prefixLength - s.textLength;
    const bool left = (s.flags & kFlagLeft) != 0;
    const bool zeroPad = (s.flags & kFlagZeroPad) != 0;
    if (!left && !zeroPad)
        WriteRepeated(s, ' ', pad);
    WriteText(s, s.prefix, s.prefixLength);
    if (zeroPad && !left)
        WriteRepeated(s, '0', pad);
    WriteText(s, s.text, s.textLength);
    if (left)
        WriteRepeated(s, ' ', pad);
}

void Convert(FormatState& s, char ch)
{
    s.conversion = ch;
    s.specificationEnd = s.format - 1;
    s.text = "";
    s.textLength = 0;
    if (!(s.extended && ConvertEngineValue(s)))
    {
        switch (ch)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'p':
            ConvertInteger(s);
            break;
        case 'c':
            s.conversionBuffer[0] = static_cast<char>(va_arg(s.arguments, int));
            s.text = s.conversionBuffer;
            s.textLength = 1;
            break;
        case 's':
            ConvertString(s, s.lengthClass == LengthClass::Long);
            break;
        case 'S':
            ConvertString(s, true);
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            ConvertFloat(s);
            break;
        default:
            break; // unknown: no argument, an empty text padded to the width
        }
    }
    Emit(s);
    delete[] s.temporary;
    s.temporary = nullptr;
}

void Act(FormatState& s, char ch)
{
    switch (s.state)
    {
    case ParserState::Literal:
        WriteText(s, &ch, 1);
        break;
    case ParserState::Begin:
        BeginDirective(s);
        s.state = ParserState::Flags;
        break;
    case ParserState::Flags:
        SetFlag(s, ch);
        break;
    case ParserState::Width:
        if (ch == '*')
            s.width = s.starWidth = va_arg(s.arguments, int);
        else
            AddDigit(s.width, ch);
        break;
    case ParserState::Dot:
        s.precision = 0;
        break;
    case ParserState::Precision:
        if (ch == '*')
            s.precision = s.starPrecision = va_arg(s.arguments, int);
        else
            AddDigit(s.precision, ch);
        break;
    case ParserState::Length:
        break;
    case ParserState::Conversion:
        Convert(s, ch);
        s.state = ParserState::Literal;
        break;
    }
}

std::int32_t Format(char* buffer, std::int32_t size, const char* format, va_list arguments, bool extended)
{
    FormatState s(buffer, size, format, extended);
    va_copy(s.arguments, arguments);
    while (*s.format != '\0' && s.remaining >= 1)
    {
        s.format += s.lengthSkip;
        s.lengthSkip = 0;
        // A format that ends right after a length modifier ("%ll") would have the skip step over its
        // terminator and read past the text.
        if (*s.format == '\0')
            break;
        const char ch = *s.format++;
        Dispatch(s, ch);
        Act(s, ch);
    }
    va_end(s.arguments);
    if (s.outputSize >= 1)
        *s.output = '\0';
    return static_cast<std::int32_t>(std::min<std::int64_t>(s.total, INT32_MAX));
}
} // namespace

std::int32_t FormatString(char* buffer, std::int32_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::int32_t total = Format(buffer, size, format, arguments, true);
    va_end(arguments);
    return total;
}

std::int32_t FormatStringV(char* buffer, std::int32_t size, const char* format, va_list arguments)
{
    return Format(buffer, size, format, arguments, true);
}

std::int32_t FormatStringBasic(char* buffer, std::int32_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::int32_t total = Format(buffer, size, format, arguments, false);
    va_end(arguments);
    return total;
}

std::int32_t FormatStringBasicV(char* buffer, std::int32_t size, const char* format, va_list arguments)
{
    return Format(buffer, size, format, arguments, false);
}
