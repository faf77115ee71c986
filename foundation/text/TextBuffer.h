#pragma once

#include "foundation/text/CharacterAlgorithms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The buffer bookkeeping String and Text share: literals referenced in place, owned buffers copied into,
// grown and released by the same steps. Only the growth rule and the layout of the capacity word differ,
// so each value supplies (privately, as a friend of this struct):
//   m_text                          its characters: null, a literal or the owned buffer;
//   IsOwned(), GetCapacity()        whether it owns m_text and how many characters that buffer holds;
//   s_emptyText                     the shared empty text;
//   CapacityFor(m)                  its growth rule: the capacity of a buffer for m characters, the
//                                   terminator included;
//   AllocateBuffer(capacity)        a new buffer of that many characters;
//   Adopt(buffer, capacity)         installs a new owned buffer, freeing an owned old one;
//   FreeOwned()                     frees an owned buffer;
//   DropBuffer(text)                forgets the buffer and holds text instead, owning nothing.
struct TextBuffer
{
    template <typename Value>
    using CharacterOf = std::remove_pointer_t<decltype(Value::m_text)>;

    // The characters, or the shared empty text for a value without text.
    template <typename Value>
    static const CharacterOf<Value>* Characters(const Value& value)
    {
        return value.m_text != nullptr ? value.m_text : Value::s_emptyText;
    }

    // Shares a literal; copies anything else (a value without text included) into an owned buffer.
    template <typename Value>
    static void CopyConstruct(Value& value, const Value& other)
    {
        if (Value::IsLiteral(other.m_text))
            value.m_text = other.m_text;
        else
            value.Assign(Characters(other));
    }

    // Nothing for the held pointer; a literal is referenced, any other text copied.
    template <typename Value>
    static void AssignPointer(Value& value, const CharacterOf<Value>* text)
    {
        if (text == value.m_text)
            return;
        if (Value::IsLiteral(text))
        {
            value.FreeOwned();
            value.DropBuffer(const_cast<CharacterOf<Value>*>(text));
        }
        else
        {
            value.Assign(text);
        }
    }

    // Copies at most count characters of the source; a count of 0 empties the value.
    template <typename Value>
    static void Assign(Value& value, const CharacterOf<Value>* source, std::uint32_t count)
    {
        if (count == 0)
        {
            Empty(value);
            return;
        }
        const std::size_t length = BoundedTextLength(source, count);
        if (!value.IsOwned() || length >= value.GetCapacity())
        {
            // The old buffer goes first. The source never lies in it: a text in an owned buffer is
            // shorter than its capacity, so it is copied in place below.
            value.FreeOwned();
            value.DropBuffer(nullptr);
            const std::size_t capacity = Value::CapacityFor(length + 1);
            value.Adopt(Value::AllocateBuffer(capacity), capacity);
        }
        CopyCharacters(value.m_text, source, length); // the source may lie in this buffer
        Terminate(value, length);
    }

    // Ends the text of an owned buffer after length characters.
    template <typename Value>
    static void Terminate(Value& value, std::size_t length)
    {
        value.m_text[length] = CharacterOf<Value>{};
    }

    // The number of characters before the terminator, measured on every call.
    template <typename Value>
    static std::int32_t Length(const Value& value)
    {
        return value.m_text != nullptr ? static_cast<std::int32_t>(TextLength(value.m_text)) : 0;
    }

    // At most count characters of the other's text from the position on.
    template <typename Value>
    static void AssignPart(Value& value, const Value& other, std::uint32_t position, std::uint32_t count)
    {
        if (count == 0)
        {
            Empty(value);
            return;
        }
        const auto length = static_cast<std::uint32_t>(other.GetLength());
        // A position past the end would copy from behind the other's terminator: it reads as the end.
        const std::uint32_t start = std::min(position, length);
        value.Assign(Characters(other) + start, std::min(count, length - start));
    }

    // No text stays without text, an owned buffer is kept, anything else becomes the shared empty text.
    template <typename Value>
    static void Empty(Value& value)
    {
        if (value.m_text == nullptr)
            return;
        if (value.IsOwned())
            Terminate(value, 0);
        else
            value.m_text = const_cast<CharacterOf<Value>*>(Value::s_emptyText);
    }

    // Frees an owned buffer, leaving the value without text; an unowned value gets the empty text.
    template <typename Value>
    static void Release(Value& value)
    {
        if (value.IsOwned())
        {
            value.FreeOwned();
            value.DropBuffer(nullptr);
        }
        else
        {
            value.m_text = const_cast<CharacterOf<Value>*>(Value::s_emptyText);
        }
    }

    // Makes room for at least n characters, terminator included, in an owned buffer.
    template <typename Value>
    static void Reserve(Value& value, std::uint32_t n)
    {
        if (n <= value.GetCapacity())
            return;
        const auto length = static_cast<std::size_t>(value.GetLength());
        // An unowned text may be longer than the request: the new buffer always holds it.
        const std::size_t capacity = Value::CapacityFor(std::max<std::size_t>(n, length + 1));
        CharacterOf<Value>* buffer = Value::AllocateBuffer(capacity);
        CopyCharacters(buffer, Characters(value), length + 1);
        value.Adopt(buffer, capacity);
    }

