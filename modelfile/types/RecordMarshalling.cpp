/*
 * Walks consecutive records member by member and reverses each value in its kind's unit.
 * MarshalRecords and MarshalMember call each other for inline members, and the pointer width
 * decides how far each member moves the position.
 */
#include "modelfile/types/RecordMarshalling.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"

#include <utility>

namespace modelfile
{
namespace
{
void Reverse16BitValues(unsigned char* bytes, std::int32_t size)
{
    for (std::int32_t offset = 0; offset + 2 <= size; offset += 2)
        std::swap(bytes[offset], bytes[offset + 1]);
}

void Reverse32BitWords(unsigned char* bytes, std::int32_t size)
{
    // Each word is reversed on its own: 01 02 03 04 becomes 04 03 02 01. An 8-byte pointer slot
    // therefore has both halves reversed but not exchanged.
    for (std::int32_t offset = 0; offset + 4 <= size; offset += 4)
    {
        std::swap(bytes[offset], bytes[offset + 3]);
        std::swap(bytes[offset + 1], bytes[offset + 2]);
    }
}

void MarshalMember(const DataTypeMember& member, unsigned char* bytes, std::int32_t size, std::int32_t pointerWidth)
{
    // The size is not used for inline members: the nested call measures the record's members
    // itself.
    if (member.Type() == InlineMember)
    {
        MarshalRecords(member.ReferenceType(), MemberElementCount(member), bytes, pointerWidth);
        return;
    }
    const std::int32_t unit = MemberKindMarshallingUnit(member.Type());
    if (unit == MarshalAs32Bit)
        Reverse32BitWords(bytes, size);
    else if (unit == MarshalAs16Bit)
        Reverse16BitValues(bytes, size);
}
} // namespace

void MarshalRecords(const DataTypeMember* definition, std::int32_t count, void* data, std::int32_t pointerWidth)
{
    auto* bytes = static_cast<unsigned char*>(data);
    for (std::int32_t record = 0; record < count; ++record)
    {
        for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
        {
            const std::int32_t size = MemberByteSize(*member, pointerWidth);
            MarshalMember(*member, bytes, size, pointerWidth);
            // The nested walk advances only its own copy of the pointer, so the step over an
            // inline member is made here as well.
            bytes += size;
        }
    }
}
} // namespace modelfile
