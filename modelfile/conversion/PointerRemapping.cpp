#include "modelfile/conversion/PointerRemapping.h"

#include "modelfile/conversion/MemberIterator.h"
#include "modelfile/conversion/TreeConverter.h"
#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"
#include "modelfile/types/UnalignedAccess.h"

namespace modelfile
{
PointerRemapping::PointerRemapping() : m_visited(CreatePointerHash())
{
}

PointerRemapping::~PointerRemapping()
{
    DestroyPointerHash(m_visited);
}

bool PointerRemapping::RemapPointers(const TreeConverter& converter, MemberIterator& iterator)
{
    m_converter = &converter;
    return RemapRecords(iterator, 0);
}

bool PointerRemapping::MarkVisited(const unsigned char* member)
{
    if (PointerHashAdd(m_visited, member, nullptr))
        return true;
    Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, __LINE__,
        "RemapPointers: unable to add pointer to hash");
    return false;
}

bool PointerRemapping::RemapSlot(unsigned char* slot, const DataTypeMember* type) const
{
    if (slot == nullptr)
        return false;
    void* converted = m_converter->ConvertedAddressOf(LoadUnaligned<void*>(slot), type);
    if (converted != nullptr)
        StoreUnaligned(slot, converted);
    return true;
}

// Walks the records of an iterator (the members of one record, or the elements of an array). A record
// outside the output block is one shared with the source: it is not entered, because conversion never
// writes into the source tree (a file's sections, which other conversions of the same file read too), and
// its pointers need no remap: a record is shared only when its type and every type below it equal the
// converted ones, so what they name is a record of the expected layout that lives as long as the tree.
bool PointerRemapping::RemapRecords(MemberIterator& records, std::int32_t nesting)
{
    if (nesting > TreeConverter::MaximumNesting)
    {
        Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, __LINE__,
            "RemapPointers: records nest too deep");
        return false;
    }
    if (!IteratorIsValid(records) || !m_converter->Output().Contains(records.Address))
        return true;
    for (; IteratorIsValid(records); AdvanceIterator(&records))
    {
        if (records.Mode != IterateRecordMembers)
        {
            if (records.Mode == IteratePointerArray && !RemapSlot(records.Address, records.Member))
                return false;
            MemberIterator element;
            IterateOverElement(records, &element);
            if (!RemapRecords(element, nesting + 1))
                return false;
            continue;
        }
        if (!RemapMember(records, nesting))
            return false;
    }
    return true;
}

bool PointerRemapping::RemapMember(MemberIterator& member, std::int32_t nesting)
{
    MemberIterator inner;
    switch (member.Kind)
    {
    case InlineMember:
        IterateOverSubMembers(member, &inner);
        return RemapRecords(inner, nesting + 1);
    case ReferenceMember:
    case VariantReferenceMember:
        if (PointerHashContains(m_visited, member.Address))
            return true;
        if (!MarkVisited(member.Address))
            return false;
        RemapSlot(member.ObjectSlot, IteratorType(member));
        IterateOverSubMembers(member, &inner);
        return RemapRecords(inner, nesting + 1);
    case ReferenceToArrayMember:
    case ReferenceToVariantArrayMember:
    case ArrayOfReferencesMember:
        if (PointerHashContains(m_visited, member.Address))
            return true;
        if (!MarkVisited(member.Address))
            return false;
        IterateOverArrayElements(member, &inner);
        return RemapRecords(inner, nesting + 1);
    default: return true;
    }
}
} // namespace modelfile
