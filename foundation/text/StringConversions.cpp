/*
 * Reads numbers with the C library's strto functions under a private "C" locale, so the decimal
 * point is a period whatever the process locale. Where parsing stopped tells success: a stop at
 * the start means no number, and the value becomes 0. The String members pass GetCString, so a
 * String without text reads as empty.
 */
#include "foundation/text/StringConversions.h"

#include <algorithm>
#include <cstdlib>
#include <locale.h>

namespace
{
locale_t ClassicLocale()
{
    // Created on the first call and reused by every later one; initialization of a local static is
    // thread-safe.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}
} // namespace

bool ReadInt(const char* text, std::int32_t& value)
{
    const char* end = nullptr;
    return ReadInt(text, value, end);
}

bool ReadInt(const char* text, std::int32_t& value, const char*& end)
{
    char* stop = nullptr;
    // Parsing in 64 bits lets the clamp see the overflow: "3000000000" arrives whole and becomes
    // 2147483647.
    const long long number = strtoll_l(text, &stop, 10, ClassicLocale());
    end = stop;
    const bool read = end != text;
    // A number beyond the 32-bit range has no defined value under "%d" (reading it is undefined), so it
    // gives the nearest number of the range rather than whatever its low bits would wrap to.
    value = read ? static_cast<std::int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX)) : 0;
    return read;
}

bool ReadFloat(const char* text, float& value)
{
    const char* end = nullptr;
    return ReadFloat(text, value, end);
}

bool ReadDouble(const char* text, double& value)
{
    char* stop = nullptr;
    const double number = strtod_l(text, &stop, ClassicLocale());
    value = stop != text ? number : 0.0;
    return stop != text;
}

bool ReadFloat(const char* text, float& value, const char*& end)
{
    char* stop = nullptr;
    // A number too large for a float, such as "1e99", becomes infinity and still counts as read.
    const float number = strtof_l(text, &stop, ClassicLocale());
    end = stop;
    const bool read = end != text;
    value = read ? number : 0.0f;
    return read;
}

String BoolToString(bool value)
{
    return value ? String("true") : String("false");
}

std::int32_t String::ToInt() const
{
    // Needs no initial value, since ReadInt writes it on failure too.
    std::int32_t value;
    ReadInt(GetCString(), value);
    return value;
}

float String::ToFloat() const
{
    float value;
    ReadFloat(GetCString(), value);
    return value;
}

std::int32_t String::ToIntChecked(bool& ok) const
{
    std::int32_t value;
    ok = ReadInt(GetCString(), value);
    return value;
}

float String::ToFloatChecked(bool& ok) const
{
    float value;
    ok = ReadFloat(GetCString(), value);
    return value;
}

bool String::ToBool() const
{
    // No trimming or number parsing here: "TRUE" is true, but " 1", "01" and "2" are false.
    return CompareNoCase("true") == 0 || Compare("1") == 0;
}
