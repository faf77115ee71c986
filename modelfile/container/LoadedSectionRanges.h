#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/types/FileDefinitionValidator.h"

#include <span>

namespace modelfile
{
struct LoadedFile;

// The loaded sections of a file as the data ranges the file validators check places against (memory
// from the runtime's allocation pair, purpose Gr2AllocationTemporary; empty when it cannot be had, so
// that every check fails).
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
    FileDataRange* m_ranges = nullptr;
    std::size_t m_count = 0;
};
} // namespace modelfile
