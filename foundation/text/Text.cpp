#include "foundation/text/Text.h"

#include "foundation/text/CharacterAlgorithms.h"
#include "foundation/text/CharacterBuffer.h"
#include "foundation/text/CharacterClass.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/String.h"
#include "foundation/text/Utf8ToUtf16.h"
#include "platform/module/ReadOnlyData.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr std::int32_t kNumberBufferSize = 256;
constexpr std::size_t kSmallBufferBytes = 256;
constexpr std::size_t kAsciiPieceSize = 256;

// Capacity in characters of a buffer that must hold m characters, terminator included.
std::size_t CapacityFor(std::size_t characters)
{
    const std::size_t bytes = 2 * characters + 2;
    if (bytes <= kSmallBufferBytes)
        return std::bit_ceil(bytes);
    return (bytes + 7) & ~static_cast<std::size_t>(7);
}

char16_t* AllocateBuffer(std::size_t capacity)
{
    return AllocateCharacters<char16_t>(capacity, "Text");
}

CharacterView<char16_t> ViewOf(const Text& text)
{
    return CharacterView<char16_t>(text.GetWideCString());
}

// The C-locale digits of a formatted number widened to UTF-16.
void AssignNumber(Text& text, const char* digits)
{
    char16_t wide[kNumberBufferSize];
    std::size_t i = 0;
    for (; digits[i] != '\0'; ++i)
        wide[i] = static_cast<unsigned char>(digits[i]);
    wide[i] = u'\0';
    text.Assign(wide);
}
} // namespace

const char16_t Text::s_emptyText[1] = {u'\0'};

Text::Text(const Text& other)
{
    if (IsLiteral(other.m_text))
        m_text = other.m_text;
    else
        Assign(other.GetWideCString());
}

Text::Text(Text&& other) noexcept
    : m_capacityWord(other.m_capacityWord & ~kManagerMark), m_text(other.m_text)
{
    other.DropBuffer(nullptr);
}

Text::Text(const char16_t* text)
{
    Assign(text);
}

Text::Text(const char* utf8)
{
    if (utf8 == nullptr)
        return;
    const auto units = static_cast<std::uint32_t>(Utf16LengthOfUtf8(utf8) + 1);
    Reserve(units);
    ConvertUtf8ToUtf16(utf8, m_text);
}

Text::Text(int value)
{
    char digits[kNumberBufferSize];
    FormatString(digits, kNumberBufferSize, "%d", value);
    AssignNumber(*this, digits);
}

Text::Text(float value)
{
    char digits[kNumberBufferSize];
    FormatString(digits, kNumberBufferSize, "%f", static_cast<double>(value));
    AssignNumber(*this, digits);
}

Text::~Text()
{
    FreeOwned();
}

bool Text::IsLiteral(const char16_t* text)
{
    return text != nullptr && IsProgramReadOnlyData(text);
}

Text& Text::operator=(const char16_t* text)
{
    if (text == m_text)
        return *this;
    if (IsLiteral(text))
    {
        FreeOwned();
        DropBuffer(const_cast<char16_t*>(text));
    }
    else
    {
        Assign(text);
    }
    return *this;
}

Text& Text::operator=(const Text& other)
{
    return *this = other.GetWideCString();
}

Text& Text::operator=(Text&& other) noexcept
{
    if (&other == this)
        return *this;
    FreeOwned();
    m_capacityWord = (other.m_capacityWord & ~kManagerMark) | (m_capacityWord & kManagerMark);
    m_text = other.m_text;
    other.DropBuffer(nullptr);
    return *this;
}

void Text::Assign(const char16_t* source, std::uint32_t count)
{
    if (count == 0)
    {
        Empty();
        return;
    }
    const std::size_t length = BoundedTextLength(source, count);
    if (!IsOwned() || length >= GetCapacity())
    {
        const std::size_t capacity = CapacityFor(length + 1);
        char16_t* buffer = AllocateBuffer(capacity);
        CopyCharacters(buffer, source, length);
        buffer[length] = u'\0';
        Adopt(buffer, capacity);
        return;
    }
    CopyCharacters(m_text, source, length); // the source may lie in this buffer
    m_text[length] = u'\0';
}

void Text::Assign(const char16_t* source, std::uint32_t offset, std::uint32_t count)
{
    Assign(source + offset, count);
}

void Text::Assign(const Text& other, std::uint32_t position, std::uint32_t count)
{
    if (count == 0)
    {
        Empty();
        return;
    }
    const auto length = static_cast<std::uint32_t>(other.GetLength());
    const std::uint32_t start = std::min(position, length);
    Assign(other.GetWideCString() + start, std::min(count, length - start));
}

void Text::Clear()
{
    if (IsOwned())
    {
        FreeOwned();
        DropBuffer(nullptr);
    }
    else
    {
        m_text = const_cast<char16_t*>(s_emptyText);
    }
}

void Text::Release()
{
    Clear();
}

void Text::Empty()
{
    if (m_text == nullptr)
        return;
    if (IsOwned())
        m_text[0] = u'\0';
    else
        m_text = const_cast<char16_t*>(s_emptyText);
}

void Text::Reserve(std::uint32_t n)
{
    if (n <= GetCapacity())
        return;
    const auto length = static_cast<std::size_t>(GetLength());
    // An unowned text may be longer than the request: the new buffer always holds it.
    const std::size_t capacity = CapacityFor(std::max<std::size_t>(n, length + 1));
    char16_t* buffer = AllocateBuffer(capacity);
    CopyCharacters(buffer, GetWideCString(), length + 1);
    Adopt(buffer, capacity);
}

