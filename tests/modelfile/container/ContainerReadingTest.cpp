/*
 * Round-trip and damage tests for reading containers. A sample tree is written to bytes by
 * WriteContainer, sometimes patched word by word, and then read back by one of two paths. Read
 * loads a whole file in one call; ReadPartialFileFromReader gives only the header state, after
 * which a test loads sections, applies fixups and marshals them itself. Results are judged by
 * comparing the loaded tree with the sample's, and by the captured log and the recorded
 * allocations. Both recorders see only what happens while they are alive, so where a test declares
 * them decides which messages and blocks it counts.
 */
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/ScalarTypes.h"
#include "tests/modelfile/container/ContainerFileBytes.h"
#include "tests/modelfile/container/TreeComparison.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// Has to match the runtime's message to the letter, including the two spaces between its
// sentences.
const char* const EndianWarning = "Endian mismatch between current platform and source.  File will be endian marshalled.";

// The returned file does not depend on the vector: one test passes a temporary that is gone by the
// time the file is inspected. The caller ends the file's life with ReleaseFile.
LoadedFile* Read(const std::vector<std::uint8_t>& bytes)
{
    return ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
}

// Answers the index of the section whose loaded memory holds the address, or -1 when none does.
std::int32_t SectionOf(const LoadedFile* file, const void* address)
{
    return FindSectionOfPointer(file, address);
}

// The address a ReferenceToArray or ArrayOfReferences member of a record points at.
const unsigned char* ArrayOf(const void* record, const DataTypeMember* type, const char* name)
{
    // The member is a 32-bit count followed directly by the pointer, hence the 4 added to its
    // address. That leaves the pointer off its natural boundary on a 64-bit host, so it is fetched
    // with LoadUnaligned. The const_cast only satisfies MemberAddress's mutable parameter; nothing
    // is written through it here.
    TreeBuilder lookup;
    return LoadUnaligned<const unsigned char*>(lookup.MemberAddress(static_cast<unsigned char*>(const_cast<void*>(record)), type, name) + 4);
}

// One row of the format matrix. The compression values go to the writer in section order, and the
// list may be shorter than the section count or empty.
struct FormatCase
{
    // Becomes the suffix of the generated test name, so it must be unique and made of characters a
    // test name allows.
    const char* name;
    bool littleEndian;
    std::vector<std::int32_t> compression;
};

// Needs no state of its own: it only ties FormatCase to TEST_P.
class WholeFileFormats : public testing::TestWithParam<FormatCase>
{
};
} // namespace

// Every byte order and compression gives back the tree it was written from, in place: the stored root
// without a copy, each object in the section its type was mapped to, values of big-endian files
// (words, 16-bit values, the mixed vertex and curve records) marshalled and single bytes untouched.
TEST_P(WholeFileFormats, ReadsTheWrittenTreeInPlace)
{
    const FormatCase& format = GetParam();
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.littleEndian = format.littleEndian;
    options.sectionCompression = format.compression;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);

    // Created after the writer has finished, so that the balance checked at the end is that of
    // reading and releasing.
    RecordingAllocationHooks allocations;
    CapturedRuntimeLog log;
    LoadedFile* file = Read(bytes);
    ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
    // Reversal is relative to the host, which is little-endian here, so it is the big-endian rows
    // that are reversed and warned about.
    EXPECT_EQ(file->IsByteReversed, !format.littleEndian);
    EXPECT_EQ(log.Contains(EndianWarning), !format.littleEndian);
    EXPECT_EQ(file->SectionCount, StandardSectionCount);
    void* info = GetFileInfo(file);
    ASSERT_NE(info, nullptr);
    // The stored type tag is the current one, so the root is handed out where it was loaded and no
    // converted copy may exist.
    EXPECT_EQ(info, GetFileRoot(file).Object);
    EXPECT_EQ(file->ConvertedFileInfo, nullptr);
    EXPECT_EQ(CompareTrees(FileInfoType, info, sample.Root()), "");

    // Two steps lead to the vertices: the array of references gives the first vertex data record,
    // and in that record a pointer and a 32-bit count come before the vertex pointer, which puts
    // it at 8 + 4 = 12 on a 64-bit host.
    const unsigned char* vertexData = LoadUnaligned<const unsigned char*>(ArrayOf(info, FileInfoType, "VertexDatas"));
    const unsigned char* vertices = LoadUnaligned<const unsigned char*>(vertexData + sizeof(void*) + 4);
    const unsigned char* topology = LoadUnaligned<const unsigned char*>(ArrayOf(info, FileInfoType, "TriTopologies"));
    // The root lies in section 0, vertices in 1 and 16-bit indices in 2. A pointer fixed up
    // against the wrong section would show here even if the values happened to compare equal.
    EXPECT_EQ(SectionOf(file, info), 0);
    EXPECT_EQ(SectionOf(file, vertices), 1);
    EXPECT_EQ(SectionOf(file, ArrayOf(topology, TriTopologyType, "Indices16")), 2);
    // The sample maps nothing to the remaining sections, and an empty section is kept as a null
    // pointer, not as a block of size zero.
    for (std::int32_t section = 3; section < StandardSectionCount; ++section)
        EXPECT_EQ(file->Sections[section], nullptr);
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

