/*
 * Reads and writes a movie's values by path and name; the values live in the player's declaration,
 * as objects with members. Setters and getters pass through Set or Get into OnValue, where Locate
 * turns path and name into a SwfValue for the action to work on. Paths hold indices rather than
 * pointers, so they still lead to the same member after the vectors grow. Setting, or making a
 * path, adds what is missing in a permissive movie, while a strict one answers an error. A path
 * has to be made before it is used, and one that failed to be made keeps its error for later
 * calls.
 */
#include "platform/swf/SwfValues.h"

#include "platform/swf/SwfDeclarationReader.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"
#include "platform/swf/SwfUtf.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

// FindMemberIndex results are stored straight into a path's member and then compared with either
// constant, so the two must be equal.
static_assert(SwfValuePath::NO_MEMBER == SwfDeclaration::NO_MEMBER);

namespace
{
// The name a call addresses: the fast name's when one is given, else the text (empty for neither).
std::string_view NameOf(const SwfFastName* fastName, const char* name)
{
    // A fast name wins over the text even when it is unusable: it then gives an empty name, which
    // Locate refuses, rather than falling back on the text. The bounds check below also catches an
    // index of NONE.
    if (fastName == nullptr)
        return name != nullptr ? std::string_view(name) : std::string_view();
    const SwfPlayer* owner = fastName->player;
    if (owner == nullptr || fastName->index >= owner->fastNames.size())
        return {};
    return owner->fastNames[fastName->index];
}

std::int32_t CheckPath(const SwfValuePath* path)
{
    // A path that could not be made answers its stored error here, before its object and member
    // indices are used; those may be meaningless.
    return path == nullptr || path->player == nullptr ? SWF_ERROR_INVALID_ARGUMENT : path->error;
}

SwfMember& MemberAt(SwfDeclaration& declaration, std::uint32_t object, std::uint32_t member)
{
    // The indices are not checked, so callers pass only ones from a valid path or a lookup. The
    // reference lasts until the objects or this object's members grow.
    return declaration.objects[object].members[member];
}

std::uint32_t AddMember(SwfDeclaration& declaration, std::uint32_t object, std::string_view name)
{
    SwfVector<SwfMember>& members = declaration.objects[object].members;
    SwfMember& member = members.emplace_back();
    member.name.assign(name);
    // The member has a name but no role yet: ValueOf can make it a value, ObjectOf an object and
    // SwfValuePathMakeArrayRef an array. After that its kind stays, and other uses answer
    // SWF_ERROR_TYPE.
    member.kind = SwfMemberKind::Undefined;
    return static_cast<std::uint32_t>(members.size() - 1);
}

// The object the path names; create turns a name not yet used into an object.
std::int32_t ObjectOf(const SwfValuePath& path, bool create, std::uint32_t& object)
{
    // Array elements are plain values, so nothing can be named below one.
    if (path.element)
        return SWF_ERROR_TYPE;
    if (path.member == SwfValuePath::NO_MEMBER)
    {
        object = path.object;
        return SWF_OK;
    }
    SwfDeclaration& declaration = path.player->declaration;
    if (create && MemberAt(declaration, path.object, path.member).kind == SwfMemberKind::Undefined)
    {
        // The new object goes at the end, so the old size is its index. The member is looked up
        // again after the append, because growing the objects can move them and leave an earlier
        // reference dangling.
        const auto made = static_cast<std::uint32_t>(declaration.objects.size());
        declaration.objects.emplace_back();
        SwfMember& member = MemberAt(declaration, path.object, path.member);
        member.kind = SwfMemberKind::Object;
        member.object = made;
    }
    const SwfMember& member = MemberAt(declaration, path.object, path.member);
    if (member.kind == SwfMemberKind::Object)
    {
        object = member.object;
        return SWF_OK;
    }
    // Undefined is reached here only when creating is not allowed; a value or an array in the
    // object's place is a type error either way.
    return member.kind == SwfMemberKind::Undefined ? SWF_ERROR_UNKNOWN_NAME : SWF_ERROR_TYPE;
}

std::int32_t ValueOf(SwfDeclaration& declaration, std::uint32_t object, std::uint32_t index, bool create,
                     SwfValue*& value)
{
    SwfMember& member = MemberAt(declaration, object, index);
    // The first set settles an undefined member as a value. Objects and arrays are not turned into
    // values, and on an error the caller's pointer is left as it was.
    if (create && member.kind == SwfMemberKind::Undefined)
        member.kind = SwfMemberKind::Value;
    if (member.kind == SwfMemberKind::Value)
    {
        value = &member.value;
        return SWF_OK;
    }
    return member.kind == SwfMemberKind::Undefined ? SWF_ERROR_UNKNOWN_NAME : SWF_ERROR_TYPE;
}

std::int32_t ElementOf(SwfDeclaration& declaration, const SwfValuePath& path, bool create, SwfValue*& value)
{
    SwfMember& array = MemberAt(declaration, path.object, path.member);
    if (array.kind != SwfMemberKind::Array)
        return SWF_ERROR_TYPE;
    if (path.index >= array.elements.size())
    {
        // The upper limit keeps one stray index from growing the array without bound; gets and
        // strict movies stop at the present end.
        if (!create || path.index >= SwfDeclarationReader::MAXIMUM_ARRAY_LENGTH)
            return SWF_ERROR_INDEX;
        // Elements skipped over are filled with copies of the array member's own value. Setting
        // index 5 of an array of two resizes it to six: elements 2 to 4 keep that fill and element
        // 5 is then overwritten by the set.
        array.elements.resize(path.index + 1, array.value);
    }
    value = &array.elements[path.index];
    return SWF_OK;
}

// The value a set or get addresses (see SwfValues.h); create is set for sets, which a permissive
// movie lets make what is missing.
std::int32_t Locate(const SwfValuePath* path, const SwfFastName* fastName, const char* name, bool create,
                    SwfValue*& value)
{
    if (const std::int32_t error = CheckPath(path); error != SWF_OK)
        return error;
    SwfDeclaration& declaration = path->player->declaration;
    // From here on create means both that this is a set and that the movie is permissive, so the
    // helpers need not look at strict themselves.
    create = create && !declaration.strict;
    // Without a name the path itself must lead to a value, either an array element or a member.
    // The bare root names an object, hence the error below.
    if (fastName == nullptr && name == nullptr)
    {
        if (path->element)
            return ElementOf(declaration, *path, create, value);
        if (path->member == SwfValuePath::NO_MEMBER)
            return SWF_ERROR_INVALID_ARGUMENT;
        return ValueOf(declaration, path->object, path->member, create, value);
    }
    const std::string_view text = NameOf(fastName, name);
    if (text.empty())
        return SWF_ERROR_INVALID_ARGUMENT;
    // With a name, the path gives the object that holds it. In a permissive movie, setting "text"
    // below a still undefined "headline" first makes "headline" an object, then adds "text" to it
    // and makes that a value.
    std::uint32_t object = 0;
    if (const std::int32_t error = ObjectOf(*path, create, object); error != SWF_OK)
        return error;
    std::uint32_t index = declaration.FindMemberIndex(object, text);
    if (index == SwfDeclaration::NO_MEMBER)
    {
        if (!create)
            return SWF_ERROR_UNKNOWN_NAME;
        index = AddMember(declaration, object, text);
    }
    return ValueOf(declaration, object, index, create, value);
}

// action(value) → result code, on the value a set (create) or a get addresses.
template <typename Action>
std::int32_t OnValue(const SwfValuePath* path, const SwfFastName* fastName, const char* name, bool create,
                     Action action)
{
    // The action runs inside the try as well, so running out of memory while making members,
    // copying text or recording the write comes back as a result code instead of an exception
    // crossing the library's calls.
    try
    {
        SwfValue* value = nullptr;
        if (const std::int32_t error = Locate(path, fastName, name, create, value); error != SWF_OK)
            return error;
        return action(*value);
    }
    catch (const std::bad_alloc&)
    {
        return SWF_ERROR_OUT_OF_MEMORY;
    }
}

// Appends to prefix the dotted path from the object from to the object target ("a.b."): true when
// target lies below from (or is it).
bool AppendObjectPath(const SwfDeclaration& declaration, std::uint32_t from, std::uint32_t target, std::string& prefix)
{
    // The target adds nothing itself, so a value directly in the root gets an empty prefix and
    // shows as just its name.
    if (from == target)
        return true;
    for (const SwfMember& member : declaration.objects[from].members)
    {
        if (member.kind != SwfMemberKind::Object)
            continue;
        // A depth-first search: each object member's name is tried as the next step, and cut off
        // again when the target is not below it. For an object "headline" inside "messageBox", the
        // prefix grows to "messageBox." and then "messageBox.headline.".
        const std::size_t length = prefix.size();
        prefix.append(member.name).push_back('.');
        if (AppendObjectPath(declaration, member.object, target, prefix))
            return true;
        prefix.resize(length);
    }
    return false;
}

// The path from the root of the value a successful set wrote, as SwfVariables names it.
std::string WrittenPath(const SwfValuePath& path, const SwfFastName* fastName, const char* name)
{
    const SwfDeclaration& declaration = path.player->declaration;
    std::string text;
    // Mirrors the two cases of Locate: without a name, the path's own member is what was written,
    // with the index added for an element, as in "values[3]".
    if (fastName == nullptr && name == nullptr)
    {
        AppendObjectPath(declaration, SwfDeclaration::ROOT, path.object, text);
        text.append(declaration.objects[path.object].members[path.member].name);
        if (path.element)
            text.append("[").append(std::to_string(path.index)).append("]");
        return text;
    }
    // The set has succeeded, so a path with a member is known to name an object by now, perhaps
    // one that this very set made, and its object index can be followed.
    std::uint32_t object = path.object;
    if (path.member != SwfValuePath::NO_MEMBER)
        object = declaration.objects[path.object].members[path.member].object;
    AppendObjectPath(declaration, SwfDeclaration::ROOT, object, text);
    return text.append(NameOf(fastName, name));
}

template <typename Assign>
std::int32_t Set(const SwfValuePath* path, const SwfFastName* fastName, const char* name, const char* kind,
                 SwfValueType type, Assign assign)
{
    // A set replaces whatever type the value had, so a number can follow a text under the same
    // name. Clearing the text first leaves no old string behind a number; the string setters then
    // fill it anew.
    return OnValue(path, fastName, name, true, [&](SwfValue& value) {
        value.type = type;
        value.text.clear();
        assign(value);
        // Recorded only after the assignment, so that the log shows the new value and WrittenPath
        // finds members this set has just made. Sets that fail in Locate never get here.
        SwfRuntime& runtime = GetSwfRuntime();
        if (runtime.recordValueWrites.load())
            runtime.valueWrites.Add({path->player->number, WrittenPath(*path, fastName, name), kind, SwfValueText(value)});
        return SWF_OK;
    });
}

template <typename Read>
std::int32_t Get(const SwfValuePath* path, const SwfFastName* fastName, const char* name, SwfValueType type,
                 Read read)
{
    // The type must match exactly, with no conversion: a value set as S32 and read as U32 answers
    // SWF_ERROR_TYPE. The caller's output is written only by read, so it stays untouched on
    // errors.
    return OnValue(path, fastName, name, false, [&](const SwfValue& value) {
        if (value.type != type)
            return SWF_ERROR_TYPE;
        read(value);
        return SWF_OK;
    });
}

// Copies what fits of the text and its terminator into the buffer.
template <typename Unit>
void CopyFitting(std::basic_string_view<Unit> text, std::uint32_t maximumLength, std::uint32_t* length, Unit* buffer)
{
    // The maximum counts the terminator and must be at least 1, which the callers check, since the
    // terminator is written even when no text fits. A text that is too long is cut and still
    // counts as success: "abcdef" with a maximum of 4 gives "abc" and a length of 3, not 6.
    const std::size_t count = SwfUtf::FittingUnits(text, maximumLength);
    std::memcpy(buffer, text.data(), count * sizeof(Unit));
    buffer[count] = Unit{0};
    if (length != nullptr)
        *length = static_cast<std::uint32_t>(count);
}
} // namespace