void Text::Resize(std::uint32_t n, char16_t fill)
{
    const auto length = static_cast<std::uint32_t>(GetLength());
    if (n == length)
        return;
    if (n < length)
    {
        if (IsOwned())
            m_text[n] = u'\0';
        else
            Assign(m_text, n);
        return;
    }
    Reserve(n + 1);
    std::fill(m_text + length, m_text + n, fill);
    m_text[n] = u'\0';
}

std::int32_t Text::GetLength() const
{
    return m_text != nullptr ? static_cast<std::int32_t>(TextLength(m_text)) : 0;
}

std::int32_t Text::Compare(const Text& other) const
{
    return CompareCharacters(GetWideCString(), other.GetWideCString(), SIZE_MAX);
}

std::int32_t Text::CompareAt(const Text& other, std::int32_t offset) const
{
    const std::int32_t start = std::clamp(offset, 0, GetLength());
    return CompareCharacters(GetWideCString() + start, other.GetWideCString(),
                        static_cast<std::size_t>(other.GetLength()));
}

bool Text::StartsWith(const Text& other) const
{
    return StartsWithText(ViewOf(*this), ViewOf(other));
}

bool Text::EndsWith(const Text& other) const
{
    return EndsWithText(ViewOf(*this), ViewOf(other));
}

std::int32_t Text::Find(const Text& other, std::int32_t start) const
{
    return FindText(ViewOf(*this), ViewOf(other), start);
}

std::int32_t Text::FindChar(char16_t ch, std::int32_t start) const
{
    return FindCharacter(ViewOf(*this), ch, start);
}

std::int32_t Text::FindLast(const Text& other, std::int32_t start) const
{
    return FindLastText(ViewOf(*this), ViewOf(other), start);
}

std::int32_t Text::FindLastChar(char16_t ch, std::int32_t start) const
{
    return FindLastCharacter(ViewOf(*this), ch, start);
}

std::int32_t Text::Count(char16_t ch) const
{
    return CountCharacter(ViewOf(*this), ch);
}

Text Text::Mid(std::uint32_t position, std::uint32_t count) const
{
    Text result;
    if (count == 0 || IsEmpty())
        return result;
    result.Assign(*this, position, count);
    return result;
}

Text Text::Left(std::uint32_t count) const
{
    return Mid(0, count);
}

Text Text::Right(std::uint32_t count) const
{
    const auto length = static_cast<std::uint32_t>(GetLength());
    return Mid(length - std::min(count, length), count);
}

void Text::Append(const char16_t* text)
{
    if (text == nullptr)
        return;
    const auto length = static_cast<std::size_t>(GetLength());
    const std::size_t added = TextLength(text);
    if (length == 0 && added == 0)
        return;
    if (length != 0)
        MakeOwned();
    const std::size_t combined = length + added;
    if (combined >= GetCapacity())
    {
        const std::size_t capacity = CapacityFor(combined + 1);
        char16_t* buffer = AllocateBuffer(capacity);
        CopyCharacters(buffer, GetWideCString(), length);
        CopyCharacters(buffer + length, text, added + 1); // before the old buffer goes: text may lie in it
        Adopt(buffer, capacity);
        return;
    }
    CopyCharacters(m_text + length, text, added + 1);
}

void Text::Trim()
{
    if (IsEmpty())
        return;
    const CharacterView<char16_t> trimmed = TrimmedText(ViewOf(*this), IsWideWhitespace);
    Assign(trimmed.data(), static_cast<std::uint32_t>(trimmed.size()));
}

std::int32_t Text::Replace(const Text& search, const Text& replacement, std::int32_t start, bool all)
{
    if (m_text == nullptr)
        return -1;
    MakeOwned();
    return ReplaceOccurrences(
        *this, search.GetLength(), replacement, &Text::GetWideCString, start, all,
        [&](std::int32_t from) { return Find(search, from); }, [this] { return m_text; });
}

String Text::ToAscii() const
{
    const CharacterView<char16_t> text = ViewOf(*this);
    String result;
    result.Reserve(static_cast<std::uint32_t>(text.size() + 1));
    // Narrowed in pieces through a small stack buffer; the reserved buffer takes every piece.
    char piece[kAsciiPieceSize];
    for (std::size_t done = 0; done < text.size();)
    {
        const std::size_t count = std::min(text.size() - done, sizeof(piece) - 1);
        for (std::size_t i = 0; i < count; ++i)
        {
            const char16_t unit = text[done + i];
            piece[i] = unit < 128 ? static_cast<char>(unit) : '?';
        }
        piece[count] = '\0';
        result.Append(piece);
        done += count;
    }
    return result;
}

void Text::SetManagerMark(bool marked)
{
    m_capacityWord = marked ? m_capacityWord | kManagerMark : m_capacityWord & ~kManagerMark;
}

void Text::MakeOwned()
{
    if (m_text != nullptr && !IsOwned())
        Assign(m_text);
}

void Text::Adopt(char16_t* buffer, std::size_t capacity)
{
    FreeOwned();
    m_text = buffer;
    m_capacityWord = capacity << 2 | (m_capacityWord & kManagerMark) | kOwnedFlag;
}

void Text::FreeOwned()
{
    if (IsOwned())
        delete[] m_text;
}

void Text::DropBuffer(char16_t* text)
{
    m_capacityWord &= kManagerMark;
    m_text = text;
}

Text operator+(const Text& left, const Text& right)
{
    Text result(left);
    result.Append(right.GetWideCString());
    return result;
}