// Plain, uniform and mixed compression in both byte orders. The last row gives its three sections
// 2, 0 and 1, which shows that the choice is made per section and not per file. The lambda
// replaces the numeric suffixes with the row names.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderAndCompression, WholeFileFormats,
    testing::Values(FormatCase{"LittlePlain", true, {}}, FormatCase{"BigPlain", false, {}},
                    FormatCase{"LittleLz0", true, {1, 1, 1}}, FormatCase{"BigLz0", false, {1, 1, 1}},
                    FormatCase{"LittleLz1", true, {2, 2, 2}}, FormatCase{"BigLz1", false, {2, 0, 1}}),
    [](const testing::TestParamInfo<FormatCase>& test) { return std::string(test.param.name); });

// A root with a differing type tag is converted on the first GetFileInfo call. The copy is stored
// in ConvertedFileInfo and belongs to the file, so callers must not free it and later calls get
// the same pointer.
TEST(WholeFile, ConvertsARootOfAnotherTypeTagOnceAndKeepsIt)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.typeTag = 0x80000036u;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
    RecordingAllocationHooks allocations;
    LoadedFile* file = Read(bytes);
    ASSERT_NE(file, nullptr);
    // Started after the load so that it holds GetFileInfo's output alone. Two calls with one
    // message show that the second did not convert again.
    CapturedRuntimeLog log;
    void* first = GetFileInfo(file);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, GetFileRoot(file).Object);
    EXPECT_EQ(first, file->ConvertedFileInfo);
    EXPECT_EQ(GetFileInfo(file), first);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"File has run-time type tag of 0x80000036, which doesn't match this version of "
                                       "Gr2 (0x80000037).  Automatic conversion will be attempted."});
    EXPECT_EQ(CompareTrees(FileInfoType, first, sample.Root()), "");
    // Saved now because the file block that holds this pointer is freed by ReleaseFile. The
    // addresses are only compared afterwards, not followed.
    const void* header = file->Header;
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    // The sections go first, then the header, the converted root and the file block.
    const std::vector<void*> frees = allocations.Frees();
    // Guards the iterator arithmetic below, which would step before the start of a shorter list.
    ASSERT_GE(frees.size(), 3u);
    EXPECT_EQ(std::vector<const void*>(frees.end() - 3, frees.end()), (std::vector<const void*>{header, first, file}));
}

// A conversion that runs out of memory must leave the file usable: nothing half-made is kept as
// the converted root, the stored root is still there, and a later call starts over.
TEST(WholeFile, AFailedConversionAnswersNullAndTheNextCallTriesAgain)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.typeTag = 1;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
    RecordingAllocationHooks allocations;
    LoadedFile* file = Read(bytes);
    ASSERT_NE(file, nullptr);
    // RefuseFrom takes the index of the first request to refuse. The number of requests made so
    // far is the index of the next one, so the conversion's very first allocation fails.
    allocations.RefuseFrom(allocations.Requests().size());
    EXPECT_EQ(GetFileInfo(file), nullptr);
    // An index that no request reaches lifts the refusal.
    allocations.RefuseFrom(SIZE_MAX);
    EXPECT_NE(GetFileRoot(file).Object, nullptr);
    void* info = GetFileInfo(file);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(CompareTrees(FileInfoType, info, sample.Root()), "");
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

