/*
 * Admits a file's data type definitions in two passes over a table with one entry per distinct
 * definition. The first pass, CheckStructure, checks member records and appends newly met
 * referenced types, so the table doubles as the work queue. The second pass, Measure, follows
 * inline members only and computes nesting, size and walk costs from the bottom up. It relies on
 * the first pass having reached the end members and listed the inline record types. A failure in
 * either pass logs through Fail and sets m_failed, which makes later Validate calls answer false.
 */
#include "modelfile/types/FileDefinitionValidator.h"

#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace modelfile
{
namespace
{
enum EntryState : std::int32_t
{
    Listed,    // its member records have been checked
    Measuring, // its inline members are being measured
    Measured,
};

constexpr std::int32_t InitialCapacity = 64;
} // namespace

// Entries are plain values that Add may move to a larger block, so a reference to one holds only
// while nothing is added.
struct FileDefinitionValidator::Entry
{
    const DataTypeMember* definition;
    std::int32_t state;
    // Levels of inline records, this one included.
    std::int32_t height;
    std::int64_t size;
    // Member steps of one size computation and of one clearing or marshalling walk over a record.
    std::int64_t sizeSteps;
    std::int64_t walkSteps;
    // Bytes of the definition's members, its end member included.
    std::size_t bytes;
};

std::size_t FileDefinitionValidator::StorageSize()
{
    // Caller storage is used directly as an array of entries, so the published alignment has to
    // suffice for them.
    static_assert(alignof(Entry) <= StorageAlignment);
    return sizeof(Entry) * MaximumDefinitions;
}

FileDefinitionValidator::FileDefinitionValidator(std::span<const FileDataRange> loadedData, void* storage)
    : m_loadedData(loadedData)
{
    if (storage == nullptr)
        return;
    // Room for every definition a file may name: the table never grows.
    m_entries = static_cast<Entry*>(storage);
    // With the capacity already at the limit, Add refuses a further definition before it reaches
    // its growth step, so the caller's block is never freed or replaced.
    m_capacity = MaximumDefinitions;
    m_entriesAreCallers = true;
}

FileDefinitionValidator::~FileDefinitionValidator()
{
    if (!m_entriesAreCallers)
        RuntimeFree(DataTypesSourceFile, __LINE__, m_entries);
}

bool FileDefinitionValidator::Validate(const DataTypeMember* definition)
{
    // A failed check leaves definitions listed but not measured; found later, they would pass unchecked.
    if (m_failed)
        return false;
    // A reference without a definition reads as an empty record: there is nothing to check.
    if (definition == nullptr || Find(definition) >= 0)
        return true;
    const std::int32_t first = m_count;
    if (!Add(definition))
        return false;
    // Checking a definition lists the definitions it refers to behind it, so this reaches them all.
    for (std::int32_t index = first; index < m_count; ++index)
        if (!CheckStructure(index))
            return false;
    // Measuring waits until the whole reachable set is listed. It adds no entries, so the
    // references Measure holds stay valid while it recurses.
    for (std::int32_t index = first; index < m_count; ++index)
        if (!Measure(index, 1))
            return false;
    return true;
}

// Checking a member may list its record type and so move the entries: the entry is found by its index.
bool FileDefinitionValidator::CheckStructure(std::int32_t index)
{
    const DataTypeMember* definition = m_entries[index].definition;
    for (const DataTypeMember* member = definition;; member = member->Next())
    {
        // The range test comes before IsEnd because even reading the kind would touch bytes
        // outside the loaded data.
        if (!IsInLoadedData(member, sizeof(DataTypeMember)))
            return Fail(__LINE__, "Data type definition runs outside the loaded data before its end member");
        if (member->IsEnd())
        {
            // The end member counts too: two members and their end make 3 records, or 132 bytes
            // with 64-bit pointers.
            m_entries[index].bytes = static_cast<std::size_t>(member + 1 - definition) * sizeof(DataTypeMember);
            return true;
        }
        if (!CheckMember(*member))
            return false;
    }
}

bool FileDefinitionValidator::CheckMember(const DataTypeMember& member)
{
    const std::int32_t kind = member.Type();
    if (!IsKnownMemberKind(kind))
        return Fail(__LINE__, "Data type member has unknown kind %d", kind);
    // Has to pass before the messages below print the name as text.
    if (!CheckName(member.Name()))
        return Fail(__LINE__, "Data type member name lies outside the loaded data");
    const char* name = member.Name() != nullptr ? member.Name() : "";
    const std::int32_t width = member.ArrayWidth();
    if (width < 0 || (width != 0 && IsPointerMemberKind(kind)))
        return Fail(__LINE__, "Data type member '%s' (%s) has array width %d", name, MemberKindName(kind), width);
    const DataTypeMember* referenceType = member.ReferenceType();
    if (kind == InlineMember && referenceType == nullptr)
        return Fail(__LINE__, "Inline data type member '%s' has no record type", name);
    // References of other kinds are followed as well, cycles included: a type already listed is
    // not added again, which is what ends the walk.
    return referenceType == nullptr || Find(referenceType) >= 0 || Add(referenceType);
}

bool FileDefinitionValidator::CheckName(const char* name) const
{
    if (name == nullptr)
        return true;
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    for (const FileDataRange& range : m_loadedData)
    {
        const auto begin = reinterpret_cast<std::uintptr_t>(range.begin);
        // The search stops at the end of the block that holds the first character, so a text
        // without a terminator there fails.
        if (address >= begin && address - begin < range.size)
            return std::memchr(name, 0, range.size - (address - begin)) != nullptr;
    }
    return false;
}

// Works depth first. An entry met again while still Measuring contains itself through inline
// members, so its size would have no end.
bool FileDefinitionValidator::Measure(std::int32_t index, std::int32_t nesting)
{
    Entry& entry = m_entries[index];
    if (entry.state == Measuring)
        return Fail(__LINE__, "Inline data type members form a cycle");
    // A measured entry reaches height - 1 levels further down: height 3 met at level 31 gives 31 +
    // 2 = 33 and fails, although the same entry passes at level 1. For an entry not yet measured,
    // the test bounds the recursion.
    if (nesting + (entry.state == Measured ? entry.height - 1 : 0) > MaximumInlineNesting)
        return Fail(__LINE__, "Inline data types nest deeper than %d levels", MaximumInlineNesting);
    if (entry.state == Measured)
        return true;
    entry.state = Measuring;
    if (!MeasureMembers(entry, nesting))
        return false;
    entry.state = Measured;
    return true;
}

// Adds up the costs of the members. An inline array of 10 records with two plain members each adds
// 1 + 2 = 3 size steps, since the element size is computed once, and 1 + 2 + 10 * (2 + 1) = 33
// walk steps.
bool FileDefinitionValidator::MeasureMembers(Entry& entry, std::int32_t nesting)
{
    entry.height = 1;
    entry.size = entry.sizeSteps = entry.walkSteps = 0;
    for (const DataTypeMember* member = entry.definition; !member->IsEnd(); member = member->Next())
    {
        // The products below fit in 64 bits: the count is below 2^31, and an inner record's size
        // and steps have already passed their limits.
        const std::int64_t count = member->ArrayWidth() == 0 ? 1 : member->ArrayWidth();
        std::int64_t elementSize = 0;
        ++entry.sizeSteps;
        ++entry.walkSteps;
        if (member->Type() == InlineMember)
        {
            // Never -1 here: CheckMember refused inline members without a record type and listed
            // the types of the others.
            const std::int32_t record = Find(member->ReferenceType());
            if (!Measure(record, nesting + 1))
                return false;
            const Entry& inner = m_entries[record];
            entry.height = std::max(entry.height, inner.height + 1);
            elementSize = inner.size;
            entry.sizeSteps += inner.sizeSteps;
            // Each element costs a step of its own, even of a record without members.
            entry.walkSteps += inner.sizeSteps + count * (inner.walkSteps + 1);
        }
        else
        {
            elementSize = SizeOfMemberKind(member->Type(), HostPointerWidth);
        }
        entry.size += elementSize * count;
        if (entry.size > MaximumRecordSize)
            return Fail(__LINE__, "Data type record is larger than %lld bytes", static_cast<long long>(MaximumRecordSize));
        if (entry.walkSteps > MaximumWalkSteps)
            return Fail(__LINE__, "Walking one data type record takes more than %lld steps",
                        static_cast<long long>(MaximumWalkSteps));
    }
    return true;
}

std::int64_t FileDefinitionValidator::SizeSteps(const DataTypeMember* definition) const
{
    const std::int32_t index = definition != nullptr ? Find(definition) : -1;
    return index >= 0 && m_entries[index].state == Measured ? m_entries[index].sizeSteps : 0;
}

bool FileDefinitionValidator::OverlapsDefinitions(const void* begin, std::size_t size) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    return std::any_of(m_entries, m_entries + m_count, [&](const Entry& entry) {
        const auto definition = reinterpret_cast<std::uintptr_t>(entry.definition);
        // Two half-open ranges overlap when each begins before the other ends. An entry whose end
        // member was not reached has 0 bytes and is skipped.
        return entry.bytes != 0 && address < definition + entry.bytes && definition < address + size;
    });
}

