#include "foundation/text/Text.h"

#include "foundation/text/CharacterAlgorithms.h"
#include "foundation/text/CharacterBuffer.h"
#include "foundation/text/CharacterClass.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/String.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/Utf8ToUtf16.h"
#include "platform/module/ReadOnlyData.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr std::int32_t kNumberBufferSize = 256;
constexpr std::size_t kSmallBufferBytes = 256;
constexpr std::size_t kAsciiPieceSize = 256;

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
    TextBuffer::CopyConstruct(*this, other);
}

Text::Text(const char16_t* text)
{
    Assign(text);
}

Text::Text(const char* utf8)
{
    if (utf8 == nullptr)
        return;
    // This platform has no MultiByteToWideChar: the project's own UTF-8 converter measures and converts
    // in the same two steps (code page 65001 without flags; a malformed sequence becomes U+FFFD).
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

// Asks the same cache as String::IsLiteral rather than keeping a copy of its own. Here the read-only data
// is several loaded segments of the program, which only the platform layer (our one door to the
// system's loader) locates and keeps; a second copy in Text would hold the very same ranges.
bool Text::IsLiteral(const char16_t* text)
{
    return text != nullptr && IsProgramReadOnlyData(text);
}

Text& Text::operator=(const char16_t* text)
{
    TextBuffer::AssignPointer(*this, text);
    return *this;
}

Text& Text::operator=(const Text& other)
{
    return *this = other.GetWideCString();
}

void Text::Assign(const char16_t* source, std::uint32_t count)
{
    TextBuffer::Assign(*this, source, count);
}

void Text::Assign(const char16_t* source, std::uint32_t offset, std::uint32_t count)
{
    Assign(source + offset, count);
}

void Text::Assign(const Text& other, std::uint32_t position, std::uint32_t count)
{
    TextBuffer::AssignPart(*this, other, position, count);
}

void Text::Clear()
{
    TextBuffer::Release(*this);
}

void Text::Release()
{
    Clear();
}

void Text::Empty()
{
    TextBuffer::Empty(*this);
}

void Text::Reserve(std::uint32_t n)
{
    TextBuffer::Reserve(*this, n);
}

void Text::Resize(std::uint32_t n, char16_t fill)
{
    TextBuffer::Resize(*this, n, fill);
}

std::int32_t Text::GetLength() const
{
    return TextBuffer::Length(*this);
}

std::int32_t Text::Compare(const Text& other) const
{
    return CompareCharacters(GetWideCString(), other.GetWideCString(), SIZE_MAX);
}

std::int32_t Text::CompareAt(const Text& other, std::int32_t offset) const
{
    // An offset before the start or past the end would read characters outside the text's buffer; kept
    // within it, an offset past the end compares the empty tail and so answers "less" for any non-empty
    // other, as a text that is too short should.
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
    return TextBuffer::Mid(*this, position, count);
}

Text Text::Left(std::uint32_t count) const
{
    return Mid(0, count);
}

Text Text::Right(std::uint32_t count) const
{
    return TextBuffer::Right(*this, count);
}

void Text::Append(const char16_t* text)
{
    TextBuffer::Append(*this, text);
}

void Text::Trim()
{
    TextBuffer::Trim(*this, IsWideWhitespace);
}

std::int32_t Text::Replace(const Text& search, const Text& replacement, std::int32_t start, bool all)
{
    return TextBuffer::Replace(*this, search, replacement, start, all,
                               [&](std::int32_t from) { return Find(search, from); });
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

std::size_t Text::CapacityFor(std::size_t characters)
{
    const std::size_t bytes = 2 * characters + 2;
    if (bytes <= kSmallBufferBytes)
        return std::bit_ceil(bytes);
    return (bytes + 7) & ~static_cast<std::size_t>(7);
}

char16_t* Text::AllocateBuffer(std::size_t capacity)
{
    return AllocateCharacters<char16_t>(capacity, "Text");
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
    return TextBuffer::Concatenate(left, right);
}
