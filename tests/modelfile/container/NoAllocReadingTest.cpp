/*
 * Reads container files into memory the caller supplies, and checks the results, the refusals and
 * the bounds of every supplied block. A test opens a reader, has GetNoAllocRequirements fill in
 * the sizes, lets CallerMemory put block pointers into the same structure, and passes both to
 * ReadEntireFileFromReaderNoAlloc. That order is fixed, since each step uses what the one before
 * it stored. Recording hooks and a captured log, where present, show what the read allocated and
 * reported.
 */
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/NoAllocReading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/schema/FileInfoType.h"
#include "tests/modelfile/container/ContainerFileBytes.h"
#include "tests/modelfile/container/TreeComparison.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
constexpr std::uint8_t Guard = 0xA5;
constexpr std::size_t GuardBytes = 64;

// The caller's memory: every block as large as the requirements say, followed by guard bytes.
class CallerMemory
{
public:
    // Writes the block pointers into the requirements it is given, so the sizes must already be
    // filled in. The file is read into these blocks, so this object has to outlive every use of
    // the loaded file.
    explicit CallerMemory(NoAllocRequirements& requirements)
    {
        requirements.FileBlock = Block(requirements.FileBlockSize);
        // A section of size 0 gets a null pointer instead of a block, as section 5 of the sample
        // file does.
        for (std::int32_t section = 0; section < requirements.SectionCount; ++section)
            requirements.SectionBuffers[section] = requirements.SectionSizes[section] > 0 ? Block(requirements.SectionSizes[section]) : nullptr;
        requirements.Scratch = requirements.ScratchSize > 0 ? Block(requirements.ScratchSize) : nullptr;
    }

    bool GuardsIntact() const
    {
        // Block adds GuardBytes to the requested size, so end() - GuardBytes is the first byte
        // past what the reader was promised. A changed byte from there on means that a write ran
        // over.
        return std::all_of(m_blocks.begin(), m_blocks.end(), [](const std::vector<std::uint8_t>& block) {
            return std::all_of(block.end() - GuardBytes, block.end(), [](std::uint8_t byte) { return byte == Guard; });
        });
    }

private:
    void* Block(std::size_t size)
    {
        // The fill covers the usable part too: a request for 100 bytes gives 164 bytes of 0xA5.
        // Pointers handed out earlier stay valid when m_blocks grows, because moving an inner
        // vector keeps its heap buffer.
        m_blocks.emplace_back(size + GuardBytes, Guard);
        return m_blocks.back().data();
    }

    std::vector<std::vector<std::uint8_t>> m_blocks;
};

// Closes the reader at the end of the scope, also when a failed ASSERT returns early from the
// test. Do not copy it: both copies would close the same reader.
struct Reader
{
    explicit Reader(const std::vector<std::uint8_t>& bytes)
        : reader(OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data()))
    {
    }
    ~Reader() { reader->CloseReader(reader); }
    ByteReader* reader;
};

// Writes the sample tree with its usual options, after adjust has changed them if one is given;
// the default is an empty function, which tests false and is skipped.
std::vector<std::uint8_t> NoAllocSampleFile(const std::function<void(ContainerWriterOptions&)>& adjust = {})
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    if (adjust)
        adjust(options);
    return WriteContainer(sample.RootType(), sample.Root(), options);
}
} // namespace

TEST(NoAllocReading, ReadsIntoTheCallersMemoryInEitherByteOrder)
{
    for (const bool littleEndian : {true, false})
    {
        SampleModelTree sample;
        ContainerWriterOptions options = sample.Options();
        options.littleEndian = littleEndian;
        // Three settings for sections 0, 1 and 2, so that one file takes the read through each of
        // them in the caller's blocks.
        options.sectionCompression = {0, 2, 1};
        const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
        Reader reader(bytes);
        NoAllocRequirements requirements{};
        ASSERT_TRUE(GetNoAllocRequirements(reader.reader, &requirements));
        EXPECT_EQ(requirements.SectionCount, 8);
        EXPECT_EQ(requirements.SectionSizes[5], 0u);
        CallerMemory memory(requirements);
        // Created after the reader was opened and the requirements were taken, so that requests
        // made by those calls do not enter the counts below.
        RecordingAllocationHooks allocations;
        CapturedRuntimeLog log;
        LoadedFile* file = ReadEntireFileFromReaderNoAlloc(reader.reader, &requirements);
        ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
        // The message is expected for the big-endian file and must be absent for the little-endian
        // one, so the test counts on a little-endian host.
        EXPECT_EQ(log.Contains("Endian mismatch"), !littleEndian);
        EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "");
        // Checked while the file is still open: anything the read allocated must be freed by now,
        // and the loop below rules out even a temporary block for file data.
        EXPECT_EQ(allocations.LiveBlocks(), 0);
        for (const auto& request : allocations.Requests())
            EXPECT_NE(request.purpose, Gr2AllocationFileData);
        EXPECT_TRUE(memory.GuardsIntact());
        ReleaseFile(file);
        EXPECT_EQ(allocations.LiveBlocks(), 0);
    }
}