TEST(WholeFile, ReadsThroughTheOpenReaderHook)
{
    // Static because the hook is a plain function pointer: its lambda cannot capture, so it can
    // reach the bytes only through static storage.
    static std::vector<std::uint8_t> s_bytes;
    SampleModelTree sample;
    s_bytes = WriteContainer(sample.RootType(), sample.Root(), sample.Options());
    // The hook is process-wide. It is put back at the end, or later tests would open their files
    // through this lambda.
    const OpenReaderFunction previous = GetOpenReaderHook();
    SetOpenReaderHook([](const char* name) -> ByteReader* {
        return std::string(name) == "chair.gr2" ? OpenMemoryReader(static_cast<std::int32_t>(s_bytes.size()), s_bytes.data())
                                                : nullptr;
    });
    CapturedRuntimeLog log;
    LoadedFile* file = ReadEntireFile("chair.gr2");
    EXPECT_NE(file, nullptr);
    ReleaseFile(file);
    EXPECT_EQ(ReadEntireFile("table.gr2"), nullptr);
    // The whole log is compared, so this also shows that the successful read before it said
    // nothing.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Unable to open \"table.gr2\" for reading"});
    SetOpenReaderHook(previous);
}

// An older header ends after the extra tags, 56 bytes long instead of 72. Loading widens it to the
// current layout, so code that uses the loaded header needs no case for the short form.
TEST(WholeFile, ReadsFilesOfOtherSectionCountsAndAnOlderShortHeader)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.sectionCount = 3;
    options.olderShortHeader = true;
    // The last word the short header still stores: the tags start at 40, so the fourth fills bytes
    // 52 to 55. Copying too little would lose it.
    options.extraTags[3] = 0xABCD;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
    // HeaderSize counts the magic block, the header and the section array: 32 + 56 + 3 * 44 = 220.
    EXPECT_EQ(WordAt(bytes, 16), 32u + 56u + 3u * 44u);
    LoadedFile* file = Read(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->SectionCount, 3);
    // The array has moved behind the widened header, so its offset in memory is no longer the
    // stored one.
    EXPECT_EQ(file->Header->SectionArrayOffset, CurrentHeaderSize);
    EXPECT_EQ(file->Header->ExtraTags[3], 0xABCDu);
    // This word and the three reserved ones are the 16 bytes the short header lacks. They have to
    // be zero and not the start of the section array that follows in the file.
    EXPECT_EQ(file->Header->StringTableCheck, 0u);
    EXPECT_EQ(file->Header->Reserved[0] | file->Header->Reserved[1] | file->Header->Reserved[2], 0u);
    // Read from the file at 32 + 56 + 44 + 12 = 144, the fourth word of the second entry.
    // SectionField cannot be used because it assumes the 72-byte header.
    EXPECT_EQ(GetSectionArray(file->Header)[1].ExpandedSize, WordAt(bytes, 32 + 56 + 44 + 12));
    EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "");
    ReleaseFile(file);
}

// Records are read in place as 32-bit words: a section entry asking for less alignment (0, 1 or 2) gets
// word-aligned memory and the file loads.
TEST(WholeFile, ASectionAlignmentBelowAWordIsRaisedToFour)
{
    for (const std::uint32_t alignment : {0u, 1u, 2u})
    {
        SampleModelTree sample;
        ContainerWriterOptions options = sample.Options();
        options.sectionAlignment = alignment;
        const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
        RecordingAllocationHooks allocations;
        LoadedFile* file = Read(bytes);
        ASSERT_NE(file, nullptr) << alignment;
        EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "") << alignment;
        // Section blocks are recognised among the requests by their address. Counting them keeps
        // the check from passing when no request matches.
        int sections = 0;
        for (const auto& request : allocations.Requests())
            if (request.memory == file->Sections[0] || request.memory == file->Sections[1])
            {
                EXPECT_EQ(request.alignment, 4u) << alignment;
                ++sections;
            }
        EXPECT_EQ(sections, 2) << alignment;
        ReleaseFile(file);
    }
}