    // Cuts the text to n characters or extends it to n with the fill character.
    template <typename Value>
    static void Resize(Value& value, std::uint32_t n, CharacterOf<Value> fill)
    {
        const auto length = static_cast<std::uint32_t>(value.GetLength());
        if (n == length)
            return;
        if (n < length)
        {
            if (value.IsOwned())
                Terminate(value, n);
            else
                value.Assign(value.m_text, n);
            return;
        }
        value.Reserve(n + 1);
        std::fill(value.m_text + length, value.m_text + n, fill);
        Terminate(value, n);
    }

    // Appends a text (a null one is ignored); a non-empty unowned text is copied first. Once the combined
    // length reaches the capacity, a new buffer for it and its terminator is taken by the value's rule.
    template <typename Value>
    static void Append(Value& value, const CharacterOf<Value>* text)
    {
        if (text == nullptr)
            return;
        const auto length = static_cast<std::size_t>(value.GetLength());
        const std::size_t added = TextLength(text);
        if (length == 0 && added == 0)
            return;
        if (length != 0)
            MakeOwned(value);
        const std::size_t combined = length + added;
        if (combined >= value.GetCapacity())
        {
            const std::size_t capacity = Value::CapacityFor(combined + 1);
            CharacterOf<Value>* buffer = Value::AllocateBuffer(capacity);
            CopyCharacters(buffer, Characters(value), length);
            CopyCharacters(buffer + length, text, added + 1); // before the old buffer goes: text may lie in it
            value.Adopt(buffer, capacity);
            return;
        }
        CopyCharacters(value.m_text + length, text, added + 1);
    }

    // Makes an unowned text an owned copy; a value without text stays so.
    template <typename Value>
    static void MakeOwned(Value& value)
    {
        if (value.m_text != nullptr && !value.IsOwned())
            value.Assign(value.m_text);
    }

    // A new value: empty (without text) for a count of 0 or an empty text, else at most count characters
    // from the position on.
    template <typename Value>
    static Value Mid(const Value& value, std::uint32_t position, std::uint32_t count)
    {
        Value result;
        if (count == 0 || value.IsEmpty())
            return result;
        result.Assign(value, position, count);
        return result;
    }

    template <typename Value>
    static Value Right(const Value& value, std::uint32_t count)
    {
        const auto length = static_cast<std::uint32_t>(value.GetLength());
        // A count beyond the length would wrap the start round to a position far past the text.
        return value.Mid(length - std::min(count, length), count);
    }

    // A copy of the first (a literal stays shared) with the second appended.
    template <typename Value>
    static Value Concatenate(const Value& left, const Value& right)
    {
        Value result(left);
        result.Append(Characters(right));
        return result;
    }

    // Removes the leading and trailing characters the predicate calls whitespace; an empty text or a
    // value without text is not touched. An unowned text is copied first; the rest moves to the front.
    template <typename Value, typename IsSpace>
    static void Trim(Value& value, IsSpace isSpace)
    {
        if (value.IsEmpty())
            return;
        MakeOwned(value);
        const CharacterView<CharacterOf<Value>> trimmed = TrimmedText(CharacterView<CharacterOf<Value>>(value.m_text), isSpace);
        value.Assign(trimmed.data(), static_cast<std::uint32_t>(trimmed.size()));
    }

    // The replace loop: see String::Replace. find(start) finds the next occurrence of the search text.
    // A value without text finds nothing and stays untouched; an unowned one is copied first. Replacement
    // and search are read again on every round since either may be the value itself.
    template <typename Value, typename Find>
    static std::int32_t Replace(Value& value, const Value& search, const Value& replacement, std::int32_t start,
                                bool all, Find find)
    {
        if (value.m_text == nullptr)
            return -1;
        MakeOwned(value);
        const std::int32_t searchLength = search.GetLength();
        const std::int32_t replacementLength = replacement.GetLength();
        if (searchLength == 0)
            return -1;
        for (;;)
        {
            const std::int32_t index = find(start);
            if (index < 0)
                return -1;
            if (searchLength == replacementLength)
            {
                CopyCharacters(value.m_text + index, Characters(replacement),
                               static_cast<std::size_t>(replacementLength));
            }
            else
            {
                Value result;
                result.Reserve(static_cast<std::uint32_t>(value.GetLength() - searchLength + replacementLength + 1));
                result.Assign(value.m_text, static_cast<std::uint32_t>(index));
                result.Append(Characters(replacement));
                result.Append(value.m_text + index + searchLength);
                value.Assign(Characters(result));
            }
            start = index + replacementLength;
            if (!all)
                return start;
        }
    }
};
