/*
 * Measures members and definitions by walking the member records up to the end member. Member and
 * definition functions call each other: a record's size is the sum of its members' sizes, and an
 * inline member's element size is again the size of its record. The pointer query and the swap
 * mask descend through inline members in the same way.
 */
#include "modelfile/types/MemberSizes.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"

namespace modelfile
{
std::int32_t MemberElementCount(const DataTypeMember& member)
{
    const std::int32_t width = member.ArrayWidth();
    if (width != 0 && IsPointerMemberKind(member.Type()))
    {
        LogDataTypesParameterCheck(__LINE__);
        return 1;
    }
    return width == 0 ? 1 : width;
}

std::int32_t MemberElementSize(const DataTypeMember& member, std::int32_t pointerWidth)
{
    // Pointer kinds take the asked width: records in memory hold this host's pointers, not the files'.
    if (member.Type() != InlineMember)
        return SizeOfMemberKind(member.Type(), pointerWidth);
    // Checked here because GetTotalObjectSize takes null as an empty definition and would answer 0
    // without a log entry.
    if (member.ReferenceType() == nullptr)
    {
        LogDataTypesParameterCheck(__LINE__);
        return 0;
    }
    return GetTotalObjectSize(member.ReferenceType(), pointerWidth);
}

std::int32_t MemberByteSize(const DataTypeMember& member, std::int32_t pointerWidth)
{
    // Three inline records of one Real32Member and one StringMember take (4 + 8) * 3 = 36 bytes
    // with 64-bit pointers and (4 + 4) * 3 = 24 with 32-bit ones.
    return MemberElementSize(member, pointerWidth) * MemberElementCount(member);
}

std::int32_t GetTotalObjectSize(const DataTypeMember* definition, std::int32_t pointerWidth)
{
    std::int32_t size = 0;
    for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
        size += MemberByteSize(*member, pointerWidth);
    return size;
}

std::int32_t DefinitionByteCount(const DataTypeMember* definition, std::int32_t pointerWidth)
{
    // The loop below reads the first member without a null test, so null has to leave here.
    if (definition == nullptr)
        return 0;
    // The member records themselves hold pointers (name, record type), so they too have this host's
    // size unless a file's 32-bit records are measured.
    std::int32_t records = 1;
    // Counting starts at 1 for the end member: two members make 3 records.
    for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
        ++records;
    return records * MemberRecordSize(pointerWidth);
}

bool MemberHoldsPointers(const DataTypeMember& member)
{
    // EmptyReferenceMember falls to the default and answers false, although IsPointerMemberKind
    // counts it as a pointer kind.
    switch (member.Type())
    {
    case StringMember:
    case VariantReferenceMember:
    case ReferenceToVariantArrayMember:
        return true;
    case ReferenceMember:
    case ReferenceToArrayMember:
    case ArrayOfReferencesMember:
        return member.ReferenceType() != nullptr;
    case InlineMember:
        return DefinitionHasPointers(member.ReferenceType());
    default:
        return false;
    }
}

bool DefinitionHasPointers(const DataTypeMember* definition)
{
    for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
        if (MemberHoldsPointers(*member))
            return true;
    return false;
}

std::int32_t MemberSwapMask(const DataTypeMember& member)
{
    // The kind table holds unit 0 for inline members, which would hide the values inside the
    // record.
    if (member.Type() == InlineMember)
        return DefinitionSwapMask(member.ReferenceType());
    return MemberKindMarshallingUnit(member.Type());
}

std::int32_t DefinitionSwapMask(const DataTypeMember* definition)
{
    std::int32_t mask = 0;
    for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
        mask |= MemberSwapMask(*member);
    return mask;
}

bool SwapMaskIsMixed(std::int32_t mask)
{
    // Subtracting 1 and masking clears the lowest set bit, so anything left means a second unit: 4
    // and 2 give 6, and 6 & 5 = 4 is mixed, while 4 & 3 = 0 is not. An empty mask stays 0.
    return (mask & (mask - 1)) != 0;
}
} // namespace modelfile