// Empty references are run-time slots (a state graph's bound file, for one): whatever the writer's tree
// holds in them, files store them empty in their own pointer width.
TEST(WholeFile, EmptyReferencesAreWrittenEmptyInEitherPointerWidth)
{
    // The nameless last entry ends the member list. The record is a 32-bit value at 0 and the
    // reference slot at 4.
    const DataTypeMember binding[] = {{Int32Member, "Before"}, {EmptyReferenceMember, "Bound"}, {}};
    for (const std::int32_t width : {PointerWidth32, PointerWidth64})
    {
        TreeBuilder tree;
        unsigned char* record = tree.Add(binding);
        tree.SetInt32(record, binding, "Before", 7);
        // A non-null value in the slot makes a writer that copies it visible, as the loaded slot
        // would then not be null.
        StoreUnaligned(tree.MemberAddress(record, binding, "Bound"), reinterpret_cast<void*>(0x12345678u));
        ContainerWriterOptions options;
        options.pointerWidth = width;
        options.typeTag = 1;
        LoadedFile* file = Read(WriteContainer(binding, record, options));
        ASSERT_NE(file, nullptr) << width;
        // The root is taken as stored. GetFileInfo would treat it as a file info record, which
        // this small type is not.
        const auto* root = static_cast<const unsigned char*>(GetFileRoot(file).Object);
        EXPECT_EQ(LoadUnaligned<std::int32_t>(root), 7) << width;
        EXPECT_EQ(LoadUnaligned<void*>(root + 4), nullptr) << width;
        ReleaseFile(file);
    }
}

// Each damaged header must give null, exactly the listed messages and no leaked block. An older
// revision number, by contrast, only draws a warning and the file still loads.
TEST(WholeFile, HeaderFailuresAndTheRevisionWarning)
{
    SampleModelTree sample;
    const std::vector<std::uint8_t> good = WriteContainer(sample.RootType(), sample.Root(), sample.Options());
    // The messages are the complete log expected for the bytes, in order.
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> messages;
    };
    std::vector<Case> cases;
    // One byte less than the 32-byte magic block.
    cases.push_back({"short magic", {good.begin(), good.begin() + 31}, {"Unable to read magic value"}});
    std::vector<std::uint8_t> unknown = good;
    // Byte 5 is the second lowest byte of the second word, so the flip appears in the message as
    // the 9c of 0x141f9c6f.
    unknown[5] ^= 0xFF;
    cases.push_back({"unknown magic",
                     unknown,
                     {"Magic value (0x5e499be5, 0x141f9c6f, 0xa9eb131e, 0xc4edbe90) doesn't match any known file format",
                      "File is not a Gr2 file"}});
    std::vector<std::uint8_t> format = good;
    PatchWord(format, HeaderFormatAt, 3);
    cases.push_back({"header format", format, {"File has an unrecognized header format (3)"}});
    // Leaves 68 bytes after the magic block, 4 short of the 72-byte header.
    cases.push_back({"short header", {good.begin(), good.begin() + 100}, {"Unable to read file header"}});
    std::vector<std::uint8_t> tiny = good;
    // 40 - 32 leaves 8 bytes of header, while the section count is stored at header bytes 16 to
    // 19.
    PatchWord(tiny, 16, 40);
    cases.push_back({"header without a section count", tiny, {"Unable to read file header"}});
    std::vector<std::uint8_t> huge = good;
    PatchWord(huge, 16, 0xF0000000u);
    cases.push_back({"header larger than any file's", huge, {"Unable to read file header"}});
    std::vector<std::uint8_t> older = good;
    // HeaderSize is 456, which leaves 424 bytes after the magic. An array starting at 58 would
    // have 366 of them: eight entries of 44 bytes and 14 bytes over.
    PatchWord(older, SectionArrayOffsetAt, 58);
    cases.push_back({"older header with a partial entry", older, {"Unable to read file header"}});
    for (const Case& test : cases)
    {
        RecordingAllocationHooks allocations;
        CapturedRuntimeLog log;
        EXPECT_EQ(Read(test.bytes), nullptr) << test.name;
        EXPECT_EQ(log.Messages(), test.messages) << test.name;
        EXPECT_EQ(allocations.LiveBlocks(), 0) << test.name;
        // No request may exceed 2 MB. The case with a HeaderSize of 0xF0000000 would break this if
        // the stored size were allocated before being checked.
        for (const RecordingAllocationHooks::Request& request : allocations.Requests())
            EXPECT_LE(request.size, std::size_t{2} << 20) << test.name;
    }

    std::vector<std::uint8_t> revision = good;
    PatchWord(revision, VersionAt, 6);
    CapturedRuntimeLog log;
    LoadedFile* file = Read(revision);
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"File is file format revision 6 (current version is 7)"});
    ReleaseFile(file);
}

