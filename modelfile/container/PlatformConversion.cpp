#include "modelfile/container/PlatformConversion.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/ConversionRegions.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/MemberKind.h"

#include <algorithm>

namespace modelfile
{
namespace
{
constexpr const char* ConversionSourceFile = "gr2_platform_convert";

bool Fail(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, ConversionSourceFile, line, "%s", message);
    return false;
}

void SortFixups(LoadedFile* file, PointerFixup** fixupArrays)
{
    const SectionEntry* entries = GetSectionArray(file->Header);
    // A section that stores no fixups has no array to sort.
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
        if (fixupArrays[index] != nullptr)
            std::sort(fixupArrays[index], fixupArrays[index] + entries[index].FixupCount,
                      [](const PointerFixup& left, const PointerFixup& right) { return left.SourceOffset < right.SourceOffset; });
}

template <typename Entry>
Entry* AllocateArray(std::size_t count)
{
    // A section without records gets no array, as the reader's own loading leaves it.
    if (count == 0)
        return nullptr;
    return static_cast<Entry*>(RuntimeAllocate(FileReadingSourceFile, __LINE__, alignof(Entry), count * sizeof(Entry),
                                               Gr2AllocationTemporary));
}

// The new fixup and marshalling arrays of every section, handed to the file only when all exist.
class ConvertedArrays
{
public:
    explicit ConvertedArrays(std::int32_t sectionCount) : m_count(sectionCount) {}
    ~ConvertedArrays()
    {
        // A Build that ran out of memory may have left either table unmade.
        for (std::int32_t index = 0; index < m_count; ++index)
        {
            if (m_fixups != nullptr)
                FreeFileArray(m_fixups[index]);
            if (m_marshalling != nullptr)
                FreeFileArray(m_marshalling[index]);
        }
        RuntimeFree(ConversionSourceFile, __LINE__, m_fixupCounts);
        RuntimeFree(ConversionSourceFile, __LINE__, m_fixups);
        RuntimeFree(ConversionSourceFile, __LINE__, m_marshalling);
    }
    ConvertedArrays(const ConvertedArrays&) = delete;
    ConvertedArrays& operator=(const ConvertedArrays&) = delete;

    // New arrays per section, sized by the converted counts, rather than the section's own arrays
    // written over: a section may get more fixups or marshalling records than it had in the source (a
    // shared pointer array copied once per field that uses it, a mixed-class array in a file whose source
    // marshalling count was 0), and the old arrays would overflow.
    bool Build(const PlatformTreeCopy& copy, const ConversionRegions& regions)
    {
        m_fixups = AllocateArray<PointerFixup*>(static_cast<std::size_t>(m_count));
        m_marshalling = AllocateArray<MarshallingEntry*>(static_cast<std::size_t>(m_count));
        m_fixupCounts = AllocateArray<std::uint32_t>(2 * static_cast<std::size_t>(m_count));
        if (m_fixups != nullptr)
            std::fill(m_fixups, m_fixups + m_count, nullptr);
        if (m_marshalling != nullptr)
            std::fill(m_marshalling, m_marshalling + m_count, nullptr);
        if (m_fixups == nullptr || m_marshalling == nullptr || m_fixupCounts == nullptr)
            return false;
        std::fill(m_fixupCounts, m_fixupCounts + 2 * m_count, 0u);
        std::uint32_t* marshallingCounts = m_fixupCounts + m_count;
        for (std::size_t index = 0; index < copy.Fixups().Count(); ++index)
            ++m_fixupCounts[copy.Fixups()[index].field.section];
        for (std::size_t index = 0; index < copy.Marshalling().Count(); ++index)
            ++marshallingCounts[copy.Marshalling()[index].objects.section];
        for (std::int32_t index = 0; index < m_count; ++index)
        {
            m_fixups[index] = AllocateArray<PointerFixup>(m_fixupCounts[index]);
            m_marshalling[index] = AllocateArray<MarshallingEntry>(marshallingCounts[index]);
            if ((m_fixups[index] == nullptr && m_fixupCounts[index] > 0) ||
                (m_marshalling[index] == nullptr && marshallingCounts[index] > 0))
                return false;
        }
        Fill(copy, regions);
        return true;
    }

