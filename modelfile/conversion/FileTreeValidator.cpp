#include "modelfile/conversion/FileTreeValidator.h"

#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <cstring>

namespace modelfile
{
namespace
{
constexpr std::size_t CountSize = 4;
constexpr std::size_t PointerSize = sizeof(void*);
constexpr const char* OutOfMemoryMessage = "Out of memory while checking file records";

// Whether records of the definition hold anything the walk checks: a text, a variant, or a reference or
// array of any kind. References and arrays without an element type count too: conversion still follows
// them (an array of them as empty records), so their counts and pointers need checking. An inline member
// of a file may name no definition: it holds nothing.
bool HoldsCheckedMembers(const DataTypeMember* definition)
{
    for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
    {
        switch (member->Type())
        {
        case InlineMember:
            if (HoldsCheckedMembers(member->ReferenceType()))
                return true;
            break;
        case StringMember:
        case ReferenceMember:
        case ReferenceToArrayMember:
        case ArrayOfReferencesMember:
        case VariantReferenceMember:
        case ReferenceToVariantArrayMember: return true;
        default: break;
        }
    }
    return false;
}

// Numbers and empty references: values nothing follows, which a write may change freely.
bool IsPlainValueKind(std::int32_t kind)
{
    return kind == EmptyReferenceMember || (kind != InlineMember && kind != RemovedMember && !IsPointerMemberKind(kind));
}

// Addresses [low, high) of bytes a program writes.
struct WrittenBytes
{
    std::uintptr_t low;
    std::uintptr_t high;
};

// The records of `stride` bytes from `begin` that share bytes with the written ones, taking at most
// `size` bytes: [first, last], or first > last for none.
std::pair<std::int64_t, std::int64_t> RecordsUnder(std::uintptr_t begin, std::int64_t size, std::int64_t stride,
                                                   const WrittenBytes& written)
{
    const std::uintptr_t end = begin + static_cast<std::uintptr_t>(size);
    // Records of no bytes (a file's empty definitions) share none, and would divide by zero below.
    if (stride <= 0 || begin >= written.high || written.low >= end)
        return {0, -1};
    const std::uintptr_t from = std::max(begin, written.low);
    const std::uintptr_t to = std::min(end, written.high);
    return {static_cast<std::int64_t>((from - begin) / static_cast<std::uintptr_t>(stride)),
            static_cast<std::int64_t>((to - 1 - begin) / static_cast<std::uintptr_t>(stride))};
}

// Whether the members of the record at `record` hold plain values wherever they share bytes with the
// written ones.
bool PlainUnder(const DataTypeMember* definition, std::uintptr_t record, const WrittenBytes& written)
{
    for (const DataTypeMember* member = definition; member != nullptr && !member->IsEnd(); member = member->Next())
    {
        const std::int64_t bytes = MemberByteSize(*member);
        if (member->Type() != InlineMember)
        {
            const auto [first, last] = RecordsUnder(record, bytes, bytes, written);
            if (first <= last && !IsPlainValueKind(member->Type()))
                return false;
        }
        else
        {
            const std::int64_t stride = MemberElementSize(*member);
            const auto [first, last] = RecordsUnder(record, bytes, stride, written);
            for (std::int64_t element = first; element <= last; ++element)
                if (!PlainUnder(member->ReferenceType(), record + static_cast<std::uintptr_t>(element * stride), written))
                    return false;
        }
        record += static_cast<std::uintptr_t>(bytes);
    }
    return true;
}
} // namespace

FileTreeValidator::FileTreeValidator(FileDefinitionValidator& definitions)
    : m_definitions(definitions), m_checked(DataTypesSourceFile)
{
}

FileTreeValidator::~FileTreeValidator() = default;

bool FileTreeValidator::Validate(const DataTypeMember* definition, const void* object)
{
    return CheckRecord(definition, static_cast<const unsigned char*>(object), 0);
}

bool FileTreeValidator::HoldsOnlyPlainValues(const void* begin, std::size_t size) const
{
    if (m_definitions.OverlapsDefinitions(begin, size))
        return false;
    const auto low = reinterpret_cast<std::uintptr_t>(begin);
    const WrittenBytes written{low, low + size};
    for (std::size_t index = 0; index < m_checked.Count(); ++index)
    {
        const CheckedBytes& checked = m_checked[index];
        const auto checkedBegin = reinterpret_cast<std::uintptr_t>(checked.begin);
        const auto [first, last] = RecordsUnder(checkedBegin, checked.size, checked.stride, written);
        if (first <= last && checked.recordType == nullptr)
            return false;
        for (std::int64_t record = first; record <= last; ++record)
            if (!PlainUnder(checked.recordType, checkedBegin + static_cast<std::uintptr_t>(record * checked.stride), written))
                return false;
    }
    return true;
}

bool FileTreeValidator::Note(const unsigned char* begin, std::int64_t size, const DataTypeMember* recordType,
                             std::int64_t stride)
{
    return size <= 0 || m_checked.Append({begin, size, recordType, stride}) || Fail(__LINE__, OutOfMemoryMessage);
}

bool FileTreeValidator::Fail(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, line, "%s", message);
    return false;
}

