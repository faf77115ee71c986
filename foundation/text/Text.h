#pragma once

#include <cstddef>
#include <cstdint>

class String;

// The engine's UTF-16 text value: everything the player reads on screen.
//
// Like String, text in the program's read-only data (u"..." literals) can be referenced in place, any
// other text is copied into a buffer the Text owns, every in-place change first turns a referenced
// literal into an owned copy, and the length is measured on each call. Characters are 16-bit UTF-16
// units; no operation interprets surrogate pairs. They are char16_t, never wchar_t: wchar_t is 32 bits
// wide on this system, so a wide text there is not UTF-16.
//
// A Text holds a capacity word (bit 0: the buffer is owned; bit 1: the text manager's mark; the other
// bits: the buffer's capacity in characters times four) and the character pointer, which is null (no
// text, reads as empty), a literal or the owned buffer.
//
// Owned buffers grow by one rule: to hold m characters (terminator included) a buffer gets c
// characters, where b = 2m + 2 and c is the smallest power of two not below b while b is at most 256,
// else b rounded up to a multiple of 8.
class Text
{
public:
    // A count meaning "the whole source".
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;

    Text() = default;
    // Shares a literal; copies anything else (a Text without text included) into an owned buffer.
    Text(const Text& other);
    // Always copies, a literal too. The text must not be null.
    Text(const char16_t* text);
    // Converts UTF-8 text. A null text leaves the Text without text.
    Text(const char* utf8);
    explicit Text(int value);
    explicit Text(float value);
    ~Text();

    // True when the text lies in the program's read-only data.
    static bool IsLiteral(const char16_t* text);

    // Assigning the held pointer does nothing; a literal is referenced, any other text copied. The text
    // must not be null.
    Text& operator=(const char16_t* text);
    // Takes the other's characters as operator= of a text pointer does, a temporary's too, so that an
    // owned buffer with room for them is kept.
    Text& operator=(const Text& other);

    // Copies at most count characters of the source. A count of 0 empties the Text (see Empty). Never
    // references a literal. The source must not be null.
    void Assign(const char16_t* source, std::uint32_t count = kAll);
    void Assign(const char16_t* source, std::uint32_t offset, std::uint32_t count);
    // At most count characters of the other's text from the position on.
    void Assign(const Text& other, std::uint32_t position, std::uint32_t count);

    // Frees an owned buffer (leaving the Text without text); an unowned Text gets the empty text.
    void Clear();
    // The same as Clear.
    void Release();
    // Empties the text: no text stays without text, an owned buffer is kept, anything else becomes the
    // shared empty text.
    void Empty();
    // Makes room for at least n characters (terminator included) in an owned buffer.
    void Reserve(std::uint32_t n);
    // Cuts the text to n characters or extends it to n with the fill character.
    void Resize(std::uint32_t n, char16_t fill);

    // Queries; none of them allocates.
    const char16_t* GetWideCString() const { return m_text != nullptr ? m_text : s_emptyText; }
    std::int32_t GetLength() const;
    bool IsEmpty() const { return m_text == nullptr || m_text[0] == u'\0'; }
    // Unit by unit as unsigned 16-bit values, a prefix ordering first: -1, 0 or 1.
    std::int32_t Compare(const Text& other) const;
    bool operator==(const Text& other) const { return Compare(other) == 0; }
    bool operator<(const Text& other) const { return Compare(other) < 0; }
    // The text from the offset against the other over the other's length: -1, 0 or 1.
    std::int32_t CompareAt(const Text& other, std::int32_t offset) const;
    // False for an empty argument or one longer than the text.
    bool StartsWith(const Text& other) const;
    bool EndsWith(const Text& other) const;

    // Searches return the index found or -1; a start outside the text finds nothing.
    std::int32_t Find(const Text& other, std::int32_t start = 0) const;
    std::int32_t FindChar(char16_t ch, std::int32_t start = 0) const;
    // Backward searches from the smaller of start and the last index.
    std::int32_t FindLast(const Text& other, std::int32_t start = INT32_MAX) const;
    std::int32_t FindLastChar(char16_t ch, std::int32_t start = INT32_MAX) const;
    std::int32_t Count(char16_t ch) const;

    // Parts of the text. Positions and counts beyond the text are limited to it.
    Text Mid(std::uint32_t position, std::uint32_t count = kAll) const;
    Text Left(std::uint32_t count) const;
    Text Right(std::uint32_t count) const;

    // In-place changes; a referenced literal is copied first. A null text is ignored.
    void Append(const char16_t* text);
    // Removes leading and trailing spaces, tabs, carriage returns and line feeds.
    void Trim();
    // Replaces the first (or every) occurrence of search at or after start, case-sensitively. Returns
    // the index just behind the inserted text after a single replacement, -1 when nothing was found and
    // after a replace-all. Replaced text is not searched again. An empty search text finds nothing.
    std::int32_t Replace(const Text& search, const Text& replacement, std::int32_t start = 0, bool all = false);

    // An 8-bit copy: characters below 128 as their byte, every other one as '?'.
    String ToAscii() const;

    // The owned buffer's capacity in characters; 0 when nothing is owned.
    std::size_t GetCapacity() const { return m_capacityWord >> 2; }
    bool IsOwned() const { return (m_capacityWord & kOwnedFlag) != 0; }
    // The text manager's mark on the texts it stores, set by the manager (which has no other way into the
    // capacity word); no other operation of Text sets or reads it. It stays with this Text whatever its
    // buffer does.
    bool HasManagerMark() const { return (m_capacityWord & kManagerMark) != 0; }
    void SetManagerMark(bool marked);

private:
    friend struct TextBuffer;

    static constexpr std::size_t kOwnedFlag = 1;
    static constexpr std::size_t kManagerMark = 2;
    static const char16_t s_emptyText[1];

    // The growth rule above: the capacity of a buffer for m characters, terminator included.
    static std::size_t CapacityFor(std::size_t characters);
    static char16_t* AllocateBuffer(std::size_t capacity);

    // Installs a new owned buffer, freeing the old one if it was owned.
    void Adopt(char16_t* buffer, std::size_t capacity);
    void FreeOwned();
    // Forgets the buffer: the word keeps only the manager's mark.
    void DropBuffer(char16_t* text);

    // Pointer-sized like the pointer beside it, as String's.
    std::size_t m_capacityWord = 0;
    char16_t* m_text = nullptr;
};

// A copy of the first (a literal stays shared) with the second appended.
Text operator+(const Text& left, const Text& right);
