#pragma once

#include "platform/swf/SwfTypes.h"

#include <cstdint>

// The values of a movie (Swf player stand-in, see Swf.h): the variables of its root object, of the
// objects below it and the elements of its arrays, as its declaration describes them
// (SwfDeclarationReader.h). Like every call of the library these are serialised by the caller.
//
// Paths. SwfPlayerRootPath names the root object. SwfValuePathMakeNameRef makes a path to a member of
// the object a path names, SwfValuePathMakeArrayRef one to an element of the array member a path names;
// SwfValuePathSetArrayIndex moves an element path to another element. A path that leads nowhere keeps
// its error, which every use of it answers.
//
//   SwfValuePath box, window;
//   SwfValuePathMakeNameRef(&box, SwfPlayerRootPath(player), "messageBox");
//   SwfValuePathMakeNameRef(&window, &box, "messageWindow");
//   SwfValueSetBooleanRS(&window, nullptr, "visible", 1);
//
//   SwfValuePath values, element;
//   SwfValuePathMakeNameRef(&values, SwfPlayerRootPath(player), "values");
//   SwfValuePathMakeArrayRef(&element, &values, 0);
//   SwfValuePathSetArrayIndex(&element, 3);
//   SwfValueSetS32RS(&element, nullptr, nullptr, 7);
//
// Setters and getters. With a name (a fast name when one is given, else the text name) they address that
// member of the object the path names; without one, the value the path names (an element, or a value
// member). Each answers SWF_OK on success.
// - A strict movie refuses names it does not declare (SWF_ERROR_UNKNOWN_NAME) and elements past an
//   array's end (SWF_ERROR_INDEX). A permissive one creates names as they are set or addressed by a
//   path (objects, arrays and values as they are used), and grows an array up to the element set, at
//   most SwfDeclarationReader::MAXIMUM_ARRAY_LENGTH elements.
// - A set replaces the value and its type, as script does. A get answers SWF_ERROR_TYPE unless the value
//   has the type asked for; a name never set answers SWF_ERROR_UNKNOWN_NAME. An empty name is refused.
// - Texts are kept as UTF-8; UTF-16 texts convert (see SwfUtf.h). The string getters fill a buffer of
//   maximumLength units, the terminator included, with as much of the text as fits without cutting a
//   character apart, and give the units written without the terminator.
// - The boolean getter writes 1 or 0.

std::int32_t SwfValuePathMakeNameRef(SwfValuePath* path, const SwfValuePath* parent, const char* name);
std::int32_t SwfValuePathMakeArrayRef(SwfValuePath* path, const SwfValuePath* array, std::uint32_t index);
std::int32_t SwfValuePathSetArrayIndex(SwfValuePath* path, std::uint32_t index);

std::int32_t SwfValueSetBooleanRS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                  std::int32_t value);
std::int32_t SwfValueSetS32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::int32_t value);
std::int32_t SwfValueSetU32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::uint32_t value);
std::int32_t SwfValueSetF32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name, float value);
std::int32_t SwfValueSetStringUTF8RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                     const char* text, std::uint32_t length);
std::int32_t SwfValueSetStringUTF16RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                      const char16_t* text, std::uint32_t length);

std::int32_t SwfValueGetBooleanRS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                  std::int32_t* value);
std::int32_t SwfValueGetS32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::int32_t* value);
std::int32_t SwfValueGetU32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                              std::uint32_t* value);
std::int32_t SwfValueGetF32RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name, float* value);
std::int32_t SwfValueGetStringUTF8RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                     std::uint32_t maximumLength, std::uint32_t* length, char* buffer);
std::int32_t SwfValueGetStringUTF16RS(const SwfValuePath* path, const SwfFastName* fastName, const char* name,
                                      std::uint32_t maximumLength, std::uint32_t* length, char16_t* buffer);