// Runs the recognised combinations of width, byte order and older magic through both the raw
// lookup and the block query, then through a partial read. The older magic appears with 32-bit
// files only.
TEST(Magic, IdentifiesEveryRowAndTheOlderMagicInBothOrders)
{
    struct Case
    {
        std::int32_t width;
        bool littleEndian;
        bool olderMagic;
    };
    const Case cases[] = {{32, true, false}, {32, false, false}, {64, true, false},
                          {64, false, false}, {32, true, true},  {32, false, true}};
    SampleModelTree sample;
    for (const Case& test : cases)
    {
        ContainerWriterOptions options = sample.Options();
        options.pointerWidth = test.width;
        options.littleEndian = test.littleEndian;
        options.olderMagic = test.olderMagic;
        const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
        std::int32_t width = 0;
        bool littleEndian = false;
        ASSERT_TRUE(IdentifyMagicValue(bytes.data(), &width, &littleEndian));
        EXPECT_EQ(width, test.width);
        EXPECT_EQ(littleEndian, test.littleEndian);

        MagicBlock block;
        std::memcpy(&block, bytes.data(), sizeof(block));
        std::uint32_t headerSize = 0;
        bool reversed = false;
        bool widthDiffers = false;
        ASSERT_TRUE(GetMagicBlockInfo(&block, &headerSize, &reversed, &widthDiffers));
        // The same in each row, 32 + 72 + 8 * 44 = 456, because the header and its entries do not
        // change with pointer width. For big-endian rows the value has to come back already
        // swapped.
        EXPECT_EQ(headerSize, 32u + 72u + 8u * 44u);
        EXPECT_EQ(reversed, !test.littleEndian);
        EXPECT_EQ(widthDiffers, test.width != 64);

        // A partial read keeps the canonical magic of the row.
        unsigned char canonical[MagicBlockSize];
        // The template is chosen by width and order alone, so an older-magic row is compared with
        // the same template as its newer counterpart.
        ASSERT_TRUE(CopyMagicTemplate(test.width, test.littleEndian, canonical));
        ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());
        LoadedFile* file = ReadPartialFileFromReader(reader);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::memcmp(file->SourceMagic->MagicValue, canonical, MagicValueSize), 0);
        EXPECT_EQ(file->IsByteReversed, !test.littleEndian);
        ReleaseFile(file);
        // The partial read does not take over the reader: whoever opened it closes it.
        reader->CloseReader(reader);
    }
    // The reversed and width expectations in these tests rest on this host format, a 64-bit
    // little-endian one.
    std::int32_t width = 0;
    bool littleEndian = false;
    GetHostFormat(&width, &littleEndian);
    EXPECT_EQ(width, 64);
    EXPECT_TRUE(littleEndian);
    unsigned char block[MagicBlockSize];
    // A width without a row is refused.
    EXPECT_FALSE(CopyMagicTemplate(16, true, block));
    CapturedRuntimeLog log;
    EXPECT_FALSE(GetMagicBlockInfo(reinterpret_cast<const MagicBlock*>(block), nullptr, nullptr, nullptr));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

