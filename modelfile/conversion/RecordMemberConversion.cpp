/*
 * Lays one record out in another type's shape. ConvertRecordMembers walks the destination type,
 * keeps a running offset into the packed record, pairs each member with a source member by name
 * and hands the pair to ConvertMember. That either converts a plain value or, for inline records,
 * goes through ConvertInlineElements back into ConvertRecordMembers one level down. A null
 * destination stays null through the whole recursion, so sizing and writing follow the same walk.
 */
#include "modelfile/conversion/RecordMemberConversion.h"

#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/conversion/ValueConversion.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/RecordClearing.h"

#include <algorithm>

namespace modelfile
{
namespace
{
bool ConvertInlineElements(const MemberPass& pass, const MemberLocation& source, const DataTypeMember& destination,
                           unsigned char* destinationValue)
{
    // With 3 source elements and 2 destination ones, the third is dropped; with 2 and 4, the last
    // two keep what the destination already held.
    const std::int32_t count = std::min(MemberElementCount(*source.member), MemberElementCount(destination));
    const std::int64_t sourceStride = MemberElementSize(*source.member);
    const std::int64_t destinationStride = MemberElementSize(destination);
    for (std::int32_t element = 0; element < count; ++element)
    {
        // Null must stay null here: adding a stride to it would give later elements an address
        // that looks writable.
        unsigned char* target = destinationValue != nullptr ? destinationValue + element * destinationStride : nullptr;
        if (!ConvertRecordMembers(pass, source.member->ReferenceType(), source.address + element * sourceStride,
                                  destination.ReferenceType(), target))
            return false;
    }
    return true;
}

bool ConvertMember(const MemberPass& pass, const MemberLocation& source, const DataTypeMember& destination,
                   unsigned char* destinationValue)
{
    if (pass.memberCallback != nullptr && destinationValue != nullptr &&
        pass.memberCallback(*source.member, source.address, destination, destinationValue))
        return true;
    // An inline record converts only into an inline member: written member by member into a member of
    // another kind (a pointer slot, a number) it would run past that member's bytes, so such a member
    // stays as emptied.
    if (source.member->Type() == InlineMember || destination.Type() == InlineMember)
    {
        // At least one side is inline at this point, so equal types mean that both are.
        const bool bothInline = source.member->Type() == destination.Type();
        return !bothInline || ConvertInlineElements(pass, source, destination, destinationValue);
    }
    return ConvertMemberValue(*source.member, source.address, destination, destinationValue, *pass.output);
}
} // namespace

bool ConvertRecordMembers(const MemberPass& pass, const DataTypeMember* sourceType, const unsigned char* source,
                          const DataTypeMember* destinationType, unsigned char* destination)
{
    if (destinationType == nullptr)
        return true;
    std::int64_t offset = 0;
    for (const DataTypeMember* member = destinationType; !member->IsEnd(); member = member->Next())
    {
        unsigned char* value = destination != nullptr ? destination + offset : nullptr;
        // The offset advances before the lookup can skip the member, so an unmatched 4-byte member
        // still pushes the next one 4 bytes on.
        offset += MemberByteSize(*member);
        if (value != nullptr && pass.zeroFillNewMembers)
            ClearMember(*member, value);
        MemberLocation found;
        if (!FindMemberByName(sourceType, source, member->Name(), &found))
        {
            // Only this record's walk ends, with success: an enclosing record goes on with its
            // next member.
            if (IsCurveRecordTail(*member))
                break;
            continue;
        }
        if (!ConvertMember(pass, found, *member, value))
            return false;
    }
    return true;
}
} // namespace modelfile
