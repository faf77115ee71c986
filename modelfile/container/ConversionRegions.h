#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/runtime/RuntimeList.h"

#include <cstdint>

// The converted data of a file being rewritten for another pointer width or byte order, per section in
// three regions: 32-bit values (region 0), 16-bit values (region 1) and bytes (region 2). In the sizing
// pass only the regions' cursors move; once AllocateBuffers has given every region a zeroed buffer of the
// size that pass found, the same placements hand out the places to write. Flatten then joins each
// section's regions, each starting at a multiple of the section's alignment, into one block.
//
//   ConversionRegions regions;
//   regions.AddSection(alignment);              // per section
//   ...sizing pass: Place(...)
//   regions.AllocateBuffers(); regions.Rewind();
//   ...copying pass: Place(...), Bytes(...)
//   regions.Flatten();

namespace modelfile
{
// A place in the converted data: section, region and offset inside the region.
struct ConversionLocation
{
    std::uint32_t section;
    std::uint32_t region;
    std::uint32_t offset;
};

class ConversionRegions : private NonCopyable
{
public:
    static constexpr std::uint32_t RegionCount = 3;
    static constexpr std::uint32_t Region32Bit = 0;
    static constexpr std::uint32_t Region16Bit = 1;
    static constexpr std::uint32_t RegionBytes = 2;

    ConversionRegions();
    ~ConversionRegions() override;

    // The next section, with its alignment (a power of two). False when memory cannot be had.
    bool AddSection(std::uint32_t alignment);

    // Places size bytes in the region, its cursor first rounded up to the alignment (1 for none). False
    // when the region would grow past the largest section size.
    bool Place(std::uint32_t section, std::uint32_t region, std::uint64_t size, std::uint32_t alignment,
               ConversionLocation* place);
    // The bytes at a place once the regions have buffers (null before, and for bytes outside the buffer).
    std::uint8_t* Bytes(const ConversionLocation& place, std::uint64_t size);
    bool Writing() const { return m_writing; }

    // Every region of a size above 0 gets a zeroed buffer; false (with nothing kept) when one cannot be
    // had, failedSize then being its size.
    bool AllocateBuffers(std::uint64_t* failedSize);
    // Every cursor back to 0.
    void Rewind();

    // The sections' flattened blocks (their size plus 16 bytes, aligned to the section's alignment); false
    // when one cannot be had, failedSize then being the size asked for.
    bool Flatten(std::uint64_t* failedSize);
    // The section offset of a place in the flattened section.
    std::uint32_t FlattenedOffset(const ConversionLocation& place) const;
    std::uint32_t RegionStart(std::uint32_t section, std::uint32_t region) const;
    // The bytes placed in a region so far.
    std::uint32_t RegionSize(std::uint32_t section, std::uint32_t region) const;
    std::uint32_t FlattenedSize(std::uint32_t section) const;
    // Hands the flattened block over; the regions no longer free it.
    void* TakeFlattened(std::uint32_t section);

private:
    struct Section
    {
        std::uint32_t alignment;
        std::uint32_t cursor[RegionCount];
        std::uint32_t capacity[RegionCount];
        std::uint8_t* buffer[RegionCount];
        std::uint32_t start[RegionCount];
        std::uint32_t flattenedSize;
        void* flattened;
    };

    void ReleaseBuffers();

    RuntimeList<Section> m_sections;
    bool m_writing = false;
};
} // namespace modelfile