// Does by hand what a whole-file read has to achieve: load, fix up, marshal. The file is
// big-endian so that the marshalling step has real work.
TEST(Sections, APartialFileLoadsSectionBySectionAndMarshalsOnRequest)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.littleEndian = false;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);
    RecordingAllocationHooks allocations;
    ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());
    LoadedFile* file = ReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    // Every section is loaded before the first fixup is applied, because a fixup names a target
    // section and needs that section's address.
    for (std::int32_t section = 0; section < file->SectionCount; ++section)
        ASSERT_TRUE(LoadSection(reader, file, section));
    CapturedRuntimeLog log;
    // Loading again counts as success but leaves a note in the log. The empty section below
    // succeeds too, with its pointer still null.
    EXPECT_TRUE(LoadSection(reader, file, 0));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Ignored request to read already populated file section 0"});
    EXPECT_TRUE(LoadSection(reader, file, 5));
    EXPECT_EQ(file->Sections[5], nullptr);
    for (std::int32_t section = 0; section < file->SectionCount; ++section)
    {
        // A null array is a valid answer for a section that has no entries, so failure is reported
        // through this flag and not through the pointer.
        bool loaded = false;
        PointerFixup* fixups = LoadFixupArray(reader, file, section, nullptr, &loaded);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(ApplySectionFixups(file, section, fixups));
        MarshallingEntry* entries = LoadMarshallingArray(reader, file, section, nullptr, &loaded);
        ASSERT_TRUE(loaded);
        // Section 2 has no marshalling entries and stays unmarked although it holds the 16-bit
        // indices, yet the tree compares equal below. MarshalSection accepts the null array and
        // reports success.
        EXPECT_EQ(entries != nullptr, section < 2);
        EXPECT_TRUE(MarshalSection(file, section, fixups, entries));
        EXPECT_EQ(file->SectionMarshalled[section], section < 2);
        // Both arrays belong to the caller, and were needed until MarshalSection had run.
        FreeFileArray(entries);
        FreeFileArray(fixups);
    }
    EXPECT_EQ(CompareTrees(FileInfoType, GetFileInfo(file), sample.Root()), "");
    reader->CloseReader(reader);
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

// Memory passed to LoadSection is used as the section itself and stays with the caller: releasing
// the section forgets the pointer and leaves the bytes as they were.
TEST(Sections, CallerMemoryStaysTheCallersAndReleasingHandlesNullAndBadIndices)
{
    SampleModelTree sample;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), sample.Options());
    ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());
    LoadedFile* file = ReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    // Refers into the file's own header, so it is valid only until ReleaseFile.
    const SectionEntry& entry = GetSectionArray(file->Header)[1];
    alignas(16) static unsigned char memory[4096];
    // LoadSection is not told how large the buffer is, so the test checks that the expanded
    // section fits before loading.
    ASSERT_LE(entry.ExpandedSize, sizeof(memory));
    ASSERT_TRUE(LoadSection(reader, file, 1, memory));
    EXPECT_EQ(file->Sections[1], memory);
    EXPECT_TRUE(file->SectionIsCallerMemory[1]);
    // A section covers a half-open range: its last byte belongs to it, the address one past the
    // end does not.
    EXPECT_EQ(FindSectionOfPointer(file, memory + entry.ExpandedSize - 1), 1);
    EXPECT_EQ(FindSectionOfPointer(file, memory + entry.ExpandedSize), -1);
    const std::vector<unsigned char> loaded(memory, memory + entry.ExpandedSize);
    ReleaseFileSection(file, 1);
    EXPECT_EQ(file->Sections[1], nullptr);
    EXPECT_FALSE(file->SectionIsCallerMemory[1]);
    EXPECT_EQ(std::vector<unsigned char>(memory, memory + entry.ExpandedSize), loaded);

    CapturedRuntimeLog log;
    // Valid indices are 0 to 7. The first value on either side is rejected, and the three calls
    // log the same message once each.
    ReleaseFileSection(file, 8);
    ReleaseFileSection(file, -1);
    EXPECT_FALSE(LoadSection(reader, file, 8));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, ParameterCheckFailedMessage));
    ReleaseFile(nullptr);
    reader->CloseReader(reader);
    ReleaseFile(file);
}

