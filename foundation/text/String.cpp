#include "foundation/text/String.h"

#include "foundation/text/CharacterAlgorithms.h"
#include "foundation/text/CharacterBuffer.h"
#include "foundation/text/CharacterClass.h"
#include "foundation/text/FormatString.h"
#include "platform/module/ReadOnlyData.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace
{
constexpr std::int32_t kFormatBufferSize = 512;

// Bytes allocated to hold a text of n characters: (n + 9) rounded down to a multiple of 8, which leaves
// room for the terminator and at least one more character.
std::size_t CapacityFor(std::size_t length)
{
    return (length + 9) & ~static_cast<std::size_t>(7);
}

// Bytes allocated for a request of n bytes: (n + 8) rounded down to a multiple of 8.
std::size_t CapacityForBytes(std::size_t bytes)
{
    return (bytes + 8) & ~static_cast<std::size_t>(7);
}

char* AllocateBuffer(std::size_t capacity)
{
    return AllocateCharacters<char>(capacity, "String");
}

CharacterView<char> ViewOf(const char* text)
{
    return CharacterView<char>(text);
}
} // namespace

const char String::s_emptyText[1] = {'\0'};
constinit const String String::kEmpty{SharedEmptyTag{}};

String::String(const char* text)
{
    if (IsLiteral(text))
        m_text = const_cast<char*>(text);
    else
        Assign(text);
}

String::String(const String& other)
{
    if (IsLiteral(other.m_text))
        m_text = other.m_text;
    else
        Assign(other.GetCString());
}

String::String(String&& other) noexcept : m_capacityWord(other.m_capacityWord), m_text(other.m_text)
{
    other.m_capacityWord = 0;
    other.m_text = nullptr;
}

String::String(const std::string& text)
{
    Assign(text.c_str(), static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kAll)));
}

String::String(int value)
{
    char buffer[kFormatBufferSize];
    FormatString(buffer, kFormatBufferSize, "%d", value);
    Assign(buffer);
}

String::String(float value)
{
    char buffer[kFormatBufferSize];
    FormatString(buffer, kFormatBufferSize, "%f", static_cast<double>(value));
    Assign(buffer);
}

String::~String()
{
    Release();
}

String String::Format(const char* format, ...)
{
    String result;
    va_list arguments;
    va_start(arguments, format);
    result.AssignFormatted(format, arguments);
    va_end(arguments);
    return result;
}

bool String::IsLiteral(const char* text)
{
    return text != nullptr && IsProgramReadOnlyData(text);
}

String& String::operator=(const char* text)
{
    if (text == m_text)
        return *this;
    if (IsLiteral(text))
    {
        FreeOwned();
        m_capacityWord = 0;
        m_text = const_cast<char*>(text);
    }
    else
    {
        Assign(text);
    }
    return *this;
}

String& String::operator=(const String& other)
{
    if (&other == this)
        return *this;
    if (IsLiteral(other.m_text))
        return *this = other.m_text;
    Assign(other.GetCString());
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    if (&other == this)
        return *this;
    FreeOwned();
    m_capacityWord = other.m_capacityWord;
    m_text = other.m_text;
    other.m_capacityWord = 0;
    other.m_text = nullptr;
    return *this;
}

void String::Assign(const char* source, std::uint32_t count)
{
    if (count == 0)
    {
        Empty();
        return;
    }
    const std::size_t length = BoundedTextLength(source, count);
    if (!IsOwned() || length >= GetCapacity())
    {
        const std::size_t capacity = CapacityFor(length);
        char* buffer = AllocateBuffer(capacity);
        CopyCharacters(buffer, source, length);
        buffer[length] = '\0';
        Adopt(buffer, capacity);
        return;
    }
    CopyCharacters(m_text, source, length); // the source may lie in this buffer
    m_text[length] = '\0';
}

void String::Assign(const char* source, std::uint32_t offset, std::uint32_t count)
{
    Assign(source + offset, count);
}

void String::Assign(const String& other, std::uint32_t position, std::uint32_t count)
{
    if (count == 0)
    {
        Empty();
        return;
    }
    const auto length = static_cast<std::uint32_t>(other.GetLength());
    const std::uint32_t start = std::min(position, length);
    Assign(other.GetCString() + start, std::min(count, length - start));
}