    std::uint32_t FixupCount(std::int32_t section) const { return m_fixupCounts[section]; }
    std::uint32_t MarshallingCount(std::int32_t section) const { return m_fixupCounts[m_count + section]; }

    // Replaces the caller's arrays by the new ones.
    void HandOver(PointerFixup** fixupArrays, MarshallingEntry** marshallingArrays)
    {
        for (std::int32_t index = 0; index < m_count; ++index)
        {
            FreeFileArray(fixupArrays[index]);
            FreeFileArray(marshallingArrays[index]);
            fixupArrays[index] = m_fixups[index];
            marshallingArrays[index] = m_marshalling[index];
            m_fixups[index] = nullptr;
            m_marshalling[index] = nullptr;
        }
    }

private:

    void Fill(const PlatformTreeCopy& copy, const ConversionRegions& regions)
    {
        std::fill(m_fixupCounts, m_fixupCounts + 2 * m_count, 0u);
        std::uint32_t* marshallingCounts = m_fixupCounts + m_count;
        for (std::size_t index = 0; index < copy.Fixups().Count(); ++index)
        {
            const ConvertedFixup& fixup = copy.Fixups()[index];
            const std::uint32_t section = fixup.field.section;
            m_fixups[section][m_fixupCounts[section]++] = {regions.FlattenedOffset(fixup.field), fixup.target.section,
                                                           regions.FlattenedOffset(fixup.target)};
        }
        for (std::size_t index = 0; index < copy.Marshalling().Count(); ++index)
        {
            const ConvertedMarshalling& entry = copy.Marshalling()[index];
            const std::uint32_t section = entry.objects.section;
            m_marshalling[section][marshallingCounts[section]++] = {
                entry.count, regions.FlattenedOffset(entry.objects), {entry.type.section, regions.FlattenedOffset(entry.type)}};
        }
    }

    std::int32_t m_count;
    PointerFixup** m_fixups = nullptr;
    MarshallingEntry** m_marshalling = nullptr;
    // Fixup counts per section, then marshalling counts per section.
    std::uint32_t* m_fixupCounts = nullptr;
};

// Joins the regions of every section and builds the new fixup and marshalling arrays.
bool WriteFixupsAndFlattenSections(ConversionRegions& regions, const PlatformTreeCopy& copy, ConvertedArrays& arrays)
{
    std::uint64_t failedSize = 0;
    if (!regions.Flatten(&failedSize))
    {
        Log(RuntimeLogType::Error, LogOrigin::FileReading, ConversionSourceFile, __LINE__,
            "WriteFixupsAndFlattenSections: Failed to create flattened array (attempting: %d",
            static_cast<std::int32_t>(std::min<std::uint64_t>(failedSize, INT32_MAX)));
        return false;
    }
    return arrays.Build(copy, regions);
}

// Installs the converted sections and records in the file.
void InstallConvertedSections(LoadedFile* file, ConversionRegions& regions, ConvertedArrays& arrays,
                              const ConversionLocation& rootObject, const ConversionLocation& rootType,
                              bool targetIsHostOrder, PointerFixup** fixupArrays, MarshallingEntry** marshallingArrays)
{
    SectionEntry* entries = GetSectionArray(file->Header);
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        const auto section = static_cast<std::uint32_t>(index);
        SectionEntry& entry = entries[index];
        entry.ExpandedSize = regions.FlattenedSize(section);
        entry.Region16Start = regions.RegionStart(section, ConversionRegions::Region16Bit);
        entry.Region8Start = regions.RegionStart(section, ConversionRegions::RegionBytes);
        entry.FixupCount = arrays.FixupCount(index);
        entry.MarshallingCount = arrays.MarshallingCount(index);
        if (!file->SectionIsCallerMemory[index])
            RuntimeFree(FileReadingSourceFile, __LINE__, file->Sections[index]);
        file->Sections[index] = regions.TakeFlattened(section);
        file->SectionIsCallerMemory[index] = false;
        file->SectionMarshalled[index] = targetIsHostOrder;
    }
    arrays.HandOver(fixupArrays, marshallingArrays);
    file->Header->RootTypeReference = {rootType.section, regions.FlattenedOffset(rootType)};
    file->Header->RootObjectReference = {rootObject.section, regions.FlattenedOffset(rootObject)};
    file->IsByteReversed = !targetIsHostOrder;
}

