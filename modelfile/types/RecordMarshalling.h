#pragma once

#include "modelfile/types/MemberKind.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Reverses the byte order of records in place as their definition describes them: members with a
// marshalling unit of 4 as 32-bit words, of 2 as 16-bit values, the rest not at all; inline members are
// walked into. Pointer slots that share a member with a count word (arrays, variant arrays, strings) are
// reversed too, so the container reader applies its fixups again afterwards. Inline members are followed
// without a guard against cycles: definitions read from files pass ValidateFileDefinition first.
//
//   MarshalRecords(vertexType, vertexCount, vertices);

// Reverses count consecutive records of the definition starting at data, laid out for the pointer width.
void MarshalRecords(const DataTypeMember* definition, std::int32_t count, void* data,
                    std::int32_t pointerWidth = HostPointerWidth);
} // namespace modelfile