void String::AssignRange(const char* begin, const char* end)
{
    Assign(begin, static_cast<std::uint32_t>(end - begin));
}

void String::Printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    AssignFormatted(format, arguments);
    va_end(arguments);
}

void String::AssignFormatted(const char* format, va_list arguments)
{
    char buffer[kFormatBufferSize];
    FormatStringV(buffer, kFormatBufferSize, format, arguments);
    Assign(buffer);
}

void String::Empty()
{
    if (m_text == nullptr)
        return;
    if (IsOwned())
        m_text[0] = '\0';
    else
        m_text = const_cast<char*>(s_emptyText);
}

void String::Release()
{
    if (IsOwned())
    {
        FreeOwned();
        m_capacityWord = 0;
        m_text = nullptr;
    }
    else
    {
        m_text = const_cast<char*>(s_emptyText);
    }
}

void String::Reserve(std::uint32_t n)
{
    if (n <= GetCapacity())
        return;
    const std::size_t length = static_cast<std::size_t>(GetLength());
    // An unowned text may be longer than the request: the new buffer always holds it.
    const std::size_t capacity = std::max(CapacityForBytes(n), CapacityFor(length));
    char* buffer = AllocateBuffer(capacity);
    CopyCharacters(buffer, GetCString(), length + 1);
    Adopt(buffer, capacity);
}

void String::Resize(std::uint32_t n, char fill)
{
    const auto length = static_cast<std::uint32_t>(GetLength());
    if (n == length)
        return;
    if (n < length)
    {
        if (IsOwned())
            m_text[n] = '\0';
        else
            Assign(m_text, n);
        return;
    }
    Reserve(n + 1);
    std::fill(m_text + length, m_text + n, fill);
    m_text[n] = '\0';
}

std::int32_t String::GetLength() const
{
    return m_text != nullptr ? static_cast<std::int32_t>(TextLength(m_text)) : 0;
}

std::int32_t String::Compare(const char* text) const
{
    return CompareCharacters(GetCString(), text, SIZE_MAX);
}

std::int32_t String::CompareNoCase(const char* text) const
{
    return strcasecmp(GetCString(), text);
}

std::int32_t String::CompareAt(const char* text, std::int32_t offset) const
{
    const std::int32_t start = std::clamp(offset, 0, GetLength());
    return std::strncmp(GetCString() + start, text, TextLength(text));
}

bool String::StartsWith(const char* text) const
{
    return StartsWithText(ViewOf(GetCString()), ViewOf(text));
}

bool String::EndsWith(const char* text) const
{
    return EndsWithText(ViewOf(GetCString()), ViewOf(text));
}

std::int32_t String::Find(const char* text, std::int32_t start) const
{
    return FindText(ViewOf(GetCString()), ViewOf(text), start);
}

std::int32_t String::FindNoCase(const char* text, std::int32_t start) const
{
    const std::int32_t length = GetLength();
    if (m_text == nullptr || start < 0 || start >= length)
        return -1;
    const std::size_t textLength = TextLength(text);
    for (std::int32_t i = start; i < length; ++i)
        if (strncasecmp(m_text + i, text, textLength) == 0)
            return i;
    return -1;
}

std::int32_t String::FindChar(char ch, std::int32_t start) const
{
    return FindCharacter(ViewOf(GetCString()), ch, start);
}

std::int32_t String::FindCharNoCase(char ch, std::int32_t start) const
{
    const std::int32_t length = GetLength();
    if (m_text == nullptr || start < 0 || start >= length)
        return -1;
    for (std::int32_t i = start; i < length; ++i)
        if (ToLowerChar(m_text[i]) == ch)
            return i;
    return -1;
}

std::int32_t String::FindLast(const char* text, std::int32_t start) const
{
    return FindLastText(ViewOf(GetCString()), ViewOf(text), start);
}

std::int32_t String::FindLastChar(char ch, std::int32_t start) const
{
    return FindLastCharacter(ViewOf(GetCString()), ch, start);
}

std::int32_t String::Count(char ch) const
{
    return CountCharacter(ViewOf(GetCString()), ch);
}

String String::Mid(std::uint32_t position, std::uint32_t count) const
{
    String result;
    if (count == 0 || IsEmpty())
        return result;
    result.Assign(*this, position, count);
    return result;
}

String String::Left(std::uint32_t count) const
{
    return Mid(0, count);
}

