#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/container/NoAllocReading.h"
#include "modelfile/types/FileDefinitionValidator.h"

#include <span>

namespace modelfile
{
struct LoadedFile;

// The loaded sections of a file as the data ranges the file validators check places against. A file of
// no more sections than the caller-memory read takes keeps them inside this object, so that the read
// takes no memory for them; a larger one takes memory from the runtime's allocation pair (purpose
// Gr2AllocationTemporary) and is empty when it cannot be had, so that every check fails.
//
//   LoadedSectionRanges ranges(file);
//   FileDefinitionValidator definitions(ranges.Ranges());

class LoadedSectionRanges : private NonCopyable
{
public:
    explicit LoadedSectionRanges(const LoadedFile* file);
    ~LoadedSectionRanges() override;

    std::span<const FileDataRange> Ranges() const { return {m_ranges, m_count}; }

private:
    static constexpr std::size_t InlineRanges = NoAllocMaximumSections;

    FileDataRange m_inline[InlineRanges];
    FileDataRange* m_ranges = m_inline;
    std::size_t m_count = 0;
};
} // namespace modelfile
