/*
 * Walks records in memory by their definitions, one member, array element or pointer slot at a
 * time. Starting an iteration or stepping to the next member works out where that member keeps its
 * count, type and pointers, and the read functions load through those slots. To go deeper, a
 * caller opens a second iterator from the current position, which leaves the outer one in place.
 * Null records, null types and empty arrays end as iterators that fail the validity test, so
 * callers test validity before reading or advancing.
 */
#include "modelfile/conversion/MemberIterator.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

namespace modelfile
{
namespace
{
// Pointer slots hold this 64-bit host's pointers, 8 bytes each (files of 4-byte pointers are widened when
// they are read): an array of references is walked by that size, and its Stride says so.
constexpr std::int32_t MemberIteratorPointerSize = static_cast<std::int32_t>(sizeof(void*));
constexpr std::int32_t MemberIteratorCountSize = 4;

// Derives everything that depends on the current member from Member and Address. It has to run
// again whenever either changes in record mode, or the slots would still point into the previous
// member.
void Settle(MemberIterator* iterator)
{
    MemberIterator& it = *iterator;
    it.CountSlot = it.TypeSlot = it.ObjectSlot = it.ArraySlot = nullptr;
    if (it.Mode != IterateRecordMembers)
        return;
    // Address is still non-null and Remaining still 1 at the end of a record, so the end kind is
    // what stops the walk.
    if (it.Member == nullptr || it.Member->IsEnd())
    {
        it.Kind = EndMember;
        return;
    }
    it.Kind = it.Member->Type();
    // The stride covers the whole member, so adding it to Address leads to the next member's
    // value.
    it.Stride = MemberByteSize(*it.Member);
    switch (it.Kind)
    {
    // A text's address is readable through the object slot too, but IterateOverSubMembers does not
    // enter texts or empty references.
    case ReferenceMember:
    case StringMember:
    case EmptyReferenceMember: it.ObjectSlot = it.Address; break;
    // The pointer follows the 4-byte count without padding, at offset 4, so it may be misaligned
    // and is read with LoadUnaligned.
    case ReferenceToArrayMember:
    case ArrayOfReferencesMember:
        it.CountSlot = it.Address;
        it.ArraySlot = it.Address + MemberIteratorCountSize;
        break;
    case VariantReferenceMember:
        it.TypeSlot = it.Address;
        it.ObjectSlot = it.Address + MemberIteratorPointerSize;
        break;
    // Packed as type pointer at offset 0, count at 8 and array pointer at 12.
    case ReferenceToVariantArrayMember:
        it.TypeSlot = it.Address;
        it.CountSlot = it.Address + MemberIteratorPointerSize;
        it.ArraySlot = it.Address + MemberIteratorPointerSize + MemberIteratorCountSize;
        break;
    default: break;
    }
}

void Invalidate(MemberIterator* iterator)
{
    *iterator = MemberIterator{};
}

void LogIllegalMode(std::int32_t line, std::int32_t mode)
{
    Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, line,
        "Illegal iterator type (%d) in IterateOverSubMembers", mode);
}
} // namespace

void BeginObjectIteration(const DataTypeMember* definition, const void* object, MemberIterator* iterator)
{
    // Clearing first means that a rejected call leaves no position from an earlier use behind:
    // Member stays null and the iterator is invalid.
    Invalidate(iterator);
    if (definition == nullptr || object == nullptr)
        return;
    iterator->Mode = IterateRecordMembers;
    iterator->Member = definition;
    // The const is dropped because pointer remapping stores converted addresses through the slots
    // of such an iterator.
    iterator->Address = static_cast<unsigned char*>(const_cast<void*>(object));
    // Stays 1 for the whole record, since advancing in record mode does not count down.
    iterator->Remaining = 1;
    Settle(iterator);
}

void BeginArrayIteration(std::int32_t mode, const DataTypeMember* elementType, std::int32_t count, const void* address,
                         MemberIterator* iterator)
{
    Invalidate(iterator);
    if (mode != IterateRecordArray && mode != IteratePointerArray)
        return;
    iterator->Mode = mode;
    iterator->Member = elementType;
    iterator->Address = static_cast<unsigned char*>(const_cast<void*>(address));
    iterator->Remaining = count;
    // Array modes do not go through Settle, so Kind and Stride are set once here and hold for
    // every element. The slots stay null.
    iterator->Kind = mode == IterateRecordArray ? InlineMember : ReferenceMember;
    iterator->Stride = mode == IterateRecordArray ? GetTotalObjectSize(elementType) : MemberIteratorPointerSize;
}

