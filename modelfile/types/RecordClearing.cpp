/*
 * Resets records in place by walking their definition. ClearRecord and ClearMember call each other
 * for inline members, and the byte counts they return move the write position forward.
 */
#include "modelfile/types/RecordClearing.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/TransformRecord.h"

#include <cstring>

namespace modelfile
{
std::int32_t ClearMember(const DataTypeMember& member, void* object)
{
    auto* bytes = static_cast<unsigned char*>(object);
    const std::int32_t count = MemberElementCount(member);
    if (member.Type() == TransformMember)
    {
        // Copied as bytes because packed records may put a transform at an address that a typed
        // assignment may not use.
        for (std::int32_t element = 0; element < count; ++element)
            std::memcpy(bytes + element * sizeof(gr2_transform), &IdentityTransform, sizeof(gr2_transform));
        return count * static_cast<std::int32_t>(sizeof(gr2_transform));
    }
    if (member.Type() == InlineMember)
    {
        // The offset grows by what each record covered, so elements follow without gaps; a null
        // record type covers 0 bytes and writes nothing.
        std::int32_t covered = 0;
        for (std::int32_t element = 0; element < count; ++element)
            covered += ClearRecord(member.ReferenceType(), bytes + covered);
        return covered;
    }
    // Measured for the host's pointer width, so whole pointer slots and their counts become zero
    // together.
    const std::int32_t size = MemberByteSize(member);
    std::memset(bytes, 0, static_cast<std::size_t>(size));
    return size;
}

std::int32_t ClearRecord(const DataTypeMember* definition, void* object)
{
    auto* bytes = static_cast<unsigned char*>(object);
    std::int32_t covered = 0;
    for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
        covered += ClearMember(*member, bytes + covered);
    return covered;
}
} // namespace modelfile
