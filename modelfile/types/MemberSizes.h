#pragma once

#include "modelfile/types/MemberKind.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Sizes and properties of members and of whole definitions, recomputed from the definition on every call.
// Records are laid out member after member without padding, so a record's size is the sum of its
// members' sizes; the sizes follow the pointer width asked for (the host's unless told otherwise).
// The host's is 64 bits: the records this program reads through are the ones the model-file reader
// converts files into, with pointer-sized slots, so a pointer kind measures 8 bytes and a member record
// 44 where files written for 32-bit pointers hold 4 and 32. The 32-bit sizes serve reading those files.
// Inline members are followed into their record types without a guard against cycles: definitions read
// from files pass ValidateFileDefinition first.
//
//   GetTotalObjectSize(fileInfoType)                  // bytes of one record in the host layout
//   GetTotalObjectSize(fileInfoType, PointerWidth32)  // the same record as 32-bit files store it

// The number of values: the array width, 1 when it is 0. A pointer member with a nonzero width is a
// parameter-check failure and counts as 1.
std::int32_t MemberElementCount(const DataTypeMember& member);

// The size of one value: the record size of an inline member's type (a missing type is a
// parameter-check failure and 0), else the kind's size.
std::int32_t MemberElementSize(const DataTypeMember& member, std::int32_t pointerWidth = HostPointerWidth);

// Element size times element count.
std::int32_t MemberByteSize(const DataTypeMember& member, std::int32_t pointerWidth = HostPointerWidth);

// The byte size of one record of the definition; 0 for null.
std::int32_t GetTotalObjectSize(const DataTypeMember* definition, std::int32_t pointerWidth = HostPointerWidth);

// The bytes the definition's member records take, end member included; 0 for null.
std::int32_t DefinitionByteCount(const DataTypeMember* definition, std::int32_t pointerWidth = HostPointerWidth);

// True when a value of the member holds pointers the reader follows: strings, variants and variant
// arrays always; references and arrays when they name a record type; inline members when their record
// has pointers. Empty references never.
bool MemberHoldsPointers(const DataTypeMember& member);
bool DefinitionHasPointers(const DataTypeMember* definition);

// The member's marshalling unit, or for an inline member the bitwise or of its record's units; the
// definition's mask is the or over its members. A mask is mixed when more than one bit is set.
std::int32_t MemberSwapMask(const DataTypeMember& member);
std::int32_t DefinitionSwapMask(const DataTypeMember* definition);
bool SwapMaskIsMixed(std::int32_t mask);
} // namespace modelfile