bool IteratorIsValid(const MemberIterator& iterator)
{
    // A count below zero comes only from a damaged file; counted down towards zero it would walk some two
    // billion elements past the array's end, so such an array ends at once, as an empty one does.
    return iterator.Member != nullptr && iterator.Kind != EndMember && iterator.Address != nullptr &&
           iterator.Remaining > 0;
}

// Needs a valid iterator, since Member is followed without a null check.
void AdvanceIterator(MemberIterator* iterator)
{
    // This must come before Settle, which replaces the stride of the member being left with that
    // of the next one.
    iterator->Address += iterator->Stride;
    if (iterator->Mode == IterateRecordMembers)
    {
        iterator->Member = iterator->Member->Next();
        Settle(iterator);
        return;
    }
    --iterator->Remaining;
}

void IterateOverSubMembers(const MemberIterator& iterator, MemberIterator* subIterator)
{
    if (iterator.Mode != IterateRecordMembers)
    {
        LogIllegalMode(__LINE__, iterator.Mode);
        Invalidate(subIterator);
        return;
    }
    switch (iterator.Kind)
    {
    case InlineMember:
        // An inline member of 3 records becomes a record array with 3 remaining, whose elements
        // are entered through IterateOverElement. A single record skips that level and gives its
        // members directly.
        if (MemberElementCount(*iterator.Member) > 1)
            BeginArrayIteration(IterateRecordArray, iterator.Member->ReferenceType(),
                                MemberElementCount(*iterator.Member), iterator.Address, subIterator);
        else
            BeginObjectIteration(iterator.Member->ReferenceType(), iterator.Address, subIterator);
        return;
    case ReferenceMember:
    case VariantReferenceMember:
        // A variant takes its type from the record itself, a plain reference from the definition.
        // If the type or the object is null, the sub-iterator is invalid.
        BeginObjectIteration(IteratorType(iterator), IteratorObject(iterator), subIterator);
        return;
    default: Invalidate(subIterator); return;
    }
}

void IterateOverArrayElements(const MemberIterator& iterator, MemberIterator* subIterator)
{
    // Arrays and variant arrays hold their records back to back and step by record size; an array
    // of references steps by pointer size.
    const bool records = iterator.Kind == ReferenceToArrayMember || iterator.Kind == ReferenceToVariantArrayMember;
    if (iterator.Mode != IterateRecordMembers || (!records && iterator.Kind != ArrayOfReferencesMember))
    {
        LogIllegalMode(__LINE__, iterator.Mode);
        Invalidate(subIterator);
        return;
    }
    BeginArrayIteration(records ? IterateRecordArray : IteratePointerArray, IteratorType(iterator),
                        IteratorCount(iterator), IteratorArray(iterator), subIterator);
}

// A null entry in a pointer array gives an invalid sub-iterator, while the outer iterator can
// still advance to the entries after it.
void IterateOverElement(const MemberIterator& iterator, MemberIterator* subIterator)
{
    if (iterator.Mode == IterateRecordArray)
        BeginObjectIteration(iterator.Member, iterator.Address, subIterator);
    else if (iterator.Mode == IteratePointerArray)
        BeginObjectIteration(iterator.Member, LoadUnaligned<void*>(iterator.Address), subIterator);
    else
        Invalidate(subIterator);
}

std::int32_t IteratorCount(const MemberIterator& iterator)
{
    // Without a count slot the factor is 1, so an inline member of 3 elements counts 3. With one,
    // the stored count is multiplied by the member's own element count.
    const std::int32_t count = iterator.CountSlot != nullptr ? LoadUnaligned<std::int32_t>(iterator.CountSlot) : 1;
    return iterator.Member != nullptr && iterator.Mode == IterateRecordMembers ? count * MemberElementCount(*iterator.Member)
                                                                                : count;
}

const DataTypeMember* IteratorType(const MemberIterator& iterator)
{
    // A null type stored in the record is returned as null and not replaced by the definition's
    // type.
    if (iterator.TypeSlot != nullptr)
        return LoadUnaligned<const DataTypeMember*>(iterator.TypeSlot);
    return iterator.Member != nullptr ? iterator.Member->ReferenceType() : nullptr;
}

unsigned char* IteratorObject(const MemberIterator& iterator)
{
    return iterator.ObjectSlot != nullptr ? LoadUnaligned<unsigned char*>(iterator.ObjectSlot) : nullptr;
}

unsigned char* IteratorArray(const MemberIterator& iterator)
{
    return iterator.ArraySlot != nullptr ? LoadUnaligned<unsigned char*>(iterator.ArraySlot) : nullptr;
}
} // namespace modelfile
