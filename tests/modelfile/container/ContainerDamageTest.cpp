#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "tests/modelfile/container/ContainerFileBytes.h"
#include "tests/modelfile/container/WalkLoadedFile.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
std::vector<std::uint8_t> SampleFile(bool littleEndian = true, std::int32_t compression = 0, std::uint32_t typeTag = 0x80000037u)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.littleEndian = littleEndian;
    options.sectionCompression = {compression, compression, compression};
    options.typeTag = typeTag;
    return WriteContainer(sample.RootType(), sample.Root(), options);
}

LoadedFile* ReadDamaged(const std::vector<std::uint8_t>& bytes)
{
    return ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
}

// Reading the bytes fails, logs the message and leaves nothing allocated.
void ExpectRefused(const std::vector<std::uint8_t>& bytes, const char* message, const char* context = "")
{
    RecordingAllocationHooks allocations;
    CapturedRuntimeLog log;
    EXPECT_EQ(ReadDamaged(bytes), nullptr) << context;
    EXPECT_TRUE(log.Contains(message)) << context << ": " << testing::PrintToString(log.Messages());
    EXPECT_EQ(allocations.LiveBlocks(), 0) << context;
}

// Refuses blocks larger than any of the small test files could need, as a heap under pressure would, and
// passes the rest on: damaged section sizes then take the refusal paths instead of mapping gigabytes.
class SizeCappedAllocation
{
public:
    static constexpr std::size_t LargestBlock = 16u << 20;

    SizeCappedAllocation()
    {
        QueryAllocationHooks(&s_allocate, &s_free);
        InstallAllocationHooks(&Allocate, s_free);
    }
    ~SizeCappedAllocation() { InstallAllocationHooks(s_allocate, s_free); }
    SizeCappedAllocation(const SizeCappedAllocation&) = delete;
    SizeCappedAllocation& operator=(const SizeCappedAllocation&) = delete;

private:
    static void* Allocate(const char* file, std::int32_t line, std::size_t alignment, std::size_t size, std::int32_t purpose)
    {
        return size > LargestBlock ? nullptr : s_allocate(file, line, alignment, size, purpose);
    }

    static inline RuntimeAllocateFunction s_allocate = nullptr;
    static inline RuntimeFreeFunction s_free = nullptr;
};
} // namespace

// Damaged stored places fail the read with an error before anything is written out of bounds, and the
// read frees everything it allocated.
TEST(DamagedFile, StoredPlacesOutsideTheFileOrTheSectionsAreRefused)
{
    const std::vector<std::uint8_t> good = SampleFile();
    const std::uint32_t fixups = WordAt(good, SectionField(0, SectionFieldFixupOffset));
    const std::uint32_t expanded = WordAt(good, SectionField(0, SectionFieldExpandedSize));
    struct Case
    {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"data beyond the file", [&](auto& b) { PatchWord(b, SectionField(0, SectionFieldDataOffset), static_cast<std::uint32_t>(b.size()) - 8); },
         "ReadEntireFileFromReader: Failed to load section: 0"},
        {"fixups beyond the file", [&](auto& b) { PatchWord(b, SectionField(1, SectionFieldFixupCount), 0x20000000); },
         "Section 1 of the file is damaged: its fixup array lies outside the file"},
        {"plain data shorter than expanded", [&](auto& b) { PatchWord(b, SectionField(0, SectionFieldExpandedSize), expanded + 64); },
         "ReadEntireFileFromReader: Failed to load section: 0"},
        {"alignment not a power of two", [&](auto& b) { PatchWord(b, SectionField(2, SectionFieldAlignment), 12); },
         "ReadEntireFileFromReader: Failed to load section: 2"},
        {"alignment too large", [&](auto& b) { PatchWord(b, SectionField(1, SectionFieldAlignment), 8192); },
         "ReadEntireFileFromReader: Failed to load section: 1"},
        {"regions past the section", [&](auto& b) { PatchWord(b, SectionField(0, SectionFieldRegion8Start), expanded + 4); },
         "ReadEntireFileFromReader: Failed to load section: 0"},
        {"section count past the header", [&](auto& b) { PatchWord(b, SectionCountAt, 9); }, "Unable to read file header"},
        {"section array off its word boundary",
         [&](auto& b)
         {
             PatchWord(b, SectionArrayOffsetAt, WordAt(b, SectionArrayOffsetAt) + 1);
             PatchWord(b, SectionCountAt, 1);
         },
         "Unable to read file header"},
        {"fixup source past the section", [&](auto& b) { PatchWord(b, fixups, expanded - 4); },
         "Fixup 0 of section 0 points outside the loaded sections"},
        {"fixup target section unknown", [&](auto& b) { PatchWord(b, fixups + 4, 8); },
         "Fixup 0 of section 0 points outside the loaded sections"},
        {"fixup target past its section", [&](auto& b) { PatchWord(b, fixups + 8, expanded + 1); },
         "Fixup 0 of section 0 points outside the loaded sections"},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        test.damage(bytes);
        ExpectRefused(bytes, test.message, test.name);
    }
}