std::int32_t SwfValuePathMakeNameRef(SwfValuePath* path, const SwfValuePath* parent, const char* name)
{
    if (path == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    // Built in a local and copied out at the end, so path and parent may be the same variable. The
    // copy happens on failure too, which is how later uses of the path learn the error.
    SwfValuePath made;
    made.player = parent != nullptr ? parent->player : nullptr;
    made.error = CheckPath(parent);
    if (made.error == SWF_OK && (name == nullptr || *name == '\0'))
        made.error = SWF_ERROR_INVALID_ARGUMENT;
    if (made.error == SWF_OK)
    {
        try
        {
            SwfDeclaration& declaration = made.player->declaration;
            const bool create = !declaration.strict;
            // The parent has to be an object; in a permissive movie an undefined parent becomes
            // one here, even if nothing is ever set below it.
            made.error = ObjectOf(*parent, create, made.object);
            if (made.error == SWF_OK)
            {
                made.member = declaration.FindMemberIndex(made.object, name);
                // The added member stays undefined, so it can still become a value, an object or
                // an array, depending on how the path is used next.
                if (made.member == SwfDeclaration::NO_MEMBER && create)
                    made.member = AddMember(declaration, made.object, name);
                if (made.member == SwfDeclaration::NO_MEMBER)
                    made.error = SWF_ERROR_UNKNOWN_NAME;
            }
        }
        catch (const std::bad_alloc&)
        {
            made.error = SWF_ERROR_OUT_OF_MEMORY;
        }
    }
    *path = made;
    return made.error;
}

std::int32_t SwfValuePathMakeArrayRef(SwfValuePath* path, const SwfValuePath* array, std::uint32_t index)
{
    if (path == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    SwfValuePath made;
    made.player = array != nullptr ? array->player : nullptr;
    made.error = CheckPath(array);
    // Only a path to a member can be an array: the root is an object, and arrays do not nest.
    if (made.error == SWF_OK && (array->element || array->member == SwfValuePath::NO_MEMBER))
        made.error = SWF_ERROR_TYPE;
    if (made.error == SWF_OK)
    {
        SwfDeclaration& declaration = made.player->declaration;
        SwfMember& member = MemberAt(declaration, array->object, array->member);
        // In a permissive movie this fixes the member as an array for good, before any element is
        // set.
        if (!declaration.strict && member.kind == SwfMemberKind::Undefined)
            member.kind = SwfMemberKind::Array;
        if (member.kind != SwfMemberKind::Array)
            made.error = SWF_ERROR_TYPE;
        made.object = array->object;
        made.member = array->member;
        made.element = true;
        // The index is not checked against the array here. ElementOf does that at each use, so a
        // path past the end can be made, and a set through it may grow the array.
        made.index = index;
    }
    *path = made;
    return made.error;
}

std::int32_t SwfValuePathSetArrayIndex(SwfValuePath* path, std::uint32_t index)
{
    if (const std::int32_t error = CheckPath(path); error != SWF_OK)
        return error;
    if (!path->element)
        return SWF_ERROR_INVALID_ARGUMENT;
    // Lets one path walk an array without being made again for each element. As when the path is
    // made, the range is checked only on use.
    path->index = index;
    return SWF_OK;
}

std::int32_t SwfValueSetBooleanRS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                  std::int32_t value)
{
    // Any nonzero number is stored as true, so a later get gives 1 rather than the number passed
    // in.
    return Set(path, fastName, name, "bool", SwfValueType::Boolean, [&](SwfValue& stored) { stored.boolean = value != 0; });
}

std::int32_t SwfValueSetS32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::int32_t value)
{
    return Set(path, fastName, name, "s32", SwfValueType::S32, [&](SwfValue& stored) { stored.s32 = value; });
}

