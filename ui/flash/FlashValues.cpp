/*
 * Reads and writes variables of a running movie through the player's value calls. Each public
 * method picks two parts: an accessor, a small lambda that knows the value's type, and a route,
 * which builds the path to a root variable, an array element or a member of a nested object. The
 * route takes the Flash lock, runs the accessor on that path at once and turns the player's result
 * code into true or false. New value types therefore need only an accessor, and new ways to
 * address a value only a route.
 */
#include "foundation/text/Text.h"
#include "platform/swf/SwfValues.h"
#include "render/device/LockScope.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

#include <string>

// The typed setters and getters over the player's value calls. The root forms address the name below
// the root path; the element forms the element of the root array of that name.
namespace
{
// A null string becomes an empty one, so that the length count and the path calls have a
// terminated string to read.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

const char16_t* OrEmpty(const char16_t* text)
{
    return text != nullptr ? text : u"";
}

// Counts 16-bit units up to the terminator, not characters: one outside the basic plane is a
// surrogate pair and counts as 2. The text must not be null.
std::uint32_t LengthOf(const char16_t* text)
{
    return static_cast<std::uint32_t>(std::char_traits<char16_t>::length(text));
}

// Counts bytes, which is what the UTF-8 setter passes on: a letter stored in two bytes counts as
// 2. The text must not be null.
std::uint32_t LengthOf(const char* text)
{
    return static_cast<std::uint32_t>(std::char_traits<char>::length(text));
}

// access(path, name) with the root path and the name, under the Flash lock: true on the player's
// success.
template <typename Access>
bool OnRoot(const FlashFile* movie, const String& name, Access access)
{
    // The lock is held from reading the root path until the player call has returned. The movie is
    // used unchecked, so callers must pass a valid one; this holds for the other two routes as
    // well.
    LockScope lock(GetFlashManager().lock);
    return access(movie->GetRootPath(), name.GetCString()) == SWF_OK;
}

// access(path, name) with the path of the element of the root array and no name.
template <typename Access>
bool OnElement(const FlashFile* movie, const String& name, std::uint32_t index, Access access)
{
    LockScope lock(GetFlashManager().lock);
    SwfValuePath array;
    SwfValuePath element;
    // The path is built in two steps: root to the named array, then array to element. Both locals
    // live until the access returns, as the element's path is made from the array's. For name
    // "slots" and index 3 the access reaches slots[3].
    SwfValuePathMakeNameRef(&array, movie->GetRootPath(), name.GetCString());
    // The reference is first made for element 0 and then set to the wanted index, so the index
    // call must come before the access.
    SwfValuePathMakeArrayRef(&element, &array, 0);
    SwfValuePathSetArrayIndex(&element, index);
    // The element's path already names the whole target, hence the null name.
    return access(&element, nullptr) == SWF_OK;
}

// access(path, name) with the path of the last object on the way and the member's name.
template <typename Access>
bool OnMember(const FlashFile* movie, std::initializer_list<const char*> objects, const char* name, Access access)
{
    // Starts at the root and goes one object deeper per entry: objects {"hud", "bar"} with name
    // "visible" reach hud.bar.visible. An empty list leaves the path at the root, so the name is
    // then a root variable.
    LockScope lock(GetFlashManager().lock);
    SwfValuePath path = *movie->GetRootPath();
    for (const char* object : objects)
    {
        SwfValuePath parent = path;
        SwfValuePathMakeNameRef(&path, &parent, OrEmpty(object));
    }
    return access(&path, OrEmpty(name)) == SWF_OK;
}

// Setters by value kind, for any path and name.
auto SetBoolean(bool value)
{
    // The player's boolean is an integer, so the value is passed as exactly 1 or 0.
    return [value](const SwfValuePath* path, const char* name) {
        return SwfValueSetBooleanRS(path, nullptr, name, value ? 1 : 0);
    };
}

auto SetUtf8(const char* text, std::uint32_t length)
{
    // Captures the pointer, not the characters. The caller's string has to outlive the access,
    // which it does because the routes run the accessor before they return.
    return [text, length](const SwfValuePath* path, const char* name) {
        return SwfValueSetStringUTF8RS(path, nullptr, name, text, length);
    };
}

auto SetUtf16(const char16_t* text, std::uint32_t length)
{
    // The length is in UTF-16 units, and as with UTF-8 only the pointer is captured.
    return [text, length](const SwfValuePath* path, const char* name) {
        return SwfValueSetStringUTF16RS(path, nullptr, name, text, length);
    };
}

auto SetS32(std::int32_t value)
{
    return [value](const SwfValuePath* path, const char* name) { return SwfValueSetS32RS(path, nullptr, name, value); };
}

auto SetU32(std::uint32_t value)
{
    return [value](const SwfValuePath* path, const char* name) { return SwfValueSetU32RS(path, nullptr, name, value); };
}

auto SetF32(float value)
{
    return [value](const SwfValuePath* path, const char* name) { return SwfValueSetF32RS(path, nullptr, name, value); };
}

// Getters by value kind. The boolean one reads into a value that starts at 0 and writes it always.
auto GetBoolean(bool& value)
{
    // The caller's variable is captured by reference, so the accessor must run while that variable
    // exists; the routes call it at once and do not keep it.
    return [&value](const SwfValuePath* path, const char* name) {
        std::int32_t read = 0;
        const std::int32_t result = SwfValueGetBooleanRS(path, nullptr, name, &read);
        // A failed read stores false, so a default the caller put in the variable beforehand does
        // not survive. Callers that must tell a failure from a real false need the returned
        // result.
        value = result == SWF_OK && read != 0;
        return result;
    };
}

auto GetS32(std::int32_t& value)
{
    // The player writes straight into the caller's variable. Unlike the boolean getter, nothing
    // here sets a value when the read fails, so the result has to be checked before the variable
    // is used.
    return [&value](const SwfValuePath* path, const char* name) { return SwfValueGetS32RS(path, nullptr, name, &value); };
}

auto GetU32(std::uint32_t& value)
{
    return [&value](const SwfValuePath* path, const char* name) { return SwfValueGetU32RS(path, nullptr, name, &value); };
}

auto GetF32(float& value)
{
    return [&value](const SwfValuePath* path, const char* name) { return SwfValueGetF32RS(path, nullptr, name, &value); };
}

auto GetUtf8(std::uint32_t maximumLength, std::uint32_t& length, char* buffer)
{
    // The limit and the buffer pointer are copied, while the length is a reference, as the player
    // reports it back through that argument.
    return [=, &length](const SwfValuePath* path, const char* name) {
        return SwfValueGetStringUTF8RS(path, nullptr, name, maximumLength, &length, buffer);
    };
}

auto GetUtf16(std::uint32_t maximumLength, std::uint32_t& length, char16_t* buffer)
{
    // Limit and length are handed to the player unchanged, next to a buffer of 16-bit units rather
    // than bytes.
    return [=, &length](const SwfValuePath* path, const char* name) {
        return SwfValueGetStringUTF16RS(path, nullptr, name, maximumLength, &length, buffer);
    };
}
} // namespace