// A damaged entry fails its section or array when that is read, not the header: a partial read loads
// the sound sections, and a marshalling array outside the file matters only to a big-endian file.
TEST(DamagedFile, ADamagedEntryFailsOnlyWhatIsReadByIt)
{
    std::vector<std::uint8_t> big = SampleFile(false);
    PatchWord(big, SectionField(0, SectionFieldMarshallingOffset), 0xF0FFFFFF);
    ExpectRefused(big, "ReadEntireFile: unable to load marshalling array for section: 0");

    RecordingAllocationHooks allocations;
    CapturedRuntimeLog log;
    std::vector<std::uint8_t> bytes = SampleFile();
    PatchWord(bytes, SectionField(0, SectionFieldDataOffset), static_cast<std::uint32_t>(bytes.size()) - 8);
    ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());
    LoadedFile* partial = ReadPartialFileFromReader(reader);
    ASSERT_NE(partial, nullptr);
    EXPECT_FALSE(LoadSection(reader, partial, 0));
    EXPECT_TRUE(LoadSection(reader, partial, 1));
    ReleaseFile(partial);
    reader->CloseReader(reader);

    std::vector<std::uint8_t> little = SampleFile();
    PatchWord(little, SectionField(0, SectionFieldMarshallingOffset), 0xFFFFFFF0);
    LoadedFile* file = ReadDamaged(little);
    EXPECT_NE(file, nullptr);
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

TEST(DamagedFile, MarshallingEntriesOfABigEndianFileMustNameObjectsInsideTheSections)
{
    const std::vector<std::uint8_t> good = SampleFile(false);
    const auto big = [](const std::vector<std::uint8_t>& b, std::size_t at) { return __builtin_bswap32(WordAt(b, at)); };
    const auto patch = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { PatchWord(b, at, __builtin_bswap32(v)); };
    const std::uint32_t marshalling = big(good, SectionField(1, SectionFieldMarshallingOffset));
    const std::uint32_t expanded = big(good, SectionField(1, SectionFieldExpandedSize));
    const std::function<void(std::vector<std::uint8_t>&)> damages[] = {
        [&](auto& b) { patch(b, marshalling, 0x01000000); },             // too many objects
        [&](auto& b) { patch(b, marshalling + 4, expanded - 8); },         // objects past the section
        [&](auto& b) { patch(b, marshalling + 8, 9); },                    // type in no section
        [&](auto& b) { patch(b, marshalling + 12, 0xFFFFFF00); },          // type past its section
        [&](auto& b) { patch(b, marshalling + 12, 4); },                   // type in the middle of a member record
    };
    for (const auto& damage : damages)
    {
        std::vector<std::uint8_t> bytes = good;
        damage(bytes);
        ExpectRefused(bytes, "Marshalling entry 0 of section 1 names objects outside the loaded sections");
    }
}

