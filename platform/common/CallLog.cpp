#include "platform/common/CallLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace
{
// Longest call text kept; longer arguments are cut, the closing parenthesis kept.
constexpr std::size_t MAXIMUM_CALL_LENGTH = 1024;

// One conversion of a printf format: "%08X" is flags "0", width 8, conversion 'X'.
struct Conversion
{
    // The conversion's text in the format, from its '%' to its conversion letter.
    std::string_view text;
    bool zeroPadded = false;
    // Flags other than '0' ('-', '+', ' ', '#').
    bool otherFlags = false;
    std::int32_t width = 0;
    bool starWidth = false;
    bool hasPrecision = false;
    bool starPrecision = false;
    // The length modifier: 0 for none, else its letter ('H' for "hh", 'L' for "ll" as well as 'L').
    char length = 0;
    char letter = 0;
};

// Reads the conversion that starts at the '%' at format; returns the character after it.
const char* ParseConversion(const char* format, Conversion& conversion)
{
    const char* p = format + 1;
    for (;; ++p)
    {
        if (*p == '0')
            conversion.zeroPadded = true;
        else if (*p == '-' || *p == '+' || *p == ' ' || *p == '#')
            conversion.otherFlags = true;
        else
            break;
    }
    if (*p == '*')
    {
        conversion.starWidth = true;
        ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
        conversion.width = std::min(conversion.width * 10 + (*p - '0'), static_cast<std::int32_t>(MAXIMUM_CALL_LENGTH));
    if (*p == '.')
    {
        conversion.hasPrecision = true;
        ++p;
        if (*p == '*')
        {
            conversion.starPrecision = true;
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    if (*p == 'h' || *p == 'l')
    {
        conversion.length = *p == p[1] ? (*p == 'h' ? 'H' : 'L') : *p;
        p += *p == p[1] ? 2 : 1;
    }
    else if (*p == 'j' || *p == 'z' || *p == 't' || *p == 'L')
        conversion.length = *p++;
    conversion.letter = *p;
    if (*p != '\0')
        ++p;
    conversion.text = std::string_view(format, static_cast<std::size_t>(p - format));
    return p;
}

// A call's text, built on the stack (no allocation) and cut at the longest call kept, room left for the
// closing parenthesis. The arguments are formatted as vsnprintf formats them: the conversions calls
// use all the time (integers in decimal and hex, with a zero-padded width; texts) are written here,
// every other one through snprintf with its own part of the format, which is what makes printf slow
// for a few numbers (setting up a stream per call) paid only where a call needs it.
class CallText
{
public:
    void Append(std::string_view text)
    {
        const std::size_t count = std::min(text.size(), LIMIT - m_length);
        if (count > 0)
            std::memcpy(m_text + m_length, text.data(), count);
        m_length += count;
    }

    void AppendFormatted(const char* format, va_list& arguments)
    {
        const char* p = format;
        while (*p != '\0')
        {
            const char* percent = std::strchr(p, '%');
            if (percent == nullptr)
            {
                Append(p);
                return;
            }
            Append(std::string_view(p, static_cast<std::size_t>(percent - p)));
            if (percent[1] == '%')
            {
                Append("%");
                p = percent + 2;
                continue;
            }
            Conversion conversion;
            p = ParseConversion(percent, conversion);
            AppendConversion(conversion, arguments);
        }
    }

    std::string_view GetText() const { return std::string_view(m_text, m_length); }

    std::string_view Close()
    {
        m_text[m_length++] = ')';
        return GetText();
    }

private:
    static constexpr std::size_t LIMIT = MAXIMUM_CALL_LENGTH - 1;

    void AppendPadding(char padding, std::int32_t count)
    {
        for (; count > 0 && m_length < LIMIT; --count)
            m_text[m_length++] = padding;
    }

    // The sign (or nothing) and the digits, right-aligned in the width, zeros after the sign when padded.
    void AppendNumber(std::string_view sign, std::string_view digits, const Conversion& conversion)
    {
        const std::int32_t padding = conversion.width - static_cast<std::int32_t>(sign.size() + digits.size());
        if (!conversion.zeroPadded)
            AppendPadding(' ', padding);
        Append(sign);
        if (conversion.zeroPadded)
            AppendPadding('0', padding);
        Append(digits);
    }

    void AppendUnsigned(std::string_view sign, std::uint32_t value, const Conversion& conversion)
    {
        // Written from the end: at most ten decimal or eight hex digits.
        char digits[10];
        char* first = digits + sizeof(digits);
        if (conversion.letter == 'x' || conversion.letter == 'X')
        {
            const char* hex = conversion.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            do
                *--first = hex[value & 0xF];
            while ((value >>= 4) != 0);
        }
        else
        {
            do
                *--first = static_cast<char>('0' + value % 10);
            while ((value /= 10) != 0);
        }
        AppendNumber(sign, std::string_view(first, static_cast<std::size_t>(digits + sizeof(digits) - first)), conversion);
    }

    void AppendConversion(const Conversion& conversion, va_list& arguments)
    {
        const bool plain = !conversion.otherFlags && !conversion.starWidth && !conversion.hasPrecision &&
                           conversion.length == 0;
        if (plain)
        {
            switch (conversion.letter)
            {
            case 'd':
            case 'i':
            {
                const std::int32_t value = va_arg(arguments, int);
                const std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
                AppendUnsigned(value < 0 ? "-" : "", magnitude, conversion);
                return;
            }
            case 'u':
            case 'x':
            case 'X':
                AppendUnsigned("", va_arg(arguments, unsigned), conversion);
                return;
            case 's':
                if (conversion.width == 0 && !conversion.zeroPadded)
                {
                    const char* text = va_arg(arguments, const char*);
                    Append(text != nullptr ? text : "(null)");
                    return;
                }
                break;
            default:
                break;
            }
        }
        AppendThroughPrintf(conversion, arguments);
    }

    // The conversion formatted by snprintf alone, its arguments taken by their types. Out of line: its
    // buffer stays off the stack of the common conversions.
    [[gnu::noinline]] void AppendThroughPrintf(const Conversion& conversion, va_list& arguments)
    {
        const std::string conversionFormat(conversion.text);
        const int width = conversion.starWidth ? va_arg(arguments, int) : 0;
        const int precision = conversion.starPrecision ? va_arg(arguments, int) : 0;
        const auto print = [&](auto value) {
            char text[MAXIMUM_CALL_LENGTH];
            int written;
            if (conversion.starWidth && conversion.starPrecision)
                written = std::snprintf(text, sizeof(text), conversionFormat.c_str(), width, precision, value);
            else if (conversion.starWidth)
                written = std::snprintf(text, sizeof(text), conversionFormat.c_str(), width, value);
            else if (conversion.starPrecision)
                written = std::snprintf(text, sizeof(text), conversionFormat.c_str(), precision, value);
            else
                written = std::snprintf(text, sizeof(text), conversionFormat.c_str(), value);
            if (written > 0)
                Append(std::string_view(text, std::min(static_cast<std::size_t>(written), sizeof(text) - 1)));
        };
        const char length = conversion.length;
        switch (conversion.letter)
        {
        case 'd':
        case 'i':
            if (length == 'l')
                print(va_arg(arguments, long));
            else if (length == 'L')
                print(va_arg(arguments, long long));
            else if (length == 'j')
                print(va_arg(arguments, std::intmax_t));
            else if (length == 'z' || length == 't')
                print(va_arg(arguments, std::ptrdiff_t));
            else
                print(va_arg(arguments, int));
            return;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            if (length == 'l')
                print(va_arg(arguments, unsigned long));
            else if (length == 'L')
                print(va_arg(arguments, unsigned long long));
            else if (length == 'j')
                print(va_arg(arguments, std::uintmax_t));
            else if (length == 'z' || length == 't')
                print(va_arg(arguments, std::size_t));
            else
                print(va_arg(arguments, unsigned));
            return;
        case 'c':
            if (length == 'l')
                print(va_arg(arguments, wint_t));
            else
                print(va_arg(arguments, int));
            return;
        case 's':
            if (length == 'l')
                print(va_arg(arguments, const wchar_t*));
            else
                print(va_arg(arguments, const char*));
            return;
        case 'p':
            print(va_arg(arguments, void*));
            return;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == 'L')
                print(va_arg(arguments, long double));
            else
                print(va_arg(arguments, double));
            return;
        case 'n':
            // Writes nothing into the text; the count it would store is not asked for.
            static_cast<void>(va_arg(arguments, void*));
            return;
        default:
            // Not a conversion printf knows: its text as it stands.
            Append(conversion.text);
            return;
        }
    }

    char m_text[MAXIMUM_CALL_LENGTH];
    std::size_t m_length = 0;
};

// "<scope>::<function>(<arguments>)", the scope left out when null.
std::string CallTextOf(const char* scope, const char* function, std::string_view arguments)
{
    CallText call;
    if (scope != nullptr)
    {
        call.Append(scope);
        call.Append("::");
    }
    call.Append(function);
    call.Append("(");
    call.Append(arguments);
    return std::string(call.Close());
}
} // namespace

void CallLog::RecordPrintf(const char* scope, const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RecordFormatted(scope, function, format, arguments);
    va_end(arguments);
}

#if defined(__clang__)
void CallLog::Record(const char* function, const char* format, ...)
{
    if (!IsEnabled())
        return;
    va_list arguments;
    va_start(arguments, format);
    RecordFormatted(nullptr, function, format, arguments);
    va_end(arguments);
}
#endif

void CallLog::RecordFormatted(const char* scope, const char* function, const char* format, va_list arguments)
{
    if (!IsEnabled())
        return;
    CallText text;
    va_list copy;
    va_copy(copy, arguments);
    text.AppendFormatted(format, copy);
    va_end(copy);
    Append(scope, function, text.GetText());
}

void CallLog::RecordArguments(const char* scope, const char* function, std::string_view arguments)
{
    if (!IsEnabled())
        return;
    Append(scope, function, arguments);
}

void CallLog::Append(const char* scope, const char* function, std::string_view arguments)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_capacity == 0 || m_calls.size() < m_capacity)
    {
        m_calls.push_back(Call{scope, function, std::string(arguments)});
        return;
    }
    Call& call = m_calls[m_oldest];
    call.scope = scope;
    call.function = function;
    call.arguments.assign(arguments);
    m_oldest = (m_oldest + 1) % m_capacity;
}

void CallLog::SetEnabled(bool enabled)
{
    m_enabled.store(enabled, std::memory_order_relaxed);
}

std::string CallLog::TextAt(std::size_t i) const
{
    const Call& call = m_calls[(m_oldest + i) % m_calls.size()];
    return CallTextOf(call.scope, call.function, call.arguments);
}

std::vector<std::string> CallLog::GetCalls() const
{
    return GetCalls({});
}

std::vector<std::string> CallLog::GetCalls(std::string_view prefix) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> matching;
    for (std::size_t i = 0; i < m_calls.size(); ++i)
        if (std::string text = TextAt(i); text.starts_with(prefix))
            matching.push_back(std::move(text));
    return matching;
}

std::size_t CallLog::Count(std::string_view prefix) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_calls.size(); ++i)
        count += TextAt(i).starts_with(prefix) ? 1 : 0;
    return count;
}

void CallLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.clear();
    m_oldest = 0;
}