// The setters return false when the player refuses the value; nothing is retried or logged here.
bool FlashFile::SetBool(FlashFile* movie, const String& name, bool value)
{
    return OnRoot(movie, name, SetBoolean(value));
}

bool FlashFile::SetInt(FlashFile* movie, const String& name, std::int32_t value)
{
    return OnRoot(movie, name, SetS32(value));
}

bool FlashFile::SetUInt(FlashFile* movie, const String& name, std::uint32_t value)
{
    return OnRoot(movie, name, SetU32(value));
}

bool FlashFile::SetFloat(FlashFile* movie, const String& name, float value)
{
    return OnRoot(movie, name, SetF32(value));
}

// The length comes from the string object, so the characters are not counted again.
bool FlashFile::SetString(FlashFile* movie, const String& name, const String& value)
{
    return OnRoot(movie, name, SetUtf8(value.GetCString(), static_cast<std::uint32_t>(value.GetLength())));
}

// A null value is written as an empty string with length 0 instead of being rejected.
bool FlashFile::SetChars(FlashFile* movie, const String& name, const char* value)
{
    return OnRoot(movie, name, SetUtf8(OrEmpty(value), LengthOf(OrEmpty(value))));
}

// The wide setters pass a text's length in UTF-16 units up to its terminator: the text type counts them
// itself (Text::GetLength), so the Flash layer has no counter of its own.
bool FlashFile::SetWideString(FlashFile* movie, const String& name, const Text& value)
{
    return OnRoot(movie, name, SetUtf16(value.GetWideCString(), static_cast<std::uint32_t>(value.GetLength())));
}

// Null is written as empty text here too, and the length is counted up to the terminator.
bool FlashFile::SetWideChars(FlashFile* movie, const String& name, const char16_t* value)
{
    return OnRoot(movie, name, SetUtf16(OrEmpty(value), LengthOf(OrEmpty(value))));
}

// The element setters reuse the accessors of the root setters; only the route differs. The index
// is passed on without a range check, so the result is the player's answer for an index outside
// the array.
bool FlashFile::SetBoolElement(FlashFile* movie, const String& name, std::uint32_t index, bool value)
{
    return OnElement(movie, name, index, SetBoolean(value));
}