// A big-endian file is marshalled by definitions that the read checks first; what the check keeps lies
// in the caller's scratch memory too, so a caller with no allocator at all reads a sound file and has a
// damaged definition refused.
TEST(NoAllocReading, MarshalsABigEndianFileInTheCallersMemoryAlone)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.littleEndian = false;
    const std::vector<std::uint8_t> sound = WriteContainer(sample.RootType(), sample.Root(), options);
    // WordAt takes words as a little-endian file stores them, so this big-endian offset arrives
    // reversed and is swapped before it can serve as an index. The patched value 4 is swapped for
    // the same reason.
    const std::size_t marshalling = __builtin_bswap32(WordAt(sound, SectionField(1, SectionFieldMarshallingOffset)));
    std::vector<std::uint8_t> damaged = sound;
    // The first entry's definition starts in the middle of a member record.
    PatchWord(damaged, marshalling + 12, __builtin_bswap32(4));
    const struct
    {
        const char* file;
        const std::vector<std::uint8_t>& bytes;
        // Null marks a file that must be read; otherwise the read must return null and log this
        // text.
        const char* refusal;
    } cases[] = {
        {"sound", sound, nullptr},
        {"damaged definition", damaged, "Marshalling entry 0 of section 1 names objects outside the loaded sections"},
    };
    for (const auto& row : cases)
    {
        Reader reader(row.bytes);
        NoAllocRequirements requirements{};
        ASSERT_TRUE(GetNoAllocRequirements(reader.reader, &requirements)) << row.file;
        CallerMemory memory(requirements);
        CapturedRuntimeLog log;
        LoadedFile* file = nullptr;
        {
            // The inner scope limits the refusing hooks to the read, so the comparison and the
            // release below run without them. RefuseFrom(0) turns down requests from the first one
            // on, and the empty request list shows that the read did not even ask.
            RecordingAllocationHooks allocations;
            allocations.RefuseFrom(0);
            file = ReadEntireFileFromReaderNoAlloc(reader.reader, &requirements);
            EXPECT_TRUE(allocations.Requests().empty()) << row.file;
        }
        EXPECT_TRUE(memory.GuardsIntact()) << row.file;
        if (row.refusal != nullptr)
        {
            EXPECT_EQ(file, nullptr) << row.file;
            EXPECT_TRUE(log.Contains(row.refusal)) << row.file << ": " << testing::PrintToString(log.Messages());
            continue;
        }
        ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
        EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "");
        ReleaseFile(file);
    }
}

// An older header whose section array sat right behind SectionCount is widened inside the file block,
// which the requirements leave room for.
TEST(NoAllocReading, WideningTheShortestOlderHeaderStaysInsideTheFileBlock)
{
    const std::vector<std::uint8_t> current = NoAllocSampleFile();
    // Room for the five words from Version to SectionCount. The current array offset is 72, so 72
    // - 20 = 52 bytes are cut out, and the header size and the stored file offsets shrink by the
    // same 52.
    constexpr std::uint32_t ShortestArrayOffset = 20;
    std::vector<std::uint8_t> bytes(current.begin(), current.begin() + HeaderStart + ShortestArrayOffset);
    bytes.insert(bytes.end(), current.begin() + SectionArrayStart, current.end());
    PatchWord(bytes, SectionArrayOffsetAt, ShortestArrayOffset);
    PatchWord(bytes, 16, WordAt(current, 16) - (72 - ShortestArrayOffset));
    // The stored ranges moved with the bytes behind the header.
    for (std::size_t section = 0; section < 8; ++section)
        for (const std::size_t field : {SectionFieldDataOffset, SectionFieldFixupOffset, SectionFieldMarshallingOffset})
        {
            // Computed by hand because the entries, 44 bytes each, now begin 52 bytes earlier than
            // in the current layout. An offset of 0 stays 0, as subtracting 52 would wrap around
            // to a huge value.
            const std::size_t at = HeaderStart + ShortestArrayOffset + 44 * section + 4 * field;
            if (WordAt(bytes, at) != 0)
                PatchWord(bytes, at, WordAt(bytes, at) - (72 - ShortestArrayOffset));
        }
    Reader reader(bytes);
    NoAllocRequirements requirements{};
    ASSERT_TRUE(GetNoAllocRequirements(reader.reader, &requirements));
    CallerMemory memory(requirements);
    LoadedFile* file = ReadEntireFileFromReaderNoAlloc(reader.reader, &requirements);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Header->SectionArrayOffset, CurrentHeaderSize);
    // The type tag lies behind SectionCount, where the short header had nothing, so the widened
    // header must hold 0 there and not bytes of the section array.
    EXPECT_EQ(file->Header->TypeTag, 0u);
    EXPECT_EQ(GetSectionArray(file->Header)[1].ExpandedSize, WordAt(current, SectionField(1, SectionFieldExpandedSize)));
    EXPECT_TRUE(memory.GuardsIntact());
}

