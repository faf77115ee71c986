#pragma once

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Converts a stored tree of records into a built-in layout by member names: every record reached from the
// root is rebuilt in its destination type, values are converted between member kinds, references are
// followed, and what does not differ is shared with the source instead of copied. Conversion makes two
// passes over the tree (size, then write) and one allocation for the whole result; the source is never
// changed and must outlive the result (it may point into it). Failures log a message, free what they
// allocated and answer null or -1.
//
//   void* root = ConvertTree(storedRootType, storedRoot, FileInfoType, nullptr);
//   ...
//   RuntimeFree(TreeConversionSourceFile, __LINE__, root);   // one block

// Given a variant's stored type and object, the definition to convert the object to, or null to keep its
// own type. The object is null for a variant that names none.
using VariantTypeCallback = const DataTypeMember* (*)(const DataTypeMember* variantType, const void* variantObject);

// The alignment ConvertTree asks of its block. Records are packed and read through unaligned loads, so a
// 4-byte start serves the 8-byte pointers of this host as well.
inline constexpr std::size_t ConvertedTreeAlignment = 4;

// The converted root in one block of the runtime's allocation pair (purpose Gr2AllocationFileData,
// ConvertedTreeAlignment), or null.
void* ConvertTree(const DataTypeMember* sourceType, const void* source, const DataTypeMember* destinationType,
                  VariantTypeCallback variantTypeCallback);

// Bytes of the converted tree, or -1.
std::int32_t GetConvertedTreeSize(const DataTypeMember* sourceType, const void* source,
                                  const DataTypeMember* destinationType, VariantTypeCallback variantTypeCallback);

// Converts into the caller's memory (GetConvertedTreeSize bytes); the root is at its start. Null on
// failure.
void* ConvertTreeInPlace(const DataTypeMember* sourceType, const void* source, const DataTypeMember* destinationType,
                         void* memory, VariantTypeCallback variantTypeCallback);

// The source name under which conversion allocates and reports.
inline constexpr const char* TreeConversionSourceFile = "gr2_data_tree_conversion";
} // namespace modelfile