std::int32_t SwfValueSetU32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::uint32_t value)
{
    return Set(path, fastName, name, "u32", SwfValueType::U32, [&](SwfValue& stored) { stored.u32 = value; });
}

std::int32_t SwfValueSetF32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name, float value)
{
    return Set(path, fastName, name, "f32", SwfValueType::F32, [&](SwfValue& stored) { stored.f32 = value; });
}

std::int32_t SwfValueSetStringUTF8RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                     const char* text, std::uint32_t length)
{
    // A null text is accepted only with length 0 and stores an empty string. The length counts
    // bytes, so the text needs no terminator, and the bytes are stored as they are, without a
    // check that they are well-formed.
    if (text == nullptr && length > 0)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Set(path, fastName, name, "utf8", SwfValueType::String,
               [&](SwfValue& stored) { stored.text.assign(text != nullptr ? text : "", length); });
}

std::int32_t SwfValueSetStringUTF16RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                      const char16_t* text, std::uint32_t length)
{
    if (text == nullptr && length > 0)
        return SWF_ERROR_INVALID_ARGUMENT;
    // The length counts UTF-16 units. The text is kept as UTF-8 under the same type as the other
    // string setter's, so either string getter can read it; only the recorded kind tells them
    // apart. Converting inside the lambda keeps its allocations under OnValue's catch.
    return Set(path, fastName, name, "utf16", SwfValueType::String, [&](SwfValue& stored) {
        stored.text = SwfUtf::ToUtf8(std::u16string_view(text != nullptr ? text : u"", length));
    });
}

