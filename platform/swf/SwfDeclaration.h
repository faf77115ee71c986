#pragma once

#include "platform/swf/SwfMemory.h"

#include <cstdint>
#include <string_view>

// What a movie holds for the game, as its declaration describes it (see SwfDeclarationReader.h for the
// text form): the root object with its variables, arrays and nested objects, the root functions and
// root methods with the callback strings a call emits, the bitmaps the movie exports by name, the text
// fields whose content asks for translation, and whether names the movie does not declare are refused
// (strict) or created (permissive). A player keeps its declaration as the live state of its movie.

enum class SwfValueType : std::uint8_t
{
    Boolean,
    S32,
    U32,
    F32,
    String,
};

struct SwfValue
{
    SwfValueType type = SwfValueType::S32;
    bool boolean = false;
    std::int32_t s32 = 0;
    std::uint32_t u32 = 0;
    float f32 = 0.0f;
    SwfString text;
};

enum class SwfMemberKind : std::uint8_t
{
    Value,
    Array,
    Object,
    // A name a permissive movie made when the game addressed it by a path, before it was used as a
    // value, an array or an object (which it then becomes).
    Undefined,
};

// One named member of an object.
struct SwfMember
{
    SwfString name;
    SwfMemberKind kind = SwfMemberKind::Value;
    // A value member's value; for an array, value.type is the type of its elements.
    SwfValue value;
    SwfVector<SwfValue> elements;
    // An object member's object: an index into SwfDeclaration::objects.
    std::uint32_t object = 0;
};

struct SwfObject
{
    SwfVector<SwfMember> members;
};

// A root function (method false) or a method of the root object; a call emits its strings, in order,
// through the external-function callback.
struct SwfFunction
{
    SwfString name;
    bool method = false;
    SwfVector<SwfString> emits;
};

struct SwfTextField
{
    // Dotted from the root, like a member path.
    SwfString path;
    SwfString content;
};

struct SwfDeclaration
{
    static constexpr std::uint32_t ROOT = 0;

    // A declaration starts with an empty permissive root.
    SwfDeclaration() : objects(1) {}

    static constexpr std::uint32_t NO_MEMBER = 0xFFFFFFFFu;

    // The object's member of that name, or null.
    SwfMember* FindMember(std::uint32_t object, std::string_view name);
    const SwfMember* FindMember(std::uint32_t object, std::string_view name) const;
    // Its index among the object's members, or NO_MEMBER.
    std::uint32_t FindMemberIndex(std::uint32_t object, std::string_view name) const;
    // The root function or root method of that name, or null.
    const SwfFunction* FindFunction(std::string_view name, bool method) const;

    bool strict = false;
    // The name of the movie's script, empty for none.
    SwfString script;
    // objects[ROOT] is the root object.
    SwfVector<SwfObject> objects;
    SwfVector<SwfFunction> functions;
    SwfVector<SwfString> bitmaps;
    SwfVector<SwfTextField> textFields;
};