// Counts the bytes of a record or array (an empty record as one byte) against the coverage limit.
bool FileTreeValidator::Cover(std::int64_t bytes)
{
    m_covered += std::max<std::int64_t>(bytes, 1);
    if (m_covered <= MaximumCoverage * static_cast<std::int64_t>(m_definitions.LoadedDataSize()))
        return true;
    return Fail(__LINE__, "File records overlap more than the loaded data can hold");
}

// Counts the work of the records of a definition (each at least one step) against the work limit.
bool FileTreeValidator::Charge(const DataTypeMember* definition, std::int64_t records)
{
    bool met = false;
    std::int64_t* steps = m_sizeSteps.Meet(definition, nullptr, &met);
    if (steps == nullptr)
        return Fail(__LINE__, OutOfMemoryMessage);
    if (!met)
        *steps = std::max<std::int64_t>(m_definitions.SizeSteps(definition), 1);
    m_work += *steps * records;
    if (m_work <= MaximumWorkPerByte * static_cast<std::int64_t>(m_definitions.LoadedDataSize()))
        return true;
    return Fail(__LINE__, "File records take more work to convert than the loaded data allows");
}

bool FileTreeValidator::CheckDefinition(const DataTypeMember* definition)
{
    return definition == nullptr || m_definitions.Validate(definition);
}

bool FileTreeValidator::CheckRecord(const DataTypeMember* definition, const unsigned char* record, std::int32_t nesting)
{
    // A null reference has nothing behind it; one without a definition (allowed in a file) reads as an
    // empty record, of no bytes to check.
    if (record == nullptr || definition == nullptr)
        return true;
    bool met = false;
    if (m_records.Meet(record, definition, &met) == nullptr)
        return Fail(__LINE__, OutOfMemoryMessage);
    if (met)
        return true;
    if (!CheckDefinition(definition))
        return false;
    const std::int32_t size = GetTotalObjectSize(definition);
    if (!m_definitions.IsInLoadedData(record, static_cast<std::size_t>(size)))
        return Fail(__LINE__, "File record lies outside the loaded data");
    if (!Cover(size) || !Charge(definition, 1))
        return false;
    return Note(record, size, definition, size) && CheckMembers(definition, record, nesting);
}

bool FileTreeValidator::CheckMembers(const DataTypeMember* definition, const unsigned char* record, std::int32_t nesting)
{
    if (nesting >= MaximumNesting)
        return Fail(__LINE__, "File records nest too deep");
    // An inline member without a definition holds no members; walking them would go through null.
    if (definition == nullptr)
        return true;
    for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
    {
        if (!CheckMember(*member, record, nesting + 1))
            return false;
        record += MemberByteSize(*member);
    }
    return true;
}

