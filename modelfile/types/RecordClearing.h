#pragma once

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Empties records in the host layout as their definition describes them: transforms become the identity
// transform, inline records are emptied member by member, every other value is zero-filled. Inline
// members are followed without a guard against cycles: definitions read from files pass
// ValidateFileDefinition first.
//
//   std::vector<unsigned char> record(GetTotalObjectSize(type));
//   ClearRecord(type, record.data());

// Empties the member's values at object (each element of an array) and answers the bytes covered.
std::int32_t ClearMember(const DataTypeMember& member, void* object);

// Empties every member of one record and answers the record's size; 0 for a null definition.
std::int32_t ClearRecord(const DataTypeMember* definition, void* object);
} // namespace modelfile
