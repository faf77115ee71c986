/*
 * Answers questions about member kinds from one constant table indexed by the kind number. The
 * table lookups check the range first, so an unknown number gives null or 0 instead of a read
 * outside the table. Only the size lookup also logs a failed parameter check, and pointer kinds
 * are picked by a switch, not by a column.
 */
#include "modelfile/types/MemberKind.h"

#include "modelfile/types/DataTypesLog.h"

namespace modelfile
{
namespace
{
struct MemberKindInfo
{
    const char* name;
    // Sizes count pointer slots and count words together: one pointer and one count take 4 + 4 = 8
    // or 8 + 4 = 12 bytes, two pointers and a count 12 or 20.
    std::int32_t size32;
    std::int32_t size64;
    // The unit is the step of byte reversal, not the value's size: a 68-byte transform has unit 4
    // and is reversed as 17 words.
    std::int32_t marshallingUnit;
    const char* cTypeName;
};

// One row per kind, in kind order. Pointer slots grow from 4 to 8 bytes with 64-bit pointers; counts
// stay 32-bit words. The inline kind's size and unit come from its record type.
constexpr MemberKindInfo Kinds[MemberKindCount] = {
    {"EndMember", 0, 0, MarshalNever, ""},
    {"InlineMember", 0, 0, MarshalNever, ""},
    {"ReferenceMember", 4, 8, MarshalNever, "void *"},
    {"ReferenceToArrayMember", 8, 12, MarshalAs32Bit, "void *"},
    {"ArrayOfReferencesMember", 8, 12, MarshalAs32Bit, "void **"},
    {"VariantReferenceMember", 8, 16, MarshalNever, "void *"},
    {"__REMOVED", 0, 0, MarshalNever, "unsupported"},
    {"ReferenceToVariantArrayMember", 12, 20, MarshalAs32Bit, "void *"},
    {"StringMember", 4, 8, MarshalAs32Bit, "char *"},
    {"TransformMember", 68, 68, MarshalAs32Bit, "gr2_transform"},
    {"Real32Member", 4, 4, MarshalAs32Bit, "gr2_real32"},
    {"Int8Member", 1, 1, MarshalAsBytes, "gr2_int8"},
    {"UInt8Member", 1, 1, MarshalAsBytes, "gr2_uint8"},
    {"BinormalInt8Member", 1, 1, MarshalAsBytes, "gr2_int8"},
    {"NormalUInt8Member", 1, 1, MarshalAsBytes, "gr2_uint8"},
    {"Int16Member", 2, 2, MarshalAs16Bit, "gr2_int16"},
    {"UInt16Member", 2, 2, MarshalAs16Bit, "gr2_uint16"},
    {"BinormalInt16Member", 2, 2, MarshalAs16Bit, "gr2_int16"},
    {"NormalUInt16Member", 2, 2, MarshalAs16Bit, "gr2_uint16"},
    {"Int32Member", 4, 4, MarshalAs32Bit, "gr2_int32"},
    {"UInt32Member", 4, 4, MarshalAs32Bit, "gr2_uint32"},
    {"Real16Member", 2, 2, MarshalAs16Bit, "gr2_real16"},
    {"EmptyReferenceMember", 4, 8, MarshalNever, "void *"},
};

const MemberKindInfo* Info(std::int32_t kind)
{
    return IsKnownMemberKind(kind) ? &Kinds[kind] : nullptr;
}
} // namespace

bool IsKnownMemberKind(std::int32_t kind)
{
    // The kind is signed, so the lower bound matters as much as the upper: -1 would index in front
    // of the table, and 23 is the count, not a kind.
    return kind >= 0 && kind < MemberKindCount;
}

bool IsPointerMemberKind(std::int32_t kind)
{
    switch (kind)
    {
    case ReferenceMember:
    case ReferenceToArrayMember:
    case ArrayOfReferencesMember:
    case VariantReferenceMember:
    case ReferenceToVariantArrayMember:
    case StringMember:
    case EmptyReferenceMember:
        return true;
    default:
        return false;
    }
}

std::int32_t SizeOfMemberKind(std::int32_t kind, std::int32_t pointerWidth)
{
    const MemberKindInfo* info = Info(kind);
    // The inline kind has a row with size 0, so it must be refused by number; kinds 0 and 6 pass
    // and give their 0 without a log entry.
    if (info == nullptr || kind == InlineMember)
    {
        LogDataTypesParameterCheck(__LINE__);
        return 0;
    }
    if (pointerWidth == PointerWidth32)
        return info->size32;
    // A width other than 32 or 64 gives 0 without a log entry.
    return pointerWidth == PointerWidth64 ? info->size64 : 0;
}

std::int32_t MemberKindMarshallingUnit(std::int32_t kind)
{
    const MemberKindInfo* info = Info(kind);
    return info != nullptr ? info->marshallingUnit : MarshalNever;
}

const char* MemberKindName(std::int32_t kind)
{
    const MemberKindInfo* info = Info(kind);
    return info != nullptr ? info->name : nullptr;
}

const char* MemberKindCTypeName(std::int32_t kind)
{
    const MemberKindInfo* info = Info(kind);
    return info != nullptr ? info->cTypeName : nullptr;
}
} // namespace modelfile
