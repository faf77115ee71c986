#pragma once

#include <cstdint>

// The kinds of member a data type definition is made of, with what each kind says about a value: its
// size for 32- and 64-bit pointers, how it is byte-reversed, its name and the C type it stands for.
// Kind numbers are stored in files and never change; kind 6 is withdrawn and only recognised.
//
//   SizeOfMemberKind(StringMember, HostPointerWidth)   // 8
//   MemberKindName(Real32Member)                       // "Real32Member"

namespace modelfile
{
enum MemberKind : std::int32_t
{
    EndMember = 0,
    InlineMember = 1,
    ReferenceMember = 2,
    ReferenceToArrayMember = 3,
    ArrayOfReferencesMember = 4,
    VariantReferenceMember = 5,
    RemovedMember = 6,
    ReferenceToVariantArrayMember = 7,
    StringMember = 8,
    TransformMember = 9,
    Real32Member = 10,
    Int8Member = 11,
    UInt8Member = 12,
    BinormalInt8Member = 13,
    NormalUInt8Member = 14,
    Int16Member = 15,
    UInt16Member = 16,
    BinormalInt16Member = 17,
    NormalUInt16Member = 18,
    Int32Member = 19,
    UInt32Member = 20,
    Real16Member = 21,
    EmptyReferenceMember = 22,
    MemberKindCount = 23,
};

// Pointer widths in bits a record layout may have; the program's own layout is the host width.
constexpr std::int32_t PointerWidth32 = 32;
constexpr std::int32_t PointerWidth64 = 64;
constexpr std::int32_t HostPointerWidth = static_cast<std::int32_t>(sizeof(void*) * 8);

// How a kind's values are byte-reversed: as 32-bit words, as 16-bit values, or not at all (single
// bytes and pointer-only kinds).
constexpr std::int32_t MarshalAs32Bit = 4;
constexpr std::int32_t MarshalAs16Bit = 2;
constexpr std::int32_t MarshalAsBytes = 1;
constexpr std::int32_t MarshalNever = 0;

// True for the kinds in the table (0 to 22).
bool IsKnownMemberKind(std::int32_t kind);

// True for the kinds whose value holds a pointer (2, 3, 4, 5, 7, 8, 22); they have no array width.
bool IsPointerMemberKind(std::int32_t kind);

// The size in bytes of one value of the kind for pointer width 32 or 64, 0 for another width. An inline
// kind has no size of its own: a parameter-check failure and 0, as is an unknown kind.
std::int32_t SizeOfMemberKind(std::int32_t kind, std::int32_t pointerWidth);

// The kind's marshalling unit (MarshalAs32Bit ... MarshalNever); 0 for an inline or unknown kind.
std::int32_t MemberKindMarshallingUnit(std::int32_t kind);

// "EndMember" ... "EmptyReferenceMember", "__REMOVED" for kind 6; null for an unknown kind.
const char* MemberKindName(std::int32_t kind);

// The C type a kind's value reports ("gr2_real32", "void *", ...); "" for end and inline members and
// "unsupported" for kind 6; null for an unknown kind.
const char* MemberKindCTypeName(std::int32_t kind);
} // namespace modelfile
