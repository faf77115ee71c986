#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/conversion/CheckedPlaces.h"
#include "modelfile/runtime/RuntimeList.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;
class FileDefinitionValidator;

// Checks a tree of records that a loaded file holds before conversion or anything else walks it: every
// record reached from the root (through references, arrays, arrays of references, variants and variant
// arrays, as the member iterator leads) lies inside the loaded data with its whole size, every text is
// terminated inside it (an array of empty records counts one byte per record), counts are not negative and have elements behind them, and every definition met passes the file's definition
// validator. Records are checked once per definition they are reached as; nesting deeper than
// MaximumNesting fails, and so do records and arrays that together cover more than MaximumCoverage times
// the loaded data (only overlapping records can, and they would make conversion's work and output grow
// without bound). The work the records' definitions cause is bounded by the loaded data too: each record
// and array element costs the member steps of a size computation over its definition (what one lookup of
// a member by name costs conversion), and all of them together may not exceed MaximumWorkPerByte times
// the loaded data (definitions that nest empty records make many steps of few bytes). Failures log an
// error saying what is wrong. What the check remembers takes memory from the runtime's allocation pair;
// when none can be had, the check fails.
//
// A program that uses a tree in place and writes into it (binding run-time links, say) asks first whether
// the bytes it writes hold only plain values in everything the checks passed: else a write would change
// a checked pointer, count or definition under the readers that trust it.
//
//   FileDefinitionValidator definitions(sections);
//   FileTreeValidator tree(definitions);
//   if (!tree.Validate(rootType, root)) ...refuse the file
//   if (!tree.HoldsOnlyPlainValues(slot, slotSize)) ...refuse the file

class FileTreeValidator : private NonCopyable
{
public:
    static constexpr std::int32_t MaximumNesting = 1024;
    static constexpr std::int64_t MaximumCoverage = 4;
    static constexpr std::int64_t MaximumWorkPerByte = 64;

    // The definition validator (and the loaded data it covers) must outlive this validator.
    explicit FileTreeValidator(FileDefinitionValidator& definitions);
    ~FileTreeValidator() override;

    bool Validate(const DataTypeMember* definition, const void* object);

    // True when the bytes share none with a checked definition's member records, text or array of
    // references, and only members of plain values (numbers, empty references: nothing follows them)
    // with the checked records and arrays of records.
    bool HoldsOnlyPlainValues(const void* begin, std::size_t size) const;

private:
    // Bytes a check passed: records of one definition back to back (a single record, an array of
    // records), or an array of pointers or a text as one record without a definition.
    struct CheckedBytes
    {
        const unsigned char* begin;
        std::int64_t size;
        const DataTypeMember* recordType;
        std::int64_t stride;
    };

    bool Note(const unsigned char* begin, std::int64_t size, const DataTypeMember* recordType, std::int64_t stride);
    bool CheckRecord(const DataTypeMember* definition, const unsigned char* record, std::int32_t nesting);
    bool CheckMembers(const DataTypeMember* definition, const unsigned char* record, std::int32_t nesting);
    bool CheckMember(const DataTypeMember& member, const unsigned char* value, std::int32_t nesting);
    bool CheckCount(std::int32_t count, const unsigned char* array);
    bool CheckArray(const DataTypeMember* elementType, std::int32_t count, const unsigned char* array,
                    std::int32_t nesting);
    bool CheckPointerArray(const DataTypeMember* elementType, std::int32_t count, const unsigned char* array,
                           std::int32_t nesting);
    bool CheckDefinition(const DataTypeMember* definition);
    bool Cover(std::int64_t bytes);
    bool Charge(const DataTypeMember* definition, std::int64_t records);
    bool Fail(std::int32_t line, const char* message);

    FileDefinitionValidator& m_definitions;
    // Records by their definition; arrays by their element type, with the largest count checked.
    CheckedPlaces m_records;
    CheckedPlaces m_arrays;
    std::int64_t m_covered = 0;
    // Definitions with the member steps of one size computation.
    CheckedPlaces m_sizeSteps;
    std::int64_t m_work = 0;
    RuntimeList<CheckedBytes> m_checked;
};
} // namespace modelfile
