/*
 * Forwards typed reads and writes of movie variables from a UI element to the static functions of
 * FlashFile. Setters send FlashFile's answer through Mark, which keeps the dirty flag, while the
 * const getters return it directly, so reading leaves the flag alone. The variable's name and
 * value are passed on unchanged.
 */
#include "ui/base/UiBase.h"
#include "ui/flash/FlashFile.h"

// The typed setters and getters: FlashFile's, for the element's movie. A successful set marks the
// element dirty; without a movie every one answers false.

bool UiBase::Mark(bool set)
{
    // The flag is only raised here, not cleared: a failed set after a successful one leaves it
    // true. Handing the argument back lets each setter be a single expression.
    m_dirty = m_dirty || set;
    return set;
}

bool UiBase::SetBool(const String& name, bool value)
{
    // The argument is worked out before Mark runs. With a null movie the && stops at its left
    // side, FlashFile is not called, and Mark(false) leaves the flag as it was. The other setters
    // follow the same pattern.
    return Mark(m_movie != nullptr && FlashFile::SetBool(m_movie, name, value));
}

bool UiBase::SetInt(const String& name, std::int32_t value)
{
    // The old value is not compared: writing the number the movie already holds marks the element
    // dirty too, as long as FlashFile reports success.
    return Mark(m_movie != nullptr && FlashFile::SetInt(m_movie, name, value));
}

bool UiBase::SetUInt(const String& name, std::uint32_t value)
{
    return Mark(m_movie != nullptr && FlashFile::SetUInt(m_movie, name, value));
}

bool UiBase::SetFloat(const String& name, float value)
{
    return Mark(m_movie != nullptr && FlashFile::SetFloat(m_movie, name, value));
}

bool UiBase::SetString(const String& name, const String& value)
{
    return Mark(m_movie != nullptr && FlashFile::SetString(m_movie, name, value));
}

bool UiBase::SetChars(const String& name, const char* value)
{
    return Mark(m_movie != nullptr && FlashFile::SetChars(m_movie, name, value));
}

bool UiBase::SetWideString(const String& name, const Text& value)
{
    return Mark(m_movie != nullptr && FlashFile::SetWideString(m_movie, name, value));
}

bool UiBase::SetWideChars(const String& name, const char16_t* value)
{
    return Mark(m_movie != nullptr && FlashFile::SetWideChars(m_movie, name, value));
}

bool UiBase::SetBoolElement(const String& name, std::uint32_t index, bool value)
{
    // There is one dirty flag for the whole UI element, so neither the array nor the index that
    // changed is recorded.
    return Mark(m_movie != nullptr && FlashFile::SetBoolElement(m_movie, name, index, value));
}

bool UiBase::SetIntElement(const String& name, std::uint32_t index, std::int32_t value)
{
    return Mark(m_movie != nullptr && FlashFile::SetIntElement(m_movie, name, index, value));
}

bool UiBase::SetUIntElement(const String& name, std::uint32_t index, std::uint32_t value)
{
    return Mark(m_movie != nullptr && FlashFile::SetUIntElement(m_movie, name, index, value));
}

bool UiBase::SetFloatElement(const String& name, std::uint32_t index, float value)
{
    return Mark(m_movie != nullptr && FlashFile::SetFloatElement(m_movie, name, index, value));
}

bool UiBase::SetStringElement(const String& name, std::uint32_t index, const String& value)
{
    return Mark(m_movie != nullptr && FlashFile::SetStringElement(m_movie, name, index, value));
}

bool UiBase::SetCharsElement(const String& name, std::uint32_t index, const char* value)
{
    return Mark(m_movie != nullptr && FlashFile::SetCharsElement(m_movie, name, index, value));
}

bool UiBase::SetWideStringElement(const String& name, std::uint32_t index, const Text& value)
{
    return Mark(m_movie != nullptr && FlashFile::SetWideStringElement(m_movie, name, index, value));
}

bool UiBase::GetBool(const String& name, bool& value) const
{
    // Without a movie the output is still written, so a caller may use the value without testing
    // the result. The number and string getters give no such promise.
    if (m_movie == nullptr)
    {
        value = false;
        return false;
    }
    return FlashFile::GetBool(m_movie, name, value);
}

bool UiBase::GetInt(const String& name, std::int32_t& value) const
{
    // Without a movie the output is left untouched: a value preset to 5 is still 5 after the false
    // answer. Callers set a default first or test the result.
    return m_movie != nullptr && FlashFile::GetInt(m_movie, name, value);
}

bool UiBase::GetUInt(const String& name, std::uint32_t& value) const
{
    return m_movie != nullptr && FlashFile::GetUInt(m_movie, name, value);
}

bool UiBase::GetFloat(const String& name, float& value) const
{
    return m_movie != nullptr && FlashFile::GetFloat(m_movie, name, value);
}

bool UiBase::GetString(const String& name, std::uint32_t maximumLength, std::uint32_t& length, char* buffer) const
{
    // Without a movie neither length nor buffer is written, so the buffer holds no terminator from
    // this call and must not be read as text after a false answer.
    return m_movie != nullptr && FlashFile::GetString(m_movie, name, maximumLength, length, buffer);
}

bool UiBase::GetWideString(const String& name, std::uint32_t maximumLength, std::uint32_t& length,
                           char16_t* buffer) const
{
    return m_movie != nullptr && FlashFile::GetWideString(m_movie, name, maximumLength, length, buffer);
}

bool UiBase::GetBoolElement(const String& name, std::uint32_t index, bool& value) const
{
    // Writes false without a movie, as GetBool does, so both boolean getters leave a defined
    // output.
    if (m_movie == nullptr)
    {
        value = false;
        return false;
    }
    return FlashFile::GetBoolElement(m_movie, name, index, value);
}

bool UiBase::GetIntElement(const String& name, std::uint32_t index, std::int32_t& value) const
{
    return m_movie != nullptr && FlashFile::GetIntElement(m_movie, name, index, value);
}

bool UiBase::GetUIntElement(const String& name, std::uint32_t index, std::uint32_t& value) const
{
    return m_movie != nullptr && FlashFile::GetUIntElement(m_movie, name, index, value);
}

bool UiBase::GetFloatElement(const String& name, std::uint32_t index, float& value) const
{
    return m_movie != nullptr && FlashFile::GetFloatElement(m_movie, name, index, value);
}

// The index comes before maximumLength and both are std::uint32_t, so swapped arguments would
// compile without an error.
bool UiBase::GetStringElement(const String& name, std::uint32_t index, std::uint32_t maximumLength,
                              std::uint32_t& length, char* buffer) const
{
    return m_movie != nullptr && FlashFile::GetStringElement(m_movie, name, index, maximumLength, length, buffer);
}

bool UiBase::GetWideStringElement(const String& name, std::uint32_t index, std::uint32_t maximumLength,
                                  std::uint32_t& length, char16_t* buffer) const
{
    return m_movie != nullptr &&
           FlashFile::GetWideStringElement(m_movie, name, index, maximumLength, length, buffer);
}
