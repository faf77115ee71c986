/*
 * Lays out and stores the converted bytes of each section, running the same placement code once to
 * measure and once to copy. The cursors are the shared state: the sizing pass leaves them at the
 * totals, AllocateBuffers turns those totals into capacities, and after Rewind the copying pass
 * moves them again. m_writing tells the passes apart, making Place hold to the capacities and
 * letting Bytes return memory. Flatten reads the cursors the copying pass left and fixes the
 * region starts, so FlattenedOffset and RegionStart have meaningful answers only after it. Region
 * buffers and blocks not yet taken are freed by the destructor.
 */
#include "modelfile/container/ConversionRegions.h"

#include "modelfile/runtime/RuntimeAllocation.h"

#include <cstring>
#include <limits>

namespace modelfile
{
namespace
{
constexpr const char* RegionsSourceFile = "gr2_platform_convert";
// Sections keep 32-bit sizes and offsets; the largest loadable section leaves room for its alignment.
constexpr std::uint64_t MaximumSectionSize = std::numeric_limits<std::int32_t>::max() - 4096;
// Zeroed bytes behind each flattened block; they are not counted in flattenedSize.
constexpr std::uint64_t FlattenedPadding = 16;
constexpr std::size_t RegionBufferAlignment = 16;

// Rounds up by integer division, so the alignment must not be 0: 13 with alignment 8 gives 20 / 8
// * 8 = 16, while 16 stays 16.
std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}
} // namespace

ConversionRegions::ConversionRegions() : m_sections(RegionsSourceFile) {}

ConversionRegions::~ConversionRegions()
{
    ReleaseBuffers();
    for (std::size_t index = 0; index < m_sections.Count(); ++index)
        RuntimeFree(RegionsSourceFile, __LINE__, m_sections[index].flattened);
}

// The value-initialized entry starts with zero cursors and null pointers, which Bytes and the
// freeing code rely on. Sections are numbered in the order they are added.
bool ConversionRegions::AddSection(std::uint32_t alignment)
{
    Section section{};
    section.alignment = alignment;
    return m_sections.Append(section);
}

// With the cursor at 6, a size of 8 and an alignment of 4, the place gets offset 8 and the cursor
// moves to 16. A refused placement leaves both the cursor and *place untouched.
bool ConversionRegions::Place(std::uint32_t section, std::uint32_t region, std::uint64_t size,
                              std::uint32_t alignment, ConversionLocation* place)
{
    if (section >= m_sections.Count() || region >= RegionCount)
        return false;
    Section& entry = m_sections[section];
    const std::uint64_t offset = AlignUp(entry.cursor[region], alignment);
    // Sizes come from a file's counts: past 32 bits the cursor and the places would wrap.
    if (size > MaximumSectionSize || offset + size > MaximumSectionSize)
        return false;
    // A copying pass that places more than the sizing pass found (a shared record asked for more) would
    // be handed a place past its buffer.
    if (m_writing && offset + size > entry.capacity[region])
        return false;
    entry.cursor[region] = static_cast<std::uint32_t>(offset + size);
    *place = {section, region, static_cast<std::uint32_t>(offset)};
    return true;
}

std::uint8_t* ConversionRegions::Bytes(const ConversionLocation& place, std::uint64_t size)
{
    if (!m_writing || place.section >= m_sections.Count() || place.region >= RegionCount)
        return nullptr;
    Section& entry = m_sections[place.section];
    if (entry.buffer[place.region] == nullptr || place.offset + size > entry.capacity[place.region])
        return nullptr;
    return entry.buffer[place.region] + place.offset;
}

// The cursors still stand at the sizing totals afterwards, so without a Rewind the next placement
// of one or more bytes would exceed the capacity and be refused.
bool ConversionRegions::AllocateBuffers(std::uint64_t* failedSize)
{
    for (std::size_t index = 0; index < m_sections.Count(); ++index)
        for (std::uint32_t region = 0; region < RegionCount; ++region)
        {
            Section& entry = m_sections[index];
            const std::uint32_t size = entry.cursor[region];
            entry.capacity[region] = size;
            // An empty region keeps a null buffer, and Bytes then answers null for it even when
            // asked for 0 bytes.
            if (size == 0)
                continue;
            entry.buffer[region] = static_cast<std::uint8_t*>(
                RuntimeAllocate(RegionsSourceFile, __LINE__, RegionBufferAlignment, size, Gr2AllocationTemporary));
            if (entry.buffer[region] == nullptr)
            {
                *failedSize = size;
                ReleaseBuffers();
                return false;
            }
            std::memset(entry.buffer[region], 0, size);
        }
    // Set only once every buffer exists, so a failed allocation never leaves the regions half
    // writable.
    m_writing = true;
    return true;
}

