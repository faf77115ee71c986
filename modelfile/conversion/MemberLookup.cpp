/*
 * Looks members up by name by walking a definition and adding up member sizes, which yields the
 * value's address along with the member. Name tests go through one process-wide comparison held in
 * an atomic pointer, so replacing it changes every later lookup. Removal builds on the lookup and
 * edits both the record and its definition in place.
 */
#include "modelfile/conversion/MemberLookup.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"
#include "modelfile/types/MemberSizes.h"

#include <atomic>
#include <cstring>

namespace modelfile
{
namespace
{
std::atomic<DataTypeNameCompare> g_compare{&CompareMemberNamesIgnoringAsciiCase};

char FoldAscii(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}
} // namespace

DataTypeNameCompare GetMemberNameCompare()
{
    return g_compare.load();
}

void SetMemberNameCompare(DataTypeNameCompare compare)
{
    // Clearing the service puts the default back: a lookup would otherwise call through null.
    g_compare.store(compare != nullptr ? compare : &CompareMemberNamesIgnoringAsciiCase);
}

int CompareMemberNamesIgnoringAsciiCase(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : 1;
    for (; FoldAscii(*a) == FoldAscii(*b); ++a, ++b)
        if (*a == '\0')
            return 0;
    // The terminator sorts first, so "Bone" against "Bones" gives -1. Unsigned bytes put non-ASCII
    // characters after ASCII ones.
    return static_cast<unsigned char>(FoldAscii(*a)) < static_cast<unsigned char>(FoldAscii(*b)) ? -1 : 1;
}

bool MemberNamesEqual(const char* a, const char* b)
{
    return GetMemberNameCompare()(a, b) == 0;
}

bool FindMemberByName(const DataTypeMember* definition, const void* object, const char* name, MemberLocation* result)
{
    // A variant or reference read from a file may name no type: its members would be read through null.
    if (definition == nullptr || result == nullptr)
        return false;
    auto* address = static_cast<unsigned char*>(const_cast<void*>(object));
    for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
    {
        if (MemberNamesEqual(member->Name(), name))
        {
            *result = {member, address};
            return true;
        }
        // A null object keeps a null address, so a lookup can ask for the member alone.
        if (address != nullptr)
            address += MemberByteSize(*member);
    }
    return false;
}

bool RemoveNamedMember(DataTypeMember* definition, void* object, const char* name)
{
    if (definition == nullptr || object == nullptr || name == nullptr)
    {
        LogDataTypesParameterCheck(__LINE__);
        return false;
    }
    MemberLocation found;
    if (!FindMemberByName(definition, object, name, &found))
        return false;
    // Both sizes must be taken before the definition is changed below, as they are computed from
    // it.
    const std::int32_t recordSize = GetTotalObjectSize(definition);
    const std::int32_t memberSize = MemberByteSize(*found.member);
    unsigned char* record = static_cast<unsigned char*>(object);
    // In a 20-byte record, removing 4 bytes at offset 8 moves the 8 bytes from offset 12 down. The
    // last 4 bytes keep their old content.
    const std::ptrdiff_t tail = record + recordSize - (found.address + memberSize);
    std::memmove(found.address, found.address + memberSize, static_cast<std::size_t>(tail));

    auto* removed = const_cast<DataTypeMember*>(found.member);
    const DataTypeMember* end = removed;
    while (!end->IsEnd())
        end = end->Next();
    // Removing B from A, B, C, end moves two entries, C and end. The definition must be writable
    // and contiguous, and other records that use it are read by the shorter layout from then on.
    std::memmove(static_cast<void*>(removed), removed + 1, static_cast<std::size_t>(end - removed) * sizeof(DataTypeMember));
    return true;
}
} // namespace modelfile