std::size_t FileDefinitionValidator::LoadedDataSize() const
{
    std::size_t size = 0;
    for (const FileDataRange& range : m_loadedData)
        size += range.size;
    return size;
}

bool FileDefinitionValidator::IsInLoadedData(const void* begin, std::size_t size) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(begin);
    return std::any_of(m_loadedData.begin(), m_loadedData.end(), [&](const FileDataRange& range) {
        const auto rangeBegin = reinterpret_cast<std::uintptr_t>(range.begin);
        // Subtracting instead of adding keeps the test from wrapping around: in a 100-byte block,
        // a 44-byte record may start at offset 56 at the latest. The size test comes first so that
        // the last subtraction cannot go below zero.
        return address >= rangeBegin && range.size >= size && address - rangeBegin <= range.size - size;
    });
}

std::int32_t FileDefinitionValidator::Find(const DataTypeMember* definition) const
{
    for (std::int32_t index = 0; index < m_count; ++index)
        if (m_entries[index].definition == definition)
            return index;
    return -1;
}

bool FileDefinitionValidator::Add(const DataTypeMember* definition)
{
    if (m_count == MaximumDefinitions)
        return Fail(__LINE__, "The file names more than %d data types", MaximumDefinitions);
    if (m_count == m_capacity)
    {
        // Doubling from 64 reaches the limit of 4096 exactly, after six steps.
        const std::int32_t capacity = m_capacity == 0 ? InitialCapacity : std::min(2 * m_capacity, MaximumDefinitions);
        auto* entries = static_cast<Entry*>(RuntimeAllocate(DataTypesSourceFile, __LINE__, alignof(Entry),
                                                            sizeof(Entry) * static_cast<std::size_t>(capacity),
                                                            Gr2AllocationTemporary));
        if (entries == nullptr)
            return Fail(__LINE__, "Out of memory while checking the data types of a file");
        // Before the first block there is nothing to move, and copying from null is undefined.
        if (m_count > 0)
            std::memcpy(entries, m_entries, sizeof(Entry) * static_cast<std::size_t>(m_count));
        RuntimeFree(DataTypesSourceFile, __LINE__, m_entries);
        m_entries = entries;
        m_capacity = capacity;
    }
    m_entries[m_count++] = {definition, Listed, 0, 0, 0, 0, 0};
    return true;
}

bool FileDefinitionValidator::Fail(std::int32_t line, const char* format, ...)
{
    char message[MaximumLogMessageLength];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    // The finished text is passed as an argument, not as the format, so a percent sign in a member
    // name is printed as it is.
    Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, line, "%s", message);
    m_failed = true;
    return false;
}
} // namespace modelfile