bool FileTreeValidator::CheckMember(const DataTypeMember& member, const unsigned char* value, std::int32_t nesting)
{
    switch (member.Type())
    {
    case InlineMember:
        for (std::int32_t element = 0; element < MemberElementCount(member); ++element)
            if (!CheckMembers(member.ReferenceType(), value + std::int64_t{element} * MemberElementSize(member), nesting))
                return false;
        return true;
    case ReferenceMember:
        return CheckRecord(member.ReferenceType(), LoadUnaligned<const unsigned char*>(value), nesting);
    case StringMember:
    {
        const auto* text = LoadUnaligned<const char*>(value);
        if (!m_definitions.CheckName(text))
            return Fail(__LINE__, "File text lies outside the loaded data");
        if (text != nullptr)
        {
            const auto length = static_cast<std::int64_t>(std::strlen(text)) + 1;
            return Note(reinterpret_cast<const unsigned char*>(text), length, nullptr, length);
        }
        return true;
    }
    case ReferenceToArrayMember:
        return CheckArray(member.ReferenceType(), LoadUnaligned<std::int32_t>(value),
                          LoadUnaligned<const unsigned char*>(value + CountSize), nesting);
    case ArrayOfReferencesMember:
        return CheckPointerArray(member.ReferenceType(), LoadUnaligned<std::int32_t>(value),
                                 LoadUnaligned<const unsigned char*>(value + CountSize), nesting);
    case VariantReferenceMember:
    {
        const auto* type = LoadUnaligned<const DataTypeMember*>(value);
        return CheckDefinition(type) && CheckRecord(type, LoadUnaligned<const unsigned char*>(value + PointerSize), nesting);
    }
    case ReferenceToVariantArrayMember:
    {
        const auto* type = LoadUnaligned<const DataTypeMember*>(value);
        return CheckDefinition(type) && CheckArray(type, LoadUnaligned<std::int32_t>(value + PointerSize),
                                                   LoadUnaligned<const unsigned char*>(value + PointerSize + CountSize),
                                                   nesting);
    }
    default: return true;
    }
}

// Whoever reads an array walks it by its count, so a count needs elements behind it.
bool FileTreeValidator::CheckCount(std::int32_t count, const unsigned char* array)
{
    if (count < 0)
        return Fail(__LINE__, "File array has a negative count");
    if (count > 0 && array == nullptr)
        return Fail(__LINE__, "File array has a count but no elements");
    return true;
}

bool FileTreeValidator::CheckArray(const DataTypeMember* elementType, std::int32_t count, const unsigned char* array,
                                   std::int32_t nesting)
{
    if (!CheckCount(count, array))
        return false;
    // Arrays without an element type are checked as arrays of empty records: conversion still makes one
    // record for each of their elements.
    if (count == 0)
        return true;
    bool met = false;
    std::int64_t* checkedCount = m_arrays.Meet(array, elementType, &met);
    if (checkedCount == nullptr)
        return Fail(__LINE__, OutOfMemoryMessage);
    if (met && *checkedCount >= count)
        return true;
    *checkedCount = count;
    if (!CheckDefinition(elementType))
        return false;
    const std::int64_t stride = GetTotalObjectSize(elementType);
    // Empty records count as one byte each: no more of them than the loaded data has bytes.
    const std::int64_t bytes = std::max<std::int64_t>(stride, 1) * count;
    if (!m_definitions.IsInLoadedData(array, static_cast<std::size_t>(bytes)))
        return Fail(__LINE__, "File array lies outside the loaded data");
    if (!Cover(bytes) || !Charge(elementType, count))
        return false;
    if (!Note(array, stride * count, elementType, stride))
        return false;
    // Records of plain values hold nothing further to check (vertex and index arrays, mostly).
    if (!HoldsCheckedMembers(elementType))
        return true;
    for (std::int64_t element = 0; element < count; ++element)
        if (!CheckMembers(elementType, array + element * stride, nesting))
            return false;
    return true;
}

bool FileTreeValidator::CheckPointerArray(const DataTypeMember* elementType, std::int32_t count,
                                          const unsigned char* array, std::int32_t nesting)
{
    if (!CheckCount(count, array))
        return false;
    if (count == 0)
        return true;
    if (!m_definitions.IsInLoadedData(array, PointerSize * static_cast<std::size_t>(count)))
        return Fail(__LINE__, "File array lies outside the loaded data");
    if (!Cover(static_cast<std::int64_t>(PointerSize) * count))
        return false;
    const std::int64_t pointerBytes = static_cast<std::int64_t>(PointerSize) * count;
    if (!Note(array, pointerBytes, nullptr, pointerBytes))
        return false;
    for (std::int32_t element = 0; element < count; ++element)
        if (!CheckRecord(elementType, LoadUnaligned<const unsigned char*>(array + PointerSize * element), nesting))
            return false;
    return true;
}
} // namespace modelfile
