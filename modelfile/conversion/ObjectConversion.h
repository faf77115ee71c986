#pragma once

#include "modelfile/conversion/RecordMemberConversion.h"

namespace modelfile
{
class DataTypeMember;

// Converts the members of one record into an existing record of another layout, by member names, without
// following references (pointers are copied as they are; texts from numbers cannot be placed and leave
// the string empty). The member callback may convert a member itself.
//
//   ConvertObjectWithRemap(fileVertexType, fileVertex, engineVertexType, &engineVertex, nullptr);

// Empties every destination member first, so members without a source read as zero (transforms as the
// identity).
void ConvertObjectWithRemap(const DataTypeMember* sourceType, const void* sourceObject,
                            const DataTypeMember* destinationType, void* destinationObject,
                            MemberConversionCallback memberCallback);
// Leaves destination members without a source as they are.
void MergeObjectWithRemap(const DataTypeMember* sourceType, const void* sourceObject,
                          const DataTypeMember* destinationType, void* destinationObject,
                          MemberConversionCallback memberCallback);
} // namespace modelfile
