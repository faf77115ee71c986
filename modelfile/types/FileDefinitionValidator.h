#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace modelfile
{
class DataTypeMember;

// Checks data type definitions that a loaded file holds before anything walks them. The walks over
// definitions (sizes, clearing, marshalling, comparison) trust what they walk: they follow inline members
// without a cycle guard and read member records up to an end member. A damaged file could make them loop
// or read outside its sections, so the reader passes every definition a file names through one
// validator per file first, and refuses the file when one fails.
//
// A definition passes when every definition it reaches through its members' referenced types does: each
// member record and each member name lies inside the loaded data, an end member is reached, every kind is
// known, array widths are not negative and 0 for pointer kinds, inline members name a record type,
// inline members form no cycle and nest at most MaximumInlineNesting levels, a record is at most
// MaximumRecordSize bytes, and no walk over one record takes more than MaximumWalkSteps member steps.
// Failures log an error that says what is wrong. Each definition is checked once per validator. What it
// keeps of each definition lies in memory from the runtime's allocation pair, or in memory the caller
// hands it (StorageSize bytes), for a read that must take no memory of its own.
//
//   const FileDataRange sections[] = {{section0, size0}, {section1, size1}};
//   FileDefinitionValidator validator(sections);
//   if (!validator.Validate(rootType)) ...refuse the file

// One block of loaded file data (a section).
struct FileDataRange
{
    const void* begin;
    std::size_t size;
};

class FileDefinitionValidator : private NonCopyable
{
public:
    static constexpr std::int32_t MaximumInlineNesting = 32;
    static constexpr std::int64_t MaximumRecordSize = 0x7FFFFFFF;
    static constexpr std::int64_t MaximumWalkSteps = 1 << 20;
    // Distinct definitions one file may name.
    static constexpr std::int32_t MaximumDefinitions = 4096;

    static constexpr std::size_t StorageAlignment = alignof(std::int64_t);
    // Bytes that hold what the validator keeps of as many definitions as one file may name.
    static std::size_t StorageSize();

    // The ranges are kept by reference and must outlive the validator. Storage is null, or StorageSize
    // bytes aligned to StorageAlignment that the validator then uses instead of memory of its own (they
    // stay the caller's, and must outlive it too).
    explicit FileDefinitionValidator(std::span<const FileDataRange> loadedData, void* storage = nullptr);
    ~FileDefinitionValidator() override;

    // True when the definition and everything it reaches pass. Once a check has failed, every later call
    // answers false.
    bool Validate(const DataTypeMember* definition);

    // True when the bytes share any byte with the members of a definition checked so far (rewriting them
    // would change definitions that passed).
    bool OverlapsDefinitions(const void* begin, std::size_t size) const;
    // The bytes of all blocks of the loaded data.
    std::size_t LoadedDataSize() const;
    // True when the bytes lie inside one block of the loaded data.
    bool IsInLoadedData(const void* begin, std::size_t size) const;
    // True for null and for a zero-terminated text inside one block of the loaded data.
    bool CheckName(const char* name) const;
    // Member steps of one size computation over a record of a definition that passed (one lookup of a
    // member by name costs at most as many); 0 for null and for a definition not checked here.
    std::int64_t SizeSteps(const DataTypeMember* definition) const;

private:
    struct Entry;

    bool CheckStructure(std::int32_t index);
    bool CheckMember(const DataTypeMember& member);
    bool Measure(std::int32_t index, std::int32_t nesting);
    bool MeasureMembers(Entry& entry, std::int32_t nesting);
    std::int32_t Find(const DataTypeMember* definition) const;
    bool Add(const DataTypeMember* definition);
    bool Fail(std::int32_t line, const char* format, ...) __attribute__((format(printf, 3, 4)));

    std::span<const FileDataRange> m_loadedData;
    Entry* m_entries = nullptr;
    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
    bool m_entriesAreCallers = false;
    bool m_failed = false;
};
} // namespace modelfile
