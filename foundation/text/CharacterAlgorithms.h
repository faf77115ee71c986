#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The character algorithms String (char) and Text (char16_t) share: length, copying, comparison,
// searching, counting and trimming over zero-terminated texts.
// Characters compare as unsigned values; indices and results follow the text values' conventions
// (an index found or -1).

template <typename Character>
using CharacterView = std::basic_string_view<Character>;

template <typename Character>
std::size_t TextLength(const Character* text)
{
    return std::char_traits<Character>::length(text);
}

// The length of the text, but at most limit.
template <typename Character>
std::size_t BoundedTextLength(const Character* text, std::size_t limit)
{
    std::size_t length = 0;
    while (length < limit && text[length] != Character{})
        ++length;
    return length;
}

// Copies count characters; source and destination may overlap.
template <typename Character>
void CopyCharacters(Character* destination, const Character* source, std::size_t count)
{
    std::memmove(destination, source, count * sizeof(Character));
}

// Compares at most count characters as unsigned values, stopping at a terminator common to both: a text
// that is a prefix of the other orders first. -1, 0 or 1.
template <typename Character>
std::int32_t CompareCharacters(const Character* left, const Character* right, std::size_t count)
{
    using Traits = std::char_traits<Character>;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!Traits::eq(left[i], right[i]))
            return Traits::lt(left[i], right[i]) ? -1 : 1;
        if (left[i] == Character{})
            return 0;
    }
    return 0;
}

// True when the search text is not empty, not longer than the text and stands at its beginning (or end).
template <typename Character>
bool StartsWithText(CharacterView<Character> text, CharacterView<Character> search)
{
    return !search.empty() && text.starts_with(search);
}

template <typename Character>
bool EndsWithText(CharacterView<Character> text, CharacterView<Character> search)
{
    return !search.empty() && text.ends_with(search);
}

// Forward searches: -1 for a start outside the text, else the first index at or after the start. A
// negative start is outside the text too: the search would begin before the text's first character and
// read memory that is not the text's.
template <typename Character>
std::int32_t FindText(CharacterView<Character> text, CharacterView<Character> search, std::int32_t start)
{
    if (start < 0 || static_cast<std::size_t>(start) >= text.size())
        return -1;
    const std::size_t found = text.find(search, static_cast<std::size_t>(start));
    return found != CharacterView<Character>::npos ? static_cast<std::int32_t>(found) : -1;
}

template <typename Character>
std::int32_t FindCharacter(CharacterView<Character> text, Character ch, std::int32_t start)
{
    return FindText(text, CharacterView<Character>(&ch, 1), start);
}

// Backward searches from the smaller of start and the last index: -1 for an empty text or a negative
// start, else the last index at or before that where the whole search text stands.
template <typename Character>
std::int32_t FindLastText(CharacterView<Character> text, CharacterView<Character> search, std::int32_t start)
{
    if (text.empty() || start < 0)
        return -1;
    const std::size_t from = std::min(static_cast<std::size_t>(start), text.size() - 1);
    const std::size_t found = text.rfind(search, from);
    return found != CharacterView<Character>::npos ? static_cast<std::int32_t>(found) : -1;
}

template <typename Character>
std::int32_t FindLastCharacter(CharacterView<Character> text, Character ch, std::int32_t start)
{
    return FindLastText(text, CharacterView<Character>(&ch, 1), start);
}

template <typename Character>
std::int32_t CountCharacter(CharacterView<Character> text, Character ch)
{
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), ch));
}

// The text without the leading and trailing characters the predicate calls whitespace.
template <typename Character, typename IsSpace>
CharacterView<Character> TrimmedText(CharacterView<Character> text, IsSpace isSpace)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
