/*
 * Implements the 8-bit string on a text pointer and a capacity word that also carries the
 * ownership flag. The pointer may be null, refer to a literal in the program's read-only data, or
 * refer to a heap buffer, and FreeOwned deletes it only when the flag is set. Code that changes
 * characters in place therefore gets an owned buffer first, through MakeOwned or, in Quote,
 * through AllocateBuffer and Adopt. Much of the storage work is passed to TextBuffer and much of
 * the searching to the shared character algorithms.
 */
#include "foundation/text/String.h"

#include "foundation/text/CharacterAlgorithms.h"
#include "foundation/text/CharacterBuffer.h"
#include "foundation/text/CharacterClass.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/TextBuffer.h"
#include "platform/module/ReadOnlyData.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace
{
// Bounds Format, Printf and the number constructors: longer results are cut to 511 characters plus
// the terminator. The longest "%f" text of a finite float, 47 characters with its sign, fits
// easily.
constexpr std::int32_t kFormatBufferSize = 512;

CharacterView<char> ViewOf(const char* text)
{
    return CharacterView<char>(text);
}
} // namespace

const char String::s_emptyText[1] = {'\0'};
// Initialised at compile time, so constructors of other globals can use it whatever order they run
// in.
constinit const String String::kEmpty{SharedEmptyTag{}};

String::String(const char* text)
{
    // A literal outlives the string, so its address is kept instead of a copy. The const_cast
    // holds only as long as nothing writes through m_text before the text has been made owned.
    if (IsLiteral(text))
        m_text = const_cast<char*>(text);
    else
        Assign(text);
}

String::String(const String& other)
{
    TextBuffer::CopyConstruct(*this, other);
}

String::String(String&& other) noexcept : m_capacityWord(other.m_capacityWord), m_text(other.m_text)
{
    // Both destructors would otherwise free the same buffer.
    other.m_capacityWord = 0;
    other.m_text = nullptr;
}

String::String(const std::string& text)
{
    // Held to kAll before the cast, so that a size beyond 32 bits cannot wrap to a small count.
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
    // "%f" writes six decimals: 0.5 becomes "0.500000" and 0.0000001 becomes "0.000000", so the
    // text need not convert back to the same value.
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
    TextBuffer::AssignPointer(*this, text);
    return *this;
}

String& String::operator=(const String& other)
{
    if (&other == this)
        return *this;
    // m_text is a plain pointer, so this calls the const char* overload and does not come back
    // here.
    if (IsLiteral(other.m_text))
        return *this = other.m_text;
    Assign(other.GetCString());
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    // Without this test, FreeOwned would delete the very buffer that is about to be taken over.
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
    TextBuffer::Assign(*this, source, count);
}

void String::Assign(const char* source, std::uint32_t offset, std::uint32_t count)
{
    Assign(source + offset, count);
}

void String::Assign(const String& other, std::uint32_t position, std::uint32_t count)
{
    TextBuffer::AssignPart(*this, other, position, count);
}

// end lies one past the last character and must not come before begin: a negative difference would
// turn into a huge unsigned count.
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
    // The text is built on the stack and assigned afterwards, so the format or an argument may
    // point into this string's own buffer. The caller that started the va_list also ends it.
    char buffer[kFormatBufferSize];
    FormatStringV(buffer, kFormatBufferSize, format, arguments);
    Assign(buffer);
}

void String::Empty()
{
    TextBuffer::Empty(*this);
}

void String::Release()
{
    TextBuffer::Release(*this);
}

void String::Reserve(std::uint32_t n)
{
    TextBuffer::Reserve(*this, n);
}

void String::Resize(std::uint32_t n, char fill)
{
    TextBuffer::Resize(*this, n, fill);
}

std::int32_t String::GetLength() const
{
    return TextBuffer::Length(*this);
}

std::int32_t String::Compare(const char* text) const
{
    // A null text compares as the empty one.
    return CompareCharacters(GetCString(), text != nullptr ? text : s_emptyText, SIZE_MAX);
}

std::int32_t String::CompareNoCase(const char* text) const
{
    // strcasecmp accepts no null pointer, so text must be a real one here, unlike in Compare.
    return strcasecmp(GetCString(), text);
}