// A fixup whose target section has no memory must store null, not an address computed from a null
// base.
TEST(Sections, AFixupIntoAnEmptySectionStoresNull)
{
    SampleModelTree sample;
    std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), sample.Options());
    // A fixup record starts with the offset of the pointer inside its own section, followed by the
    // target section's index. The first record is redirected to section 5, which is empty.
    const std::uint32_t fixups = WordAt(bytes, SectionField(0, SectionFieldFixupOffset));
    const std::uint32_t source = WordAt(bytes, fixups);
    PatchWord(bytes, fixups + 4, 5);
    LoadedFile* file = Read(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(LoadUnaligned<void*>(static_cast<unsigned char*>(file->Sections[0]) + source), nullptr);
    ReleaseFile(file);
}

// An empty section has nothing to read: its stored range is not looked at, and the caller-memory form
// loads it, like an already loaded section, without a reader. Sections with bytes still need one.
TEST(Sections, AnEmptySectionLoadsWhateverItsStoredRangeSaysAndWithoutAReader)
{
    SampleModelTree sample;
    std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), sample.Options());
    // The test depends on section 5 being empty; with bytes in it, the patched range would matter.
    ASSERT_EQ(WordAt(bytes, SectionField(5, SectionFieldExpandedSize)), 0u);
    // A range of 64 bytes close to the 4 GB limit, far beyond the end of the file, so that any
    // attempt to read it would fail.
    PatchWord(bytes, SectionField(5, SectionFieldDataOffset), 0xFFFFFF00u);
    PatchWord(bytes, SectionField(5, SectionFieldDataSize), 64);
    LoadedFile* whole = Read(bytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Sections[5], nullptr);
    ReleaseFile(whole);

    ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());
    LoadedFile* file = ReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    alignas(16) static unsigned char memory[4096];
    ASSERT_LE(GetSectionArray(file->Header)[1].ExpandedSize, sizeof(memory));
    ASSERT_TRUE(LoadSection(reader, file, 1, memory));
    CapturedRuntimeLog log;
    // Neither call has bytes to fetch: section 5 is empty and section 1 is already loaded. That is
    // why a null reader is accepted.
    EXPECT_TRUE(LoadSection(nullptr, file, 5, memory));
    EXPECT_TRUE(LoadSection(nullptr, file, 1, memory));
    EXPECT_TRUE(log.Contains("Ignored request to read already populated file section 1"));
    // Section 0 has bytes and so needs the reader. In the next call section 5 is still empty, but
    // the form without caller memory insists on a reader regardless.
    EXPECT_FALSE(LoadSection(nullptr, file, 0, memory));
    EXPECT_FALSE(LoadSection(nullptr, file, 5));
    EXPECT_EQ(file->Sections[0], nullptr);
    // One note for the ignored request and one message for each of the two refusals; loading the
    // empty section adds none.
    EXPECT_EQ(log.Messages().size(), 3u);
    reader->CloseReader(reader);
    ReleaseFile(file);
}

// Checks both ends of the standard range, 0 and 7, and the first index outside each, which must
// give the fallback text and not read past the label table.
TEST(Sections, StandardSectionLabels)
{
    EXPECT_STREQ(StandardSectionLabel(0), "0 - StandardMainSection");
    EXPECT_STREQ(StandardSectionLabel(3), "3 - StandardDeformableVertexSection");
    EXPECT_STREQ(StandardSectionLabel(7), "7 - StandardUnloadedSection");
    EXPECT_STREQ(StandardSectionLabel(8), "(non-standard section)");
    EXPECT_STREQ(StandardSectionLabel(-1), "(non-standard section)");
}
