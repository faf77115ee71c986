#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The engine's 8-bit text value.
//
// Text in the program's read-only data (string literals) is referenced in place and never copied or
// freed; any other text is copied into a buffer the String owns. Every operation that writes first turns
// a referenced literal into an owned copy. The length is not stored but measured on each call.
//
// A String holds a capacity word (bit 0: the buffer is owned; the other bits: the buffer's capacity in
// bytes times two) and the character pointer, which is null (no text, reads as empty), a literal or the
// owned buffer.
class String
{
public:
    // A count meaning "the whole source".
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
    // An empty String for default names and arguments passed by reference.
    static const String kEmpty;

    String() = default;
    // A literal is referenced, any other text copied. The text must not be null.
    String(const char* text);
    // Shares a literal; copies anything else (a String without text included) into an owned buffer.
    String(const String& other);
    String(String&& other) noexcept;
    explicit String(const std::string& text);
    explicit String(int value);
    explicit String(float value);
    ~String();

    // A String formatted by FormatString through a 512-byte buffer: at most 511 characters survive.
    static String Format(const char* format, ...);

    // True when the text lies in the program's read-only data.
    static bool IsLiteral(const char* text);

    // Assignment. A literal is referenced; any other text is copied. Assigning the held pointer does
    // nothing. The text must not be null.
    String& operator=(const char* text);
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;

    // Copies at most count characters of the source. A count of 0 empties the String (see Empty).
    // Never references a literal.
    void Assign(const char* source, std::uint32_t count = kAll);
    void Assign(const char* source, std::uint32_t offset, std::uint32_t count);
    // At most count characters of the other's text from the position on.
    void Assign(const String& other, std::uint32_t position, std::uint32_t count);
    // The characters from begin up to (not including) end.
    void AssignRange(const char* begin, const char* end);
    // Formats like Format and assigns the result.
    void Printf(const char* format, ...);

    // Empties the text: no text stays without text, an owned buffer is kept, anything else becomes the
    // shared empty text.
    void Empty();
    // Frees an owned buffer (leaving the String without text); an unowned String gets the empty text.
    void Release();
    // Makes room for at least n bytes (terminator included) in an owned buffer.
    void Reserve(std::uint32_t n);
    // Cuts the text to n characters or extends it to n with the fill character.
    void Resize(std::uint32_t n, char fill);

    // Queries; none of them allocates.
    const char* GetCString() const { return m_text != nullptr ? m_text : s_emptyText; }
    std::int32_t GetLength() const;
    bool IsEmpty() const { return m_text == nullptr || m_text[0] == '\0'; }
    // Byte-wise comparison as unsigned bytes: -1, 0 or 1. A null text reads as empty.
    std::int32_t Compare(const char* text) const;
    bool operator==(const String& other) const { return Compare(other.GetCString()) == 0; }
    bool operator<(const String& other) const { return Compare(other.GetCString()) < 0; }
    // Case-insensitive comparison: negative, zero or positive.
    std::int32_t CompareNoCase(const char* text) const;
    // strncmp of the text from the offset against the whole argument.
    std::int32_t CompareAt(const char* text, std::int32_t offset) const;
    // False for an empty argument or one longer than the text.
    bool StartsWith(const char* text) const;
    bool EndsWith(const char* text) const;

    // Searches return the index found or -1; a start outside the text finds nothing.
    std::int32_t Find(const char* text, std::int32_t start = 0) const;
    std::int32_t FindNoCase(const char* text, std::int32_t start = 0) const;
    std::int32_t FindChar(char ch, std::int32_t start = 0) const;
    // Lower-cases each character of the text before comparing it with ch (ch itself is taken as it is).
    std::int32_t FindCharNoCase(char ch, std::int32_t start = 0) const;
    // Backward searches from the smaller of start and the last index.
    std::int32_t FindLast(const char* text, std::int32_t start = INT32_MAX) const;
    std::int32_t FindLastChar(char ch, std::int32_t start = INT32_MAX) const;
    std::int32_t Count(char ch) const;

    // Parts of the text. Positions and counts beyond the text are limited to it.
    String Mid(std::uint32_t position, std::uint32_t count = kAll) const;
    String Left(std::uint32_t count) const;
    String Right(std::uint32_t count) const;

    // In-place changes; a referenced literal is copied first.
    void Append(const char* text);
    void ToLower();
    void ToUpper();
    // Removes leading and trailing spaces, tabs, carriage returns and line feeds.
    void Trim();
    // Replaces the first (or every) occurrence of search at or after start. Returns the index just
    // behind the inserted text after a single replacement, -1 when nothing was found and after a
    // replace-all. Replaced text is not searched again. An empty search text finds nothing.
    // The result is where a further search would go on, the same for every replace of the engine
    // (Text's too): a replace-all has searched to the end and leaves nowhere to go on, even when it
    // replaced something. A caller that must know whether the text changed compares it.
    std::int32_t Replace(const String& search, const String& replacement, std::int32_t start = 0, bool all = false,
                         bool caseSensitive = true);
    std::int32_t ReplaceNoCase(const String& search, const String& replacement, std::int32_t start = 0,
                               bool all = false);
    // Encloses the text in quote characters, doubling every quote character inside.
    void Quote(char quote);
    // The inverse of Quote: removes the enclosing quote characters, keeps one of each doubled pair inside
    // and drops any other quote character.
    void Unquote(char quote);

    // Numbers and booleans read from the text (StringConversions.cpp). The readers take what the C
    // library's "%d" and "%f" take, in the "C" locale whatever the process locale; a text that does not
    // start with a number reads as 0, and the checked forms say whether a number was read.
    std::int32_t ToInt() const;
    float ToFloat() const;
    std::int32_t ToIntChecked(bool& ok) const;
    float ToFloatChecked(bool& ok) const;
    // True for "true" in any letter case and for exactly "1".
    bool ToBool() const;

    // Appends to out the pieces of the text between occurrences of the delimiter (StringSplit.cpp).
    // Empty pieces stay: two delimiters in a row give an empty piece, the empty text one empty piece.
    static void Split(const String& text, const String& delimiter, std::vector<String>& out);

    // The owned buffer's size in bytes; 0 when nothing is owned.
    std::size_t GetCapacity() const { return m_capacityWord >> 1; }
    bool IsOwned() const { return (m_capacityWord & kOwnedFlag) != 0; }

private:
    friend struct TextBuffer;

    static constexpr std::size_t kOwnedFlag = 1;
    static const char s_emptyText[1];

    struct SharedEmptyTag
    {
    };
    constexpr explicit String(SharedEmptyTag) : m_text(const_cast<char*>(s_emptyText)) {}

    // The growth rule: a buffer for m characters (terminator included) gets (m + 8) rounded down to a
    // multiple of 8 bytes, which leaves room for at least one more character.
    static std::size_t CapacityFor(std::size_t characters);
    static char* AllocateBuffer(std::size_t capacity);

    void AssignFormatted(const char* format, va_list arguments);
    // Installs a new owned buffer, freeing the old one if it was owned.
    void Adopt(char* buffer, std::size_t capacity);
    void FreeOwned();
    // Forgets the buffer and holds text instead, owning nothing.
    void DropBuffer(char* text);

    // Pointer-sized like the pointer beside it: a String is two 8-byte words on a 64-bit machine
    // whatever this word's width, and the wider word holds the capacity of any buffer.
    std::size_t m_capacityWord = 0;
    char* m_text = nullptr;
};

// A copy of the first (a literal stays shared) with the second appended.
String operator+(const String& left, const String& right);