std::int32_t String::CompareAt(const char* text, std::int32_t offset) const
{
    // An offset before the start or past the end would compare bytes outside the text: it is held to
    // the text's ends.
    const std::int32_t start = std::clamp(offset, 0, GetLength());
    // Only as many characters as text has are compared, so 0 means that text occurs at the offset,
    // not that the rest equals it: "image.png" with "age" at offset 2 gives 0.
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
    // A negative start is outside the text, as in FindText (CharacterAlgorithms.h).
    const std::int32_t length = GetLength();
    if (m_text == nullptr || start < 0 || start >= length)
        return -1;
    const std::size_t textLength = TextLength(text);
    // An empty text is found at start itself, but only within the string: a start at or past the
    // length has already returned -1.
    if (textLength == 0)
        return start;
    // The last index where the text still fits: 10 characters and a text of 3 give 7. It is
    // negative when the text is longer than the string, and the next test then ends the search.
    const std::int32_t last = length - static_cast<std::int32_t>(textLength);
    if (last < start)
        return -1;
    // The whole text is compared only where the first characters can match. A first character that is no
    // letter has one case, so the library finds those places.
    if (!std::isalpha(static_cast<unsigned char>(text[0])))
    {
        const char* end = m_text + last + 1;
        for (const char* at = m_text + start; at < end; ++at)
        {
            // Looking for ".png" in "a.b.PNG", last is 3: memchr stops at 1, where the comparison
            // fails, then resumes at 2 and stops at 3, which matches. Since end is last + 1, no
            // place is tried where the text would not fit.
            at = static_cast<const char*>(std::memchr(at, text[0], static_cast<std::size_t>(end - at)));
            if (at == nullptr)
                return -1;
            if (strncasecmp(at, text, textLength) == 0)
                return static_cast<std::int32_t>(at - m_text);
        }
        return -1;
    }
    // A letter matches itself with the case bit (0x20) set on both.
    constexpr char kCaseBit = 0x20;
    // 'P' is 0x50 and 'p' is 0x70, and both give 0x70 with the bit set. This only filters the
    // places; strncasecmp decides.
    const char first = static_cast<char>(text[0] | kCaseBit);
    for (std::int32_t i = start; i <= last; ++i)
        if (static_cast<char>(m_text[i] | kCaseBit) == first && strncasecmp(m_text + i, text, textLength) == 0)
            return i;
    return -1;
}

std::int32_t String::FindChar(char ch, std::int32_t start) const
{
    return FindCharacter(ViewOf(GetCString()), ch, start);
}

std::int32_t String::FindCharNoCase(char ch, std::int32_t start) const
{
    // A negative start is outside the text, as in FindText (CharacterAlgorithms.h).
    const std::int32_t length = GetLength();
    if (m_text == nullptr || start < 0 || start >= length)
        return -1;
    // Only the string's own characters are lowered, so ch has to be passed in lower case.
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
    return TextBuffer::Mid(*this, position, count);
}

String String::Left(std::uint32_t count) const
{
    return Mid(0, count);
}

String String::Right(std::uint32_t count) const
{
    return TextBuffer::Right(*this, count);
}

void String::Append(const char* text)
{
    TextBuffer::Append(*this, text);
}

void String::ToLower()
{
    if (m_text == nullptr)
        return;
    // Must come before m_text is read into the cursor: the text may be a literal, which cannot be
    // written, and owning it can change the pointer.
    TextBuffer::MakeOwned(*this);
    for (char* cursor = m_text; *cursor != '\0'; ++cursor)
        *cursor = ToLowerChar(*cursor);
}

void String::ToUpper()
{
    if (m_text == nullptr)
        return;
    TextBuffer::MakeOwned(*this);
    for (char* cursor = m_text; *cursor != '\0'; ++cursor)
        *cursor = ToUpperChar(*cursor);
}

void String::Trim()
{
    TextBuffer::Trim(*this, IsWhitespace);
}

std::int32_t String::Replace(const String& search, const String& replacement, std::int32_t start, bool all,
                             bool caseSensitive)
{
    // The search is handed over as a function from a start index to the next match, so the choice
    // of letter case stays here.
    return TextBuffer::Replace(*this, search, replacement, start, all,
                               [&](std::int32_t from)
                               {
                                   return caseSensitive ? Find(search.GetCString(), from)
                                                        : FindNoCase(search.GetCString(), from);
                               });
}

