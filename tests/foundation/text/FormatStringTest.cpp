#include "foundation/text/FormatString.h"

#include "foundation/math/Matrix3.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Rectf.h"
#include "foundation/math/Recti.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2i.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector3i.h"
#include "foundation/math/Vector4.h"
#include "foundation/math/Vector4i.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Comparing whole objects checks the text and the returned total in one expectation.
struct Formatted
{
    std::string text;
    std::int32_t total;
    bool operator==(const Formatted&) const = default;
};

Formatted Format(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    const std::int32_t total = FormatStringV(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return {buffer, total};
}

// Same as Format, but through the entry point that does not know the engine's conversions.
Formatted FormatBasic(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    const std::int32_t total = FormatStringBasicV(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return {buffer, total};
}

std::string Printed(const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    FormatStringV(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return buffer;
}
} // namespace

TEST(FormatString, CutOutputCountsWholeConversionsButNoLaterLiterals)
{
    char buffer[16];
    std::memset(buffer, '#', sizeof(buffer));
    // Seven characters and the terminator fit. The total is 6 for "hello " plus 5 for the whole of
    // "world", though only its "w" is stored; the "!" comes after the cut and is not counted.
    EXPECT_EQ(FormatString(buffer, 8, "hello %s!", "world"), 11);
    EXPECT_STREQ(buffer, "hello w");

    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_EQ(FormatString(buffer, 0, "hello"), 0);
    EXPECT_EQ(buffer[0], '#'); // not even a terminator

    // One byte holds only the terminator, so output is cut at the first literal and the %d after
    // it adds nothing to the total.
    EXPECT_EQ(FormatString(buffer, 1, "hello %d", 5), 0);
    EXPECT_EQ(buffer[0], '\0');

    // Padding is counted in full though only part of it fits.
    EXPECT_EQ(FormatString(buffer, 4, "%10d", 7), 10);
    EXPECT_STREQ(buffer, "   ");

    EXPECT_EQ(FormatString(buffer, sizeof(buffer), ""), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(FormatString, IntegerFlagsWidthsAndPrecisions)
{
    // The zeros go between sign and digits, and the sign counts towards the width of 5.
    EXPECT_EQ(Printed("%05d", -42), "-0042");
    EXPECT_EQ(Printed("%-5d|", 7), "7    |");
    // The precision first makes "007", then the width pads that with spaces.
    EXPECT_EQ(Printed("%5.3d", 7), "  007");
    EXPECT_EQ(Printed("[%.0d]", 0), "[]");
    EXPECT_EQ(Printed("%+d", 5), "+5");
    EXPECT_EQ(Printed("% d", 5), " 5");
    // The plus flag has no effect on an unsigned conversion.
    EXPECT_EQ(Printed("%+u", 5u), "5");
    EXPECT_EQ(Printed("%i", INT_MIN), "-2147483648");
    EXPECT_EQ(Printed("%x", 255u), "ff");
    EXPECT_EQ(Printed("%#X", 255u), "0XFF");
    // The prefix is printed for zero as well, whereas the C library prints a plain "0".
    EXPECT_EQ(Printed("%#x", 0u), "0x0");
    EXPECT_EQ(Printed("%#o", 8u), "010");
    // Only the low byte of the argument is used, so 0x100 + 'k' prints "k".
    EXPECT_EQ(Printed("%c%c", 'o', 0x100 + 'k'), "ok");
    EXPECT_EQ(Printed("%*d|%-*d|", 4, 1, 3, 2), "   1|2  |");
    // The C library would read -4 as left alignment in a width of 4.
    EXPECT_EQ(Printed("%*d|", -4, 1), "1|"); // a negative width pads nothing
}

TEST(FormatString, PointersPrintSixteenDigitsWhateverTheWidth)
{
    const void* pointer = reinterpret_cast<const void*>(std::uintptr_t{0x1234});
    EXPECT_EQ(Printed("%p", pointer), "0x0000000000001234");
    // The prefix and 16 digits make 18 characters, so a width of 20 would show as two spaces if it
    // were applied.
    EXPECT_EQ(Printed("%20p", pointer), "0x0000000000001234");
}

TEST(FormatString, LengthModifiersSelectTheArgumentWidth)
{
    // 65535 is 0xFFFF, which is -1 as a signed 16-bit value; in the same way 65537 is 0x10001 and
    // keeps just 1.
    EXPECT_EQ(Printed("%hd", 65535), "-1");
    EXPECT_EQ(Printed("%hd", -32768), "-32768");
    EXPECT_EQ(Printed("%hu", 65537), "1");
    EXPECT_EQ(Printed("%lld %d", -9223372036854775807LL - 1, 7), "-9223372036854775808 7");
    EXPECT_EQ(Printed("%I64d %d", 9000000000LL, 7), "9000000000 7");
    EXPECT_EQ(Printed("%I64u", 18446744073709551615ULL), "18446744073709551615");
    EXPECT_EQ(Printed("%I32d %d", -5, 6), "-5 6");
    // Both values need more than 32 bits, so they print correctly only if the whole 64-bit
    // argument is read.
    EXPECT_EQ(Printed("%ld %Id", 5000000000L, std::ptrdiff_t{-5000000000LL}), "5000000000 -5000000000");
    EXPECT_EQ(Printed("%5ld", 42L), "   42");
    EXPECT_EQ(Printed("%llx", 0x123456789ULL), "123456789");
    // 'h' cuts d, i and u to 16 bits only; o, x and X print the whole 32-bit argument.
    EXPECT_EQ(Printed("%hx|%hX|%ho", 65537, 0x12345, 65537), "10001|12345|200001");
    // A dot without digits means precision 0, and zero then prints no digits.
    EXPECT_EQ(Printed("%.ld|", 0L), "|");
}

TEST(FormatString, Strings)
{
    const char* null = nullptr;
    const char16_t* wideNull = nullptr;
    EXPECT_EQ(Printed("%s", null), "(null)");
    // The precision cuts the substitute text like any other string.
    EXPECT_EQ(Printed("%.3s", null), "(nu");
    EXPECT_EQ(Printed("%S", wideNull), "(null)");
    EXPECT_EQ(Printed("%-6s|%6s", "ab", "cd"), "ab    |    cd");
    EXPECT_EQ(Printed("%.2s", "abcdef"), "ab");
    // UTF-16 input comes out as UTF-8: the surrogate pair for U+1F600 becomes four bytes. The
    // expected literal is split before the "e" because that letter would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(Printed("%S %ls", u"Gr\u00FC\u00DFe", u"\U0001F600"), "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");
    EXPECT_EQ(Printed("%.*s", 3, "abcdef"), "abc");
}

TEST(FormatString, PercentSignsAndUnfinishedDirectives)
{
    EXPECT_EQ(Format("100%%"), (Formatted{"100%", 4}));
    // A directive that the end of the format cuts short prints nothing and adds nothing to the
    // total, however far it got.
    EXPECT_EQ(Format("ab%"), (Formatted{"ab", 2}));
    EXPECT_EQ(Format("ab%-5"), (Formatted{"ab", 2}));
    EXPECT_EQ(Format("ab%ll"), (Formatted{"ab", 2}));
    EXPECT_EQ(Format("ab%I64"), (Formatted{"ab", 2}));
    // An unknown conversion takes no argument and prints only its padding.
    EXPECT_EQ(Format("%3k%d", 5), (Formatted{"   5", 4}));
    // '*' anywhere but at the start of the width or precision ends the directive.
    EXPECT_EQ(Format("%5*d", 7), (Formatted{"     d", 6}));
}

TEST(FormatString, FloatsGoThroughTheCLibrary)
{
    EXPECT_EQ(Printed("%.2f", 3.14159), "3.14");
    // Width, precision and value are taken from the arguments in that order.
    EXPECT_EQ(Printed("%*.*f", 8, 3, 3.14159), "   3.142");
    EXPECT_EQ(Printed("%-8.1f|", 2.0), "2.0     |");
    EXPECT_EQ(Printed("%+08.2f", 2.5), "+0002.50");
    EXPECT_EQ(Printed("%e", 12345.678), "1.234568e+04");
    EXPECT_EQ(Printed("%G", 0.00001), "1E-05");
    EXPECT_EQ(Printed("%E", 12345.678), "1.234568E+04");
    EXPECT_EQ(Printed("%lf %hf", 1.5, 2.5), "1.500000 2.500000");
    // Flags send these to the C library, which sees no length modifier: a double is read for each.
    EXPECT_EQ(Printed("%+llf %+I64f %+If %+I32e", 1.5, 2.5, 3.5, 4.5), "+1.500000 +2.500000 +3.500000 +4.500000e+00");
    // Every '*' takes its argument, a width below 1 padding nothing.
    EXPECT_EQ(Printed("%+*.*f|%+*f|%+.*f|", -6, 1, 2.0, 0, 3.0, -1, 4.0), "+2.0|+3.000000|+4.000000|");
    // A text wider than the conversion buffer is cut to 511 characters: the C library's first ones.
    const Formatted wide = Format("%600f|", 1.0);
    // 511 characters of the number and the "|" after it.
    EXPECT_EQ(wide.total, 512);
    EXPECT_EQ(wide.text.size(), 512u);
    // The number is padded with 592 spaces before its 8 characters, so the cut leaves spaces only
    // and the first other character is the "|" at index 511.
    EXPECT_EQ(wide.text.find_first_not_of(' '), 511u);
}

TEST(FormatString, PlainFloatDirectivesMatchTheCLibraryByteForByte)
{
    // Exact ties, rounding carries, extremes, signed zero and the special values.
    const double values[] = {0.0,    -0.0,   2.5,     0.125,  0.5,      1.5,      9.9999995, 1e-5, 123456789.0,
                             1e300,  -1e-300, 5e-324, 1.0 / 3, 1e16,    -42.0,    0.05,      HUGE_VAL, -HUGE_VAL,
                             NAN,    -NAN};
    // With %.300f the value 1e300 takes over 600 characters, so cut output is compared too.
    const char* formats[] = {"%f", "%.0f", "%.2f", "%.17f", "%e", "%.0e", "%.3e", "%g", "%.0g", "%.10g", "%.300f"};
    for (const char* format : formats)
    {
        for (const double value : values)
        {
            char expected[512]; // a conversion is cut to 511 characters
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            std::snprintf(expected, sizeof(expected), format, value);
#pragma GCC diagnostic pop
            // The expected text comes from the C library at run time, so the test does not fix how
            // infinities and NaNs are spelled.
            EXPECT_EQ(Printed(format, value), expected) << format << " of " << value;
        }
    }
}

TEST(FormatString, EngineConversions)
{
    // The vector, rectangle, colour, quaternion and matrix conversions all take a pointer to the
    // value.
    const Vector3 vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(Printed("%VEC3", &vector3), "x = 1.000000 y = 2.000000 z = 3.000000");
    const Vector2 vector2(0.5f, -1.0f);
    EXPECT_EQ(Printed("%VEC2;", &vector2), "x = 0.500000 y = -1.000000;");
    const Vector4 vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(Printed("%VEC4", &vector4), "x = 1.000000 y = 2.000000 z = 3.000000 w = 4.000000");
    const Vector2i vector2i(1, 2);
    // The text is 11 characters long, so a width of 12 adds one space in front.
    EXPECT_EQ(Printed("%12IVEC2", &vector2i), " x = 1 y = 2");
    const Vector3i vector3i(-1, 0, 7);
    // The text has 18 characters, more than the width of 14, so nothing is padded or cut.
    EXPECT_EQ(Printed("%-14IVEC3|", &vector3i), "x = -1 y = 0 z = 7|");
    const Vector4i vector4i(1, 2, 3, 4);
    EXPECT_EQ(Printed("%IVEC4", &vector4i), "x = 1 y = 2 z = 3 w = 4");

    // The third and fourth values print unchanged as w and h: 3 and 4, not the differences 2 and 2
    // that corner coordinates would give.
    const Recti rectangle(1, 2, 3, 4);
    EXPECT_EQ(Printed("%IRECT", &rectangle), "x = 1 y = 2 w = 3 h = 4");
    const Rectf floatRectangle(0.0f, 0.5f, 640.0f, 480.0f);
    EXPECT_EQ(Printed("%FRECT", &floatRectangle), "x = 0.000000 y = 0.500000 w = 640.000000 h = 480.000000");
    const float color[] = {1.0f, 0.5f, 0.25f, 0.0f};
    EXPECT_EQ(Printed("%COL", color), "r = 1.000000 g = 0.500000 b = 0.250000 a = 0.000000");
    // No rotation has no axis of its own; the x axis is printed with an angle of 0.
    const Quaternion identity;
    EXPECT_EQ(Printed("%QUAT", &identity), "axis = 1.000000 0.000000 0.000000 angle = 0.000000");
    // The third argument is the y component. The real part is 0, so the angle is 2 * acos(0) =
    // 3.141593.
    const Quaternion halfTurnAboutY(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(Printed("%QUAT", &halfTurnAboutY), "axis = 0.000000 1.000000 0.000000 angle = 3.141593");
    // Each element equals its position among the arguments, so a swapped or transposed element
    // would show up in the text.
    const Matrix3 counting3(0, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(Printed("%MAT3", &counting3), "\ne0 = 0.000000 e1 = 1.000000 e2 = 2.000000"
                                         "\ne3 = 3.000000 e4 = 4.000000 e5 = 5.000000"
                                         "\ne6 = 6.000000 e7 = 7.000000 e8 = 8.000000");
    // The labels are right-aligned to three characters, which keeps e0 to e9 in line with e10 to
    // e15.
    const Matrix4 counting4(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_EQ(Printed("%MAT4", &counting4),
              "\n e0 = 0.000000  e1 = 1.000000  e2 = 2.000000  e3 = 3.000000"
              "\n e4 = 4.000000  e5 = 5.000000  e6 = 6.000000  e7 = 7.000000"
              "\n e8 = 8.000000  e9 = 9.000000 e10 = 10.000000 e11 = 11.000000"
              "\ne12 = 12.000000 e13 = 13.000000 e14 = 14.000000 e15 = 15.000000");

    // The first character sits in the lowest byte, and %FOURCC takes the number itself instead of
    // a pointer.
    const std::uint32_t dds = 'D' | ('D' << 8) | ('S' << 16) | (' ' << 24);
    EXPECT_EQ(Printed("[%FOURCC]", dds), "[DDS ]");
    EXPECT_EQ(Printed("[%FOURCC]", 'A' | ('B' << 8)), "[AB]"); // a zero byte ends the text
    // The 9 is printed correctly only if %VEC3 took exactly one argument.
    EXPECT_EQ(Printed("%VEC3 %d", &vector3, 9), "x = 1.000000 y = 2.000000 z = 3.000000 9");
}

TEST(FormatString, BasicEntryPointsTreatEngineNamesAsUnknown)
{
    const Vector3 vector3(1.0f, 2.0f, 3.0f);
    // The "V" alone is taken as an unknown conversion and prints nothing; the rest of the name is
    // ordinary text.
    EXPECT_EQ(FormatBasic("%VEC3").text, "EC3");
    EXPECT_EQ(FormatBasic("%QUAT").text, "UAT");
    EXPECT_EQ(FormatBasic("%FOURCC").text, "OURCC");
    // Here the "I" is the unknown conversion: it prints its padding of 12 spaces, and "VEC2"
    // follows as text.
    EXPECT_EQ(FormatBasic("%12IVEC2").text, "            VEC2");
    // No argument is taken: the next conversion still reads the first argument.
    EXPECT_EQ(FormatBasic("%VEC3 %d", 42, &vector3).text, "EC3 42");
}