std::int32_t SwfValueGetBooleanRS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                  std::int32_t* value)
{
    if (value == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Get(path, fastName, name, SwfValueType::Boolean, [&](const SwfValue& stored) { *value = stored.boolean ? 1 : 0; });
}

std::int32_t SwfValueGetS32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::int32_t* value)
{
    if (value == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Get(path, fastName, name, SwfValueType::S32, [&](const SwfValue& stored) { *value = stored.s32; });
}

std::int32_t SwfValueGetU32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::uint32_t* value)
{
    if (value == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Get(path, fastName, name, SwfValueType::U32, [&](const SwfValue& stored) { *value = stored.u32; });
}

std::int32_t SwfValueGetF32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name, float* value)
{
    if (value == nullptr)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Get(path, fastName, name, SwfValueType::F32, [&](const SwfValue& stored) { *value = stored.f32; });
}

std::int32_t SwfValueGetStringUTF8RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                     std::uint32_t maximumLength, std::uint32_t* length, char* buffer)
{
    // CopyFitting needs room for at least the terminator, so a zero maximum is refused before
    // anything is looked up.
    if (buffer == nullptr || maximumLength == 0)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Get(path, fastName, name, SwfValueType::String, [&](const SwfValue& stored) {
        CopyFitting(std::string_view(stored.text), maximumLength, length, buffer);
    });
}

std::int32_t SwfValueGetStringUTF16RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                      std::uint32_t maximumLength, std::uint32_t* length, char16_t* buffer)
{
    if (buffer == nullptr || maximumLength == 0)
        return SWF_ERROR_INVALID_ARGUMENT;
    return Get(path, fastName, name, SwfValueType::String, [&](const SwfValue& stored) {
        // Converted afresh for each read, and before cutting, so the maximum and the returned
        // length count UTF-16 units rather than the stored bytes.
        const SwfU16String text = SwfUtf::ToUtf16(stored.text);
        CopyFitting(std::u16string_view(text), maximumLength, length, buffer);
    });
}