// Records of an empty definition take no bytes, so any number of them lies inside the section: the work
// of marshalling them is bounded by the loaded data instead.
TEST(DamagedFile, MarshallingWorkOfABigEndianFileIsBoundedByItsSize)
{
    std::vector<std::uint8_t> bytes = SampleFile(false);
    const auto big = [&bytes](std::size_t at) { return __builtin_bswap32(WordAt(bytes, at)); };
    const std::uint32_t marshalling = big(SectionField(1, SectionFieldMarshallingOffset));
    const std::uint32_t typeSectionData = big(SectionField(big(marshalling + 8), SectionFieldDataOffset));
    // The entry's definition ends with an end member (type word 0): the entry now names that.
    std::uint32_t end = big(marshalling + 12);
    while (big(typeSectionData + end) != 0)
        end += MemberRecordSize(PointerWidth64);
    PatchWord(bytes, marshalling + 12, __builtin_bswap32(end));
    PatchWord(bytes, marshalling, __builtin_bswap32(0x7FFFFFFFu));
    ExpectRefused(bytes, "Marshalling entries of section 1 take more work than the loaded data allows");
}

// An entry whose records hold the definition they are marshalled by would rewrite it mid-walk: section 0
// (which holds the definitions) is given section 1's entry, naming the entry's own definition as objects.
TEST(DamagedFile, MarshallingEntriesOfABigEndianFileMayNotOverlapTheirDefinitions)
{
    std::vector<std::uint8_t> bytes = SampleFile(false);
    const auto big = [&bytes](std::size_t at) { return __builtin_bswap32(WordAt(bytes, at)); };
    const std::uint32_t marshalling = big(SectionField(1, SectionFieldMarshallingOffset));
    ASSERT_EQ(big(marshalling + 8), 0u);
    PatchWord(bytes, SectionField(0, SectionFieldMarshallingOffset), __builtin_bswap32(marshalling));
    PatchWord(bytes, SectionField(0, SectionFieldMarshallingCount), __builtin_bswap32(1));
    PatchWord(bytes, marshalling + 4, __builtin_bswap32(big(marshalling + 12)));
    PatchWord(bytes, marshalling, __builtin_bswap32(1));
    ExpectRefused(bytes, "Marshalling entry 0 of section 0 names objects that overlap its data type definitions");
}

// Byte flips, truncations and overwritten header and section fields of writer-made files in each byte
// order and compression: every read either fails cleanly or gives a file whose root can be had and
// walked, and nothing stays allocated. Under the sanitizers this also shows that no read leaves its
// memory.
TEST(DamagedFile, MutatedFilesFailCleanlyOrReadWhole)
{
    const std::vector<std::vector<std::uint8_t>> files = {SampleFile(true, 0, 1), SampleFile(false, 0, 1),
                                                          SampleFile(true, 2, 1), SampleFile(false, 1, 1)};
    std::mt19937 random(42);
    RecordingAllocationHooks allocations;
    SizeCappedAllocation capped;
    CapturedRuntimeLog log;
    constexpr int MutationsPerFile = 400;
    for (const std::vector<std::uint8_t>& good : files)
    {
        for (int mutation = 0; mutation < MutationsPerFile; ++mutation)
        {
            std::vector<std::uint8_t> bytes = good;
            switch (mutation % 4)
            {
            case 0:
                for (int flip = 0; flip < 1 + mutation % 3; ++flip)
                    bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            case 1:
                bytes.resize(random() % bytes.size());
                break;
            case 2:
            {
                const std::size_t at = 16 + 4 * (random() % 22);
                PatchWord(bytes, at, static_cast<std::uint32_t>(random()));
                break;
            }
            default:
            {
                const std::size_t at = SectionArrayStart + 4 * (random() % (8 * 11));
                PatchWord(bytes, at, random() % 2 == 0 ? static_cast<std::uint32_t>(random()) : static_cast<std::uint32_t>(random() % 512));
                break;
            }
            }
            LoadedFile* file = ReadDamaged(bytes);
            if (file != nullptr)
                WalkAndReleaseLoadedFile(file);
            ASSERT_EQ(allocations.LiveBlocks(), 0);
        }
    }
}