// A section entry asking for less than word alignment is read as the allocating read reads it: raised
// to 4, not refused.
TEST(NoAllocReading, ASectionAlignmentBelowAWordIsRaisedToFour)
{
    for (const std::uint32_t alignment : {0u, 1u, 2u})
    {
        SampleModelTree sample;
        const std::vector<std::uint8_t> bytes =
            NoAllocSampleFile([alignment](ContainerWriterOptions& o) { o.sectionAlignment = alignment; });
        Reader reader(bytes);
        NoAllocRequirements requirements{};
        // Both calls meet the low alignment: this one must still report sizes, and the read must
        // then stay within them, which the guards check.
        ASSERT_TRUE(GetNoAllocRequirements(reader.reader, &requirements)) << alignment;
        CallerMemory memory(requirements);
        LoadedFile* file = ReadEntireFileFromReaderNoAlloc(reader.reader, &requirements);
        ASSERT_NE(file, nullptr) << alignment;
        EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "") << alignment;
        EXPECT_TRUE(memory.GuardsIntact()) << alignment;
        ReleaseFile(file);
    }
}

// Covers three stages of refusal: files for which no requirements can be given, a file that is
// turned down only by the read, and a caller that states too little memory.
TEST(NoAllocReading, RequirementFailuresAndRefusals)
{
    const std::vector<std::uint8_t> good = NoAllocSampleFile();
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"short magic", {good.begin(), good.begin() + 20}, "Unable to read magic value"});
    std::vector<std::uint8_t> magic = good;
    magic[0] ^= 1;
    cases.push_back({"unknown magic", magic, "Magic value not recognized"});
    std::vector<std::uint8_t> format = good;
    PatchWord(format, HeaderFormatAt, 1);
    cases.push_back({"header format", format, "Header format either too new, or corrupted."});
    // Written with 30 real entries, so the header itself grows: the entries alone take 30 * 44 =
    // 1320 bytes, against 352 for the usual 8.
    cases.push_back({"large header", NoAllocSampleFile([](ContainerWriterOptions& o) { o.sectionCount = 30; }),
                     "Header size exceeds stack allocation"});
    // The cut at 200 leaves the magic block whole but ends inside the header, which runs to 32 +
    // 72 + 8 * 44 = 456.
    cases.push_back({"short header", {good.begin(), good.begin() + 200}, "Unable to read file header"});
    std::vector<std::uint8_t> none = good;
    PatchWord(none, SectionCountAt, 0);
    cases.push_back({"no sections", none, "Invalid section count"});
    std::vector<std::uint8_t> many = good;
    PatchWord(many, SectionCountAt, 33);
    cases.push_back({"33 sections", many, "Invalid section count"});
    std::vector<std::uint8_t> outside = good;
    // A count of 20 passes the check that stops 0 and 33, but its entries need 880 bytes where the
    // header has 352, so a later step fails with a different message.
    PatchWord(outside, SectionCountAt, 20);
    cases.push_back({"more sections than the header holds", outside, "Unable to read file header"});
    for (const Case& test : cases)
    {
        Reader reader(test.bytes);
        NoAllocRequirements requirements{};
        CapturedRuntimeLog log;
        EXPECT_FALSE(GetNoAllocRequirements(reader.reader, &requirements)) << test.name;
        ASSERT_FALSE(log.Messages().empty()) << test.name;
        // Compares the last message, so earlier ones may precede it.
        EXPECT_EQ(log.Messages().back(), test.message) << test.name;
    }

    const std::vector<std::uint8_t> narrow = NoAllocSampleFile([](ContainerWriterOptions& o) { o.pointerWidth = 32; });
    Reader reader(narrow);
    NoAllocRequirements requirements{};
    ASSERT_TRUE(GetNoAllocRequirements(reader.reader, &requirements));
    CallerMemory memory(requirements);
    CapturedRuntimeLog log;
    EXPECT_EQ(ReadEntireFileFromReaderNoAlloc(reader.reader, &requirements), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Converting pointer size.  This not supported in the NoAlloc read path"});
    // The record is placed (its magic copy and the header) before the file is refused.
    const auto* fileBlock = static_cast<const std::uint8_t*>(requirements.FileBlock);
    const std::uint8_t* blockEnd = fileBlock + requirements.FileBlockSize;
    // The first 32 bytes of the file are its magic block. CallerMemory filled the block with 0xA5,
    // so a match can only come from the read; std::search returns blockEnd when there is none.
    EXPECT_NE(std::search(fileBlock, blockEnd, narrow.begin(), narrow.begin() + 32), blockEnd);

    // Less memory than the file needs is refused before anything is written.
    Reader wide(good);
    NoAllocRequirements small{};
    ASSERT_TRUE(GetNoAllocRequirements(wide.reader, &small));
    CallerMemory smallMemory(small);
    // Lowered after the blocks were made, so the memory is large enough and only the stated size
    // is one byte short.
    small.SectionSizes[0] -= 1;
    // The log still holds the pointer size message from the read above, which would spoil the
    // exact comparison.
    log.Clear();
    EXPECT_EQ(ReadEntireFileFromReaderNoAlloc(wide.reader, &small), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}