// The file's sections as the walk reads them, and their regions.
bool DescribeSections(const LoadedFile* file, PointerFixup* const* fixupArrays, RuntimeList<ConversionSource>& sources,
                      ConversionRegions& regions)
{
    const SectionEntry* entries = GetSectionArray(file->Header);
    if (!sources.Reserve(static_cast<std::size_t>(file->SectionCount)))
        return false;
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        const SectionEntry& entry = entries[index];
        // A damaged entry may give alignment 0, which rounding up to it would divide by.
        const std::uint32_t alignment = entry.Alignment != 0 ? entry.Alignment : 1;
        sources.Append({static_cast<const std::uint8_t*>(file->Sections[index]), entry.ExpandedSize, alignment,
                        fixupArrays[index], entry.FixupCount, false, true});
        if (!regions.AddSection(alignment))
            return false;
    }
    return true;
}

bool Convert(const ConversionPlatform& source, const ConversionPlatform& target, LoadedFile* file,
             PointerFixup** fixupArrays, MarshallingEntry** marshallingArrays)
{
    SortFixups(file, fixupArrays);
    RuntimeList<ConversionSource> sources(ConversionSourceFile);
    ConversionRegions regions;
    if (!DescribeSections(file, fixupArrays, sources, regions))
        return Fail(__LINE__, "PlatformConversion unable to initialize conversion state");
    PlatformTreeCopy copy(source, target, {&sources[0], sources.Count()}, regions);
    if (!copy.Initialize())
        return Fail(__LINE__, "PlatformConversion unable to initialize conversion state");

    const FileReference rootType = file->Header->RootTypeReference;
    const FileReference rootObject = file->Header->RootObjectReference;
    if (copy.FirstMemberKind(rootType) <= EndMember)
        return Fail(__LINE__, "PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)");

    ConversionLocation objectPlace{};
    ConversionLocation typePlace{};
    if (!copy.Traverse(rootObject, rootType, &objectPlace, &typePlace))
        return Fail(__LINE__, "PlatformConversion: Initial tree traversal failed");

    std::uint64_t failedSize = 0;
    // The copying pass's lists are reserved from what the sizing pass counted, not from the source's
    // fixup count, which the converted tree may exceed (PlatformTreeCopy::Reset).
    if (!copy.Reset(copy.Fixups().Count(), copy.Marshalling().Count()) || !regions.AllocateBuffers(&failedSize))
    {
        Log(RuntimeLogType::Error, LogOrigin::FileReading, ConversionSourceFile, __LINE__,
            "PlatformConversion: unable to allocate the converted sections (%llu bytes)",
            static_cast<unsigned long long>(failedSize));
        return false;
    }
    regions.Rewind();
    if (!copy.Traverse(rootObject, rootType, &objectPlace, &typePlace))
        return Fail(__LINE__, "PlatformConversion: Secondary tree traversal failed");

    ConvertedArrays arrays(file->SectionCount);
    if (!WriteFixupsAndFlattenSections(regions, copy, arrays))
        return Fail(__LINE__, "PlatformConversion: Failed to write flattened sections and fixups");
    std::int32_t hostWidth = 0;
    bool hostLittleEndian = true;
    GetHostFormat(&hostWidth, &hostLittleEndian);
    InstallConvertedSections(file, regions, arrays, objectPlace, typePlace, target.littleEndian == hostLittleEndian,
                             fixupArrays, marshallingArrays);
    return true;
}
} // namespace

bool PlatformConversion(const ConversionPlatform& source, const ConversionPlatform& target, LoadedFile* file,
                        PointerFixup** fixupArrays, MarshallingEntry** marshallingArrays)
{
    // A damaged header may name no sections: its root type then lies outside them, and the walk's
    // section list would be read at an index it does not have.
    if (file->SectionCount <= 0)
        return Fail(__LINE__, "PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)");
    return Convert(source, target, file, fixupArrays, marshallingArrays);
}
} // namespace modelfile