// Capacities, buffers and m_writing stay, so repeating the placements in the same order yields the
// same offsets as the sizing pass.
void ConversionRegions::Rewind()
{
    for (std::size_t index = 0; index < m_sections.Count(); ++index)
        std::memset(m_sections[index].cursor, 0, sizeof(m_sections[index].cursor));
}

bool ConversionRegions::Flatten(std::uint64_t* failedSize)
{
    for (std::size_t index = 0; index < m_sections.Count(); ++index)
    {
        Section& entry = m_sections[index];
        // Each region's size is rounded up to the section's alignment: with alignment 32 and
        // cursors 40, 6 and 5, the starts are 0, 64 and 96 and the flattened size is 128.
        std::uint64_t start = 0;
        for (std::uint32_t region = 0; region < RegionCount; ++region)
        {
            entry.start[region] = static_cast<std::uint32_t>(start);
            start += AlignUp(entry.cursor[region], entry.alignment);
        }
        // Section sizes and fixup offsets are 32-bit: a larger section could not be addressed.
        if (start > MaximumSectionSize)
        {
            *failedSize = start;
            return false;
        }
        entry.flattenedSize = static_cast<std::uint32_t>(start);
        // A section with nothing placed in it still gets a block, made of the padding alone.
        entry.flattened =
            RuntimeAllocate(RegionsSourceFile, __LINE__, entry.alignment, start + FlattenedPadding, Gr2AllocationFileData);
        if (entry.flattened == nullptr)
        {
            *failedSize = start + FlattenedPadding;
            // The blocks of the sections before the failed one are given back and nulled, so the
            // destructor does not free them again.
            for (std::size_t before = 0; before < index; ++before)
            {
                RuntimeFree(RegionsSourceFile, __LINE__, m_sections[before].flattened);
                m_sections[before].flattened = nullptr;
            }
            return false;
        }
        auto* bytes = static_cast<std::uint8_t*>(entry.flattened);
        // Clears the alignment gaps between the regions and the padding, which the copies below do
        // not write.
        std::memset(bytes, 0, start + FlattenedPadding);
        for (std::uint32_t region = 0; region < RegionCount; ++region)
            if (entry.cursor[region] > 0 && entry.buffer[region] != nullptr)
                std::memcpy(bytes + entry.start[region], entry.buffer[region], entry.cursor[region]);
    }
    return true;
}

// With region starts 0, 64 and 96, offset 4 in region 1 becomes section offset 68. The indices are
// not checked here.
std::uint32_t ConversionRegions::FlattenedOffset(const ConversionLocation& place) const
{
    return m_sections[place.section].start[place.region] + place.offset;
}

std::uint32_t ConversionRegions::RegionStart(std::uint32_t section, std::uint32_t region) const
{
    return m_sections[section].start[region];
}

std::uint32_t ConversionRegions::RegionSize(std::uint32_t section, std::uint32_t region) const
{
    return m_sections[section].cursor[region];
}

std::uint32_t ConversionRegions::FlattenedSize(std::uint32_t section) const
{
    return m_sections[section].flattenedSize;
}

// Clearing the pointer keeps the destructor from freeing a block the caller now owns; a second
// call for the same section returns null.
void* ConversionRegions::TakeFlattened(std::uint32_t section)
{
    void* flattened = m_sections[section].flattened;
    m_sections[section].flattened = nullptr;
    return flattened;
}

// Nulling each pointer lets the destructor run this again after a failed AllocateBuffers.
void ConversionRegions::ReleaseBuffers()
{
    for (std::size_t index = 0; index < m_sections.Count(); ++index)
        for (std::uint32_t region = 0; region < RegionCount; ++region)
        {
            RuntimeFree(RegionsSourceFile, __LINE__, m_sections[index].buffer[region]);
            m_sections[index].buffer[region] = nullptr;
        }
    m_writing = false;
}
} // namespace modelfile
