#pragma once

#include "modelfile/types/DataTypeComparison.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Finds members of a record by name, the key of every conversion between record layouts. Names are
// compared by one installed comparison, by default equal when they differ at most in the case of ASCII
// letters (a null name equals only null), whatever the locale.
//
//   MemberLocation found;
//   if (FindMemberByName(boneType, bone, "ParentIndex", &found))
//       parent = LoadUnaligned<std::int32_t>(found.address);

struct MemberLocation
{
    const DataTypeMember* member = nullptr;
    unsigned char* address = nullptr;
};

// The installed comparison; installing null puts the default back. Set once at start-up.
DataTypeNameCompare GetMemberNameCompare();
void SetMemberNameCompare(DataTypeNameCompare compare);
// The default comparison: 0 when the names are equal ignoring the case of ASCII letters.
int CompareMemberNamesIgnoringAsciiCase(const char* a, const char* b);
bool MemberNamesEqual(const char* a, const char* b);

// The first member of the definition with the name, and its address inside the object (null when the
// object is null); false when there is none.
bool FindMemberByName(const DataTypeMember* definition, const void* object, const char* name, MemberLocation* result);

// Removes the named member from the definition (the records behind it, end member included, move up one
// place) and closes its gap in the object (the bytes behind it, up to the end of the record, move down by
// the member's size). All three arguments are needed (parameter-check failure, false); an unknown name
// gives false.
bool RemoveNamedMember(DataTypeMember* definition, void* object, const char* name);
} // namespace modelfile