String String::Right(std::uint32_t count) const
{
    const auto length = static_cast<std::uint32_t>(GetLength());
    return Mid(length - std::min(count, length), count);
}

void String::Append(const char* text)
{
    if (text == nullptr)
        return;
    const std::size_t length = static_cast<std::size_t>(GetLength());
    const std::size_t added = TextLength(text);
    if (length == 0 && added == 0)
        return;
    if (length != 0)
        MakeOwned();
    const std::size_t combined = length + added;
    if (combined >= GetCapacity())
    {
        const std::size_t capacity = CapacityForBytes(combined + 1);
        char* buffer = AllocateBuffer(capacity);
        CopyCharacters(buffer, GetCString(), length);
        CopyCharacters(buffer + length, text, added + 1); // before the old buffer goes: text may lie in it
        Adopt(buffer, capacity);
        return;
    }
    CopyCharacters(m_text + length, text, added + 1);
}

void String::ToLower()
{
    if (m_text == nullptr)
        return;
    MakeOwned();
    for (char* cursor = m_text; *cursor != '\0'; ++cursor)
        *cursor = ToLowerChar(*cursor);
}

void String::ToUpper()
{
    if (m_text == nullptr)
        return;
    MakeOwned();
    for (char* cursor = m_text; *cursor != '\0'; ++cursor)
        *cursor = ToUpperChar(*cursor);
}

void String::Trim()
{
    if (IsEmpty())
        return;
    const CharacterView<char> trimmed = TrimmedText(ViewOf(m_text), IsWhitespace);
    Assign(trimmed.data(), static_cast<std::uint32_t>(trimmed.size()));
}

std::int32_t String::Replace(const String& search, const String& replacement, std::int32_t start, bool all,
                             bool caseSensitive)
{
    if (m_text == nullptr)
        return -1;
    MakeOwned();
    const auto find = [&](std::int32_t from)
    { return caseSensitive ? Find(search.GetCString(), from) : FindNoCase(search.GetCString(), from); };
    return ReplaceOccurrences(*this, search.GetLength(), replacement, &String::GetCString, start, all, find,
                              [this] { return m_text; });
}

std::int32_t String::ReplaceNoCase(const String& search, const String& replacement, std::int32_t start, bool all)
{
    return Replace(search, replacement, start, all, false);
}

void String::Quote(char quote)
{
    const char* source = GetCString();
    const std::size_t length = TextLength(source);
    const std::size_t quotedLength = length + static_cast<std::size_t>(Count(quote)) + 2;
    const std::size_t capacity = CapacityForBytes(quotedLength);

    // Filled from the back, so the source may be the destination: the result is longer.
    char* destination = IsOwned() && GetCapacity() >= capacity ? m_text : AllocateBuffer(capacity);
    char* out = destination + quotedLength;
    *out = '\0';
    *--out = quote;
    for (std::size_t i = length; i > 0; --i)
    {
        *--out = source[i - 1];
        if (source[i - 1] == quote)
            *--out = quote;
    }
    *--out = quote;
    if (destination != m_text)
        Adopt(destination, capacity);
}

void String::Unquote(char quote)
{
    if (m_text == nullptr)
        return;
    MakeOwned();
    const char* in = m_text;
    const char* end = m_text + TextLength(m_text);
    // The enclosing pair first, so that a quoted text beginning or ending with a doubled quote (or the
    // quoted empty text) comes back as it was.
    if (end - in >= 2 && in[0] == quote && end[-1] == quote)
    {
        ++in;
        --end;
    }
    char* out = m_text;
    for (; in < end; ++in)
    {
        if (*in != quote)
            *out++ = *in;
        else if (in + 1 < end && in[1] == quote)
            *out++ = *++in; // a doubled quote stays as one
    }
    *out = '\0';
}

void String::MakeOwned()
{
    if (m_text != nullptr && !IsOwned())
        Assign(m_text);
}

void String::Adopt(char* buffer, std::size_t capacity)
{
    FreeOwned();
    m_text = buffer;
    m_capacityWord = capacity * 2 | kOwnedFlag;
}

void String::FreeOwned()
{
    if (IsOwned())
        delete[] m_text;
}

String operator+(const String& left, const String& right)
{
    String result(left);
    result.Append(right.GetCString());
    return result;
}
