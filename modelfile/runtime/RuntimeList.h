#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// A growable list of plain records whose memory comes from the runtime's allocation pair (purpose
// Gr2AllocationTemporary). Append fails, leaving the list as it was, when no larger block can be had;
// Reserve grows ahead of time so that later appends cannot fail.
//
//   RuntimeList<PointerFixup> fixups("gr2_platform_convert");
//   if (!fixups.Append({offset, section, target})) ...fail

namespace modelfile
{
template <typename Record>
class RuntimeList : private NonCopyable
{
    static_assert(std::is_trivially_copyable_v<Record>, "records are moved as bytes");

public:
    explicit RuntimeList(const char* sourceFile) : m_sourceFile(sourceFile) {}
    ~RuntimeList() override { RuntimeFree(m_sourceFile, __LINE__, m_records); }

    std::size_t Count() const { return m_count; }
    Record& operator[](std::size_t index) { return m_records[index]; }
    const Record& operator[](std::size_t index) const { return m_records[index]; }

    bool Reserve(std::size_t capacity)
    {
        if (capacity <= m_capacity)
            return true;
        if (capacity > MaximumBytes / sizeof(Record))
            return false;
        auto* records = static_cast<Record*>(RuntimeAllocate(m_sourceFile, __LINE__, alignof(Record),
                                                             capacity * sizeof(Record), Gr2AllocationTemporary));
        if (records == nullptr)
            return false;
        if (m_count > 0)
            std::memcpy(records, m_records, m_count * sizeof(Record));
        RuntimeFree(m_sourceFile, __LINE__, m_records);
        m_records = records;
        m_capacity = capacity;
        return true;
    }

    bool Append(const Record& record)
    {
        if (m_count == m_capacity && !Reserve(m_capacity == 0 ? InitialCapacity : m_capacity * 2))
            return false;
        m_records[m_count++] = record;
        return true;
    }

    // Empties the list and keeps its block.
    void Clear() { m_count = 0; }

private:
    static constexpr std::size_t InitialCapacity = 64;
    static constexpr std::size_t MaximumBytes = std::size_t{1} << 40;

    const char* m_sourceFile;
    Record* m_records = nullptr;
    std::size_t m_count = 0;
    std::size_t m_capacity = 0;
};
} // namespace modelfile
