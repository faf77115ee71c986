#pragma once

namespace modelfile
{
class DataTypeMember;

// Compares data type definitions member by member: kinds and array widths always, names when asked, and
// the referenced types of members recursively. Definitions that refer to each other compare without
// endless recursion: a pair already under comparison counts as equal. Kind 6 is withdrawn; meeting it
// logs "Switchable types no longer supported in Gr2 2.7+" and its referenced type is not compared.
// Shapes that only damaged file data has (pairs nested more than 128 deep, or a comparison of more than
// 2^20 member steps) compare as unequal with an error.
//
//   if (!DataTypesAreEqual(storedType, builtInType))
//       ConvertTree(...);

// Answers 0 when the two member names count as equal (strcmp's contract). Names may be null.
using DataTypeNameCompare = int (*)(const char* a, const char* b);

// Same kinds, array widths and names (compared with case), recursively.
bool DataTypesAreEqual(const DataTypeMember* a, const DataTypeMember* b);

// The same without names.
bool DataTypesAreEqualIgnoringNames(const DataTypeMember* a, const DataTypeMember* b);

// The same with the caller's name comparison.
bool DataTypesAreEqualWithNameCompare(const DataTypeMember* a, const DataTypeMember* b, DataTypeNameCompare compare);

// Without names; wherever excludedType stands as the second definition of a pair, the pair is unequal.
bool DataTypesAreEqualExcept(const DataTypeMember* a, const DataTypeMember* b, const DataTypeMember* excludedType);

// When b's members equal the leading members of a (kinds, array widths and referenced types without
// names), the member of a that follows them (a's end member when both end together); otherwise null, as
// for a null a or b.
const DataTypeMember* DataTypesMatch(const DataTypeMember* a, const DataTypeMember* b);
} // namespace modelfile