std::int32_t String::ReplaceNoCase(const String& search, const String& replacement, std::int32_t start, bool all)
{
    return Replace(search, replacement, start, all, false);
}

void String::Quote(char quote)
{
    const char* source = GetCString();
    const auto length = static_cast<std::size_t>(GetLength());
    // One extra place for each quote inside and two for the enclosing pair: a"b has 3 characters,
    // 1 quote and a quoted length of 6, for which CapacityFor gives 8.
    const std::size_t quotedLength = length + static_cast<std::size_t>(Count(quote)) + 2;
    // The rule applied to the quoted length itself: it still leaves room for the terminator.
    const std::size_t capacity = CapacityFor(quotedLength);

    // Filled from the back, so the source may be the destination: the result is longer.
    char* destination = IsOwned() && GetCapacity() >= capacity ? m_text : AllocateBuffer(capacity);
    char* out = destination + quotedLength;
    *--out = quote;
    // With i characters left to copy, out stands at i + 1 plus the number of quotes among them.
    // Writes therefore land at index i or above, and source[i - 1] is still intact when it is read
    // the second time.
    for (std::size_t i = length; i > 0; --i)
    {
        *--out = source[i - 1];
        if (source[i - 1] == quote)
            *--out = quote;
    }
    *--out = quote;
    // Adopt frees the old buffer, which source may point into, so it has to wait until the copying
    // is done.
    if (destination != m_text)
        Adopt(destination, capacity);
    TextBuffer::Terminate(*this, quotedLength);
}

void String::Unquote(char quote)
{
    if (m_text == nullptr)
        return;
    TextBuffer::MakeOwned(*this);
    const char* in = m_text;
    const char* end = m_text + GetLength();
    // The enclosing pair first, so that a quoted text beginning or ending with a doubled quote (or the
    // quoted empty text) comes back as it was.
    if (end - in >= 2 && in[0] == quote && end[-1] == quote)
    {
        ++in;
        --end;
    }
    // Compacts in place: a step writes at most one character and reads at least one, so out never
    // overtakes in.
    char* out = m_text;
    for (; in < end; ++in)
    {
        // A single quote is dropped. With the enclosing pair gone, "a""b" leaves a""b, which
        // becomes a"b. The bound in the next test keeps the removed closing quote from being taken
        // as the second half of a doubled one.
        if (*in != quote)
            *out++ = *in;
        else if (in + 1 < end && in[1] == quote)
            *out++ = *++in; // a doubled quote stays as one
    }
    TextBuffer::Terminate(*this, static_cast<std::size_t>(out - m_text));
}

std::size_t String::CapacityFor(std::size_t characters)
{
    // Rounds up to the next multiple of 8 above the count, so there is room for the terminator: 0
    // and 7 give 8, while 8 gives 16.
    return (characters + 8) & ~static_cast<std::size_t>(7);
}

char* String::AllocateBuffer(std::size_t capacity)
{
    return AllocateCharacters<char>(capacity, "String");
}

// Takes ownership of a buffer that must come from new[], since FreeOwned uses delete[]. It must
// not be the current owned buffer, which is freed first.
void String::Adopt(char* buffer, std::size_t capacity)
{
    FreeOwned();
    m_text = buffer;
    // Doubling leaves the lowest bit clear, making room for the flag beside the capacity: 16 is
    // stored as 32 plus the flag.
    m_capacityWord = capacity * 2 | kOwnedFlag;
}

void String::FreeOwned()
{
    // Leaves both fields unchanged, so after a deletion m_text dangles until the caller sets them,
    // as Adopt and the move assignment do at once.
    if (IsOwned())
        delete[] m_text;
}

// Forgets the current buffer without freeing it; whoever calls this must already have freed it or
// taken it over. The new text is held as not owned.
void String::DropBuffer(char* text)
{
    m_capacityWord = 0;
    m_text = text;
}

String operator+(const String& left, const String& right)
{
    return TextBuffer::Concatenate(left, right);
}