bool FlashFile::SetIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::int32_t value)
{
    return OnElement(movie, name, index, SetS32(value));
}

bool FlashFile::SetUIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::uint32_t value)
{
    return OnElement(movie, name, index, SetU32(value));
}

bool FlashFile::SetFloatElement(FlashFile* movie, const String& name, std::uint32_t index, float value)
{
    return OnElement(movie, name, index, SetF32(value));
}

bool FlashFile::SetStringElement(FlashFile* movie, const String& name, std::uint32_t index, const String& value)
{
    return OnElement(movie, name, index, SetUtf8(value.GetCString(), static_cast<std::uint32_t>(value.GetLength())));
}

// Null clears the element to an empty string, as it does for a root variable.
bool FlashFile::SetCharsElement(FlashFile* movie, const String& name, std::uint32_t index, const char* value)
{
    return OnElement(movie, name, index, SetUtf8(OrEmpty(value), LengthOf(OrEmpty(value))));
}

bool FlashFile::SetWideStringElement(FlashFile* movie, const String& name, std::uint32_t index, const Text& value)
{
    return OnElement(movie, name, index,
                     SetUtf16(value.GetWideCString(), static_cast<std::uint32_t>(value.GetLength())));
}

// On failure the value becomes false, whatever it held before the call.
bool FlashFile::GetBool(FlashFile* movie, const String& name, bool& value)
{
    return OnRoot(movie, name, GetBoolean(value));
}

bool FlashFile::GetInt(FlashFile* movie, const String& name, std::int32_t& value)
{
    return OnRoot(movie, name, GetS32(value));
}

bool FlashFile::GetUInt(FlashFile* movie, const String& name, std::uint32_t& value)
{
    return OnRoot(movie, name, GetU32(value));
}

bool FlashFile::GetFloat(FlashFile* movie, const String& name, float& value)
{
    return OnRoot(movie, name, GetF32(value));
}

// The buffer belongs to the caller and must have room for what the given maximum lets the player
// write.
bool FlashFile::GetString(FlashFile* movie, const String& name, std::uint32_t maximumLength, std::uint32_t& length,
                          char* buffer)
{
    return OnRoot(movie, name, GetUtf8(maximumLength, length, buffer));
}

bool FlashFile::GetWideString(FlashFile* movie, const String& name, std::uint32_t maximumLength,
                              std::uint32_t& length, char16_t* buffer)
{
    return OnRoot(movie, name, GetUtf16(maximumLength, length, buffer));
}

// A missing element and one that holds false both leave the value false; the returned result tells
// them apart.
bool FlashFile::GetBoolElement(FlashFile* movie, const String& name, std::uint32_t index, bool& value)
{
    return OnElement(movie, name, index, GetBoolean(value));
}

bool FlashFile::GetIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::int32_t& value)
{
    return OnElement(movie, name, index, GetS32(value));
}

bool FlashFile::GetUIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::uint32_t& value)
{
    return OnElement(movie, name, index, GetU32(value));
}

bool FlashFile::GetFloatElement(FlashFile* movie, const String& name, std::uint32_t index, float& value)
{
    return OnElement(movie, name, index, GetF32(value));
}

bool FlashFile::GetStringElement(FlashFile* movie, const String& name, std::uint32_t index,
                                 std::uint32_t maximumLength, std::uint32_t& length, char* buffer)
{
    return OnElement(movie, name, index, GetUtf8(maximumLength, length, buffer));
}

bool FlashFile::GetWideStringElement(FlashFile* movie, const String& name, std::uint32_t index,
                                     std::uint32_t maximumLength, std::uint32_t& length, char16_t* buffer)
{
    return OnElement(movie, name, index, GetUtf16(maximumLength, length, buffer));
}

// The objects are named from the outermost inwards, and a null object or member name is treated as
// an empty one.
bool FlashFile::SetMemberBool(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                              bool value)
{
    return OnMember(movie, objects, name, SetBoolean(value));
}

bool FlashFile::SetMemberInt(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                             std::int32_t value)
{
    return OnMember(movie, objects, name, SetS32(value));
}

bool FlashFile::SetMemberWideString(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                                    const Text& value)
{
    return OnMember(movie, objects, name,
                    SetUtf16(value.GetWideCString(), static_cast<std::uint32_t>(value.GetLength())));
}

// Follows the same object path as the member setters and, like the other boolean getters, stores
// false when the read fails.
bool FlashFile::GetMemberBool(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                              bool& value)
{
    return OnMember(movie, objects, name, GetBoolean(value));
}
