/*
 * Drives the loading of model files from memory blocks into a Gr2FileRecord, with a fake reader
 * published in place of the real one. A test builds the bytes of a file, copies them into a file
 * block and hands that to the loader. The record's kind, taken from the extension of its name,
 * decides whether the bytes are parsed, unpacked first, or converted as a raw image. The tests
 * then look at what the record holds and at the reader's counts of parsed and freed files. Those
 * built on the fixture also compare heap use before and after, so a block left behind or freed at
 * the wrong time shows up.
 */
#include "data/files/FileBlock.h"
#include "data/files/PackedBlock.h"
#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "models/modelfile/Gr2FileRecord.h"
#include "models/modelfile/Gr2FileBusyScope.h"
#include "models/modelfile/Gr2FileLoader.h"
#include "tests/models/modelfile/FakeModelFileReader.h"
#include "tools/codec/PackedBlockWriter.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The bytes in use once the heaps have handed back what they keep for later: the blocks the thread's
// cache holds and the pool chunks left without a block. The first block of a size (a load's, or a log
// line's) otherwise leaves its chunk behind, and a count would depend on which tests ran before.
std::size_t UsedBytes()
{
    Memory::FlushHeaps();
    HeapStatistics statistics{};
    Memory::GetHeapStatistics(0, &statistics);
    return statistics.used;
}

// A buffer as whole-file reads hand it over.
void* FileBlockWith(const std::vector<std::uint8_t>& bytes)
{
    void* block = AllocateFileBlock(static_cast<std::uint32_t>(bytes.size()));
    // An empty vector may give a null data pointer, which memcpy must not be passed even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// The name has no NUL after it and ends where the bytes end: "x" gives the nine bytes FAKEGR2:x.
std::vector<std::uint8_t> StandardFile(const std::string& name)
{
    const std::string text = FakeModelFileReader::FileMagic + name;
    return {text.begin(), text.end()};
}

// Two textures of which the second is named twice in the array, a null entry, and the file name.
std::vector<std::uint8_t> RawImage()
{
    RawImageWriter writer;
    writer.SetFromFileName(writer.AddString("stage.max"));
    const std::uint32_t wood = writer.AddTexture(writer.AddString("wood.tga"), 256);
    const std::uint32_t metal = writer.AddTexture(writer.AddString("metal.tga"), 128);
    writer.SetTextures({wood, metal, 0, metal});
    return writer.Bytes();
}

// A failing ASSERT leaves only this helper, not the test that called it, so callers should not
// rely on the tree after the call.
void ExpectRawTree(const Gr2FileInfo* info)
{
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->fromFileName, "stage.max");
    ASSERT_EQ(info->textureCount, 4);
    EXPECT_STREQ(info->textures[0]->name, "wood.tga");
    EXPECT_EQ(info->textures[0]->width, 256);
    EXPECT_STREQ(info->textures[1]->name, "metal.tga");
    EXPECT_EQ(info->textures[1]->width, 128);
    EXPECT_EQ(info->textures[2], nullptr);
    // Entries 1 and 3 hold the same offset, so they must become the same native pointer and not
    // two equal copies.
    EXPECT_EQ(info->textures[3], info->textures[1]);
}

// Installs the fake reader and checks that every block the loads took over is gone once the records
// are: the heap holds no more than before.
class Gr2FileLoaderTest : public ::testing::Test
{
protected:
    // The reader is declared before the count and so is built before it. It is also still alive in
    // the destructor's body, so both counts include it and the difference comes from the test
    // alone.
    Gr2FileLoaderTest() : m_usedBefore(UsedBytes()) {}
    ~Gr2FileLoaderTest() override { EXPECT_EQ(UsedBytes(), m_usedBefore); }

    // Hands the block over to the loader, so callers must not free it, whether the load succeeds
    // or fails.
    bool Load(Gr2FileRecord& record, const std::vector<std::uint8_t>& bytes)
    {
        return Gr2FileLoader::InternalLoadFileFromMemory(FileBlockWith(bytes), static_cast<std::int32_t>(bytes.size()),
                                                         &record, true);
    }

    FakeModelFileReader m_reader;
    std::size_t m_usedBefore;
};
} // namespace

TEST(Gr2FileRecord, KindComesFromTheExtensionWithCaseMattering)
{
    // Names without a known extension fall back to Standard. "Stage.GRR" does so because of its
    // case, and "Data.grr\Stage" because the dot belongs to the folder and not to the file name.
    const struct
    {
        const char* name;
        std::int32_t kind;
    } cases[] = {
        {"Data\\Stage.gr2", Gr2FileKind::Standard},     {"Data\\Stage.grr", Gr2FileKind::Raw},
        {"Data\\Stage.gr2z", Gr2FileKind::Compressed},  {"Data\\Stage.grrz", Gr2FileKind::CompressedRaw},
        {"Data\\Stage.GRR", Gr2FileKind::Standard},     {"Data\\Stage", Gr2FileKind::Standard},
        {"Data.grr\\Stage", Gr2FileKind::Standard},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Gr2FileRecord record(c.name);
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_TRUE(record.IsKind(c.kind));
        EXPECT_EQ(record.fileInfo, nullptr);
        EXPECT_FALSE(record.ownsFileInfo);
        EXPECT_FALSE(record.busy);
    }
}

TEST_F(Gr2FileLoaderTest, StandardFileIsParsedAndTheParsedFileKeptUntilTheRecordGoes)
{
    {
        Gr2FileRecord record("Data\\Stage.gr2");
        ASSERT_TRUE(Load(record, StandardFile("stage.max")));
        ASSERT_NE(record.gr2File, nullptr);
        // The info is a member of the parsed file, so the record must not own it separately: it
        // goes when the parsed file is released.
        EXPECT_EQ(record.fileInfo, &record.gr2File->info);
        EXPECT_STREQ(record.fileInfo->fromFileName, "stage.max");
        EXPECT_FALSE(record.ownsFileInfo);
    }
    // The record has left its scope here, so its destructor has already given the parsed file
    // back.
    EXPECT_EQ(m_reader.parsedFiles, 1);
    EXPECT_EQ(m_reader.freedFiles, 1);
}

// The buffer that the loader frees goes as soon as the parse is done with it: it is gone by the time the
// parsed file's info is taken, handed-over input and unpacked image alike.
TEST_F(Gr2FileLoaderTest, TheLoadersBufferIsFreedBeforeTheParsedFileIsAdopted)
{
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool takesOwnership;
    } cases[] = {
        {"Data\\Stage.gr2", StandardFile("stage.max"), true},
        {"Data\\Stage.gr2z", WritePackedBlock(StandardFile("stage.max")), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        void* buffer = FileBlockWith(c.bytes);
        Gr2FileRecord record(c.name);
        std::size_t usedAtFileInfo = 0;
        // Measures the heap in the middle of the load, at the moment the loader asks for the
        // parsed file's info.
        m_reader.onGetFileInfo = [&] { usedAtFileInfo = UsedBytes(); };
        ASSERT_TRUE(Gr2FileLoader::InternalLoadFileFromMemory(buffer, static_cast<std::int32_t>(c.bytes.size()),
                                                              &record, c.takesOwnership));
        // The callback refers to a local of this pass of the loop, so it must not outlive it.
        m_reader.onGetFileInfo = nullptr;
        // Equal counts mean that nothing was freed between the callback and the end of the load. A
        // loader that kept its buffer until the end would show more bytes at the callback. In the
        // packed case the caller's own block is part of both counts and cancels out.
        EXPECT_EQ(usedAtFileInfo, UsedBytes());
        if (!c.takesOwnership)
            FreeFileBlock(buffer);
    }
}

// A parsed file without usable file info is given back to the reader: the record stays unloaded
// instead of holding a parsed file that the next load would replace.
TEST_F(Gr2FileLoaderTest, ParsedFileWithoutFileInfoFailsAndIsReleased)
{
    m_reader.withoutFileInfo = true;
    CapturedLog log;
    Gr2FileRecord record("Data\\Stage.gr2");
    EXPECT_FALSE(Load(record, StandardFile("stage.max")));
    EXPECT_EQ(record.gr2File, nullptr);
    EXPECT_EQ(record.fileInfo, nullptr);
    // The record is still alive here and never took the parsed file, so the release counted must
    // have come from the loader and not from the record's destructor.
    EXPECT_EQ(m_reader.freedFiles, m_reader.parsedFiles);
    EXPECT_TRUE(log.Contains("Gr2ResourceManager: <Data\\Stage.gr2> has no usable file info; the file is rejected.\n"));
}

TEST_F(Gr2FileLoaderTest, CompressedFileIsUnpackedAndParsedWhateverTheOwnership)
{
    const std::vector<std::uint8_t> packed = WritePackedBlock(StandardFile("packed.max"));
    for (const bool takesOwnership : {true, false})
    {
        Gr2FileRecord record("Data\\Stage.gr2z");
        void* buffer = FileBlockWith(packed);
        ASSERT_TRUE(Gr2FileLoader::InternalLoadFileFromMemory(buffer, static_cast<std::int32_t>(packed.size()), &record,
                                                              takesOwnership))
            << takesOwnership;
        EXPECT_STREQ(record.fileInfo->fromFileName, "packed.max");
        EXPECT_NE(record.gr2File, nullptr);
        // Only without ownership does the block still exist after the load; touching it in the
        // other case would be a use after free.
        if (!takesOwnership)
        {
            // Unpacking has to write to a buffer of its own and leave the caller's bytes as they
            // were.
            EXPECT_EQ(std::memcmp(buffer, packed.data(), packed.size()), 0);
            FreeFileBlock(buffer);
        }
    }
}

TEST_F(Gr2FileLoaderTest, RawImagesBecomeANativeTreeThatTheRecordOwns)
{
    const std::vector<std::uint8_t> image = RawImage();
    for (const char* name : {"Data\\Stage.grr", "Data\\Stage.grrz"})
    {
        Gr2FileRecord record(name);
        // Both names carry the same image, so the packed one must give the same tree after one
        // extra unpacking step.
        ASSERT_TRUE(Load(record, record.IsKind(Gr2FileKind::CompressedRaw) ? WritePackedBlock(image) : image)) << name;
        EXPECT_TRUE(record.ownsFileInfo);
        EXPECT_EQ(record.gr2File, nullptr);
        ExpectRawTree(record.fileInfo);
    }
    EXPECT_EQ(m_reader.parsedFiles, 0);
}

// The supplier of a raw image never frees it, handed over or not: the loader does (the fixture checks
// that every byte taken is given back).
TEST_F(Gr2FileLoaderTest, RawImageWithoutOwnershipBecomesTheRecordsAllTheSame)
{
    const std::vector<std::uint8_t> image = RawImage();
    Gr2FileRecord record("Data\\Stage.grr");
    // Nothing frees the block afterwards although ownership is refused, unlike with a packed file,
    // where the caller keeps it.
    ASSERT_TRUE(Gr2FileLoader::InternalLoadFileFromMemory(FileBlockWith(image), static_cast<std::int32_t>(image.size()),
                                                          &record, false));
    ExpectRawTree(record.fileInfo);
}

TEST_F(Gr2FileLoaderTest, NullOffsetsStayNull)
{
    RawImageWriter writer;
    // A single entry with offset 0, and a file name that is never set. The null entry still
    // counts, so the array keeps its length of one.
    writer.SetTextures({0});
    Gr2FileRecord record("Data\\Empty.grr");
    ASSERT_TRUE(Load(record, writer.Bytes()));
    EXPECT_EQ(record.fileInfo->fromFileName, nullptr);
    ASSERT_EQ(record.fileInfo->textureCount, 1);
    EXPECT_EQ(record.fileInfo->textures[0], nullptr);
}

TEST_F(Gr2FileLoaderTest, FailuresLeaveTheRecordUnloadedAndFreeWhatWasHandedOver)
{
    RawImageWriter outside;
    // Offset 0x10000 is 65536, far past the end of an image this small.
    outside.SetTextures({0x10000});
    RawImageWriter unterminated;
    unterminated.SetFromFileName(unterminated.AddString("name"));
    std::vector<std::uint8_t> cut = unterminated.Bytes();
    // The name was appended last, so dropping the final byte takes away its NUL and the text runs
    // up to the end of the image.
    cut.pop_back();
    std::vector<std::uint8_t> damaged = WritePackedBlock(StandardFile("damaged"));
    // Flips a byte behind the header, so the header itself stays intact and the damage lies in the
    // packed data.
    damaged[PACKED_BLOCK_HEADER_SIZE + 4] ^= 0xFF;

    // The cases fail at different stages: wrong magic, no bytes at all, input that is not packed,
    // damaged packed data, offsets or text that leave the image, and three bytes where the root
    // alone needs twelve.
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"Data\\Stage.gr2", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'i', 'l', 'e'}},
        {"Data\\Stage.gr2", {}},
        {"Data\\Stage.gr2z", StandardFile("not packed")},
        {"Data\\Stage.grrz", RawImage()},
        {"Data\\Stage.gr2z", damaged},
        {"Data\\Stage.grr", outside.Bytes()},
        {"Data\\Stage.grr", cut},
        {"Data\\Stage.grr", {1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        Gr2FileRecord record(c.name);
        EXPECT_FALSE(Load(record, c.bytes)) << c.name;
        EXPECT_EQ(record.fileInfo, nullptr) << c.name;
        EXPECT_EQ(record.gr2File, nullptr) << c.name;
        EXPECT_FALSE(record.ownsFileInfo) << c.name;
    }
}

TEST(Gr2FileLoader, RejectedRawImageIsReported)
{
    // Never used by name: constructing it publishes it as the reader, and destroying it puts the
    // previous one back.
    const FakeModelFileReader reader;
    RawImageWriter outside;
    outside.SetTextures({0x10000});
    const std::vector<std::uint8_t>& bytes = outside.Bytes();
    Gr2FileRecord record("Data\\Stage.grr");
    const CapturedLog log;
    EXPECT_FALSE(Gr2FileLoader::InternalLoadFileFromMemory(FileBlockWith(bytes), static_cast<std::int32_t>(bytes.size()),
                                                           &record, true));
    // The 16 bytes are the 12 of the file info plus one 4-byte entry in the texture array.
    EXPECT_TRUE(log.Contains("Gr2ResourceManager::InternalLoadFileFromMemory: the raw image <Data\\Stage.grr> (16 bytes) "
                             "cannot be converted to this program's layout; the file is rejected.\n"));
}

TEST(Gr2FileLoader, ANegativeSizeIsRefusedAndReportedForEveryKind)
{
    const FakeModelFileReader reader;
    for (const char* name : {"Data\\Stage.gr2", "Data\\Stage.grr", "Data\\Stage.grrz"})
    {
        Gr2FileRecord record(name);
        const CapturedLog log;
        // The block itself is properly allocated and filled; only the size is wrong. Taken as
        // unsigned, -1 would be 4294967295 bytes, so it has to be refused before it is used as a
        // length.
        EXPECT_FALSE(Gr2FileLoader::InternalLoadFileFromMemory(FileBlockWith(StandardFile("stage.max")), -1, &record, true));
        EXPECT_EQ(record.fileInfo, nullptr) << name;
        EXPECT_TRUE(log.Contains(std::string("Gr2ResourceManager::InternalLoadFileFromMemory: <") + name +
                                 "> comes with a negative size (-1); the file is rejected.\n"))
            << name;
    }
}

TEST_F(Gr2FileLoaderTest, AFailedLoadIsTriedAgainByTheNextRequest)
{
    Gr2FileRecord record("Data\\Stage.gr2");
    // The same record is used for both loads, so the failure must leave nothing in it that makes
    // the second one stop early or fail.
    EXPECT_FALSE(Load(record, {'b', 'a', 'd'}));
    EXPECT_TRUE(Load(record, StandardFile("stage.max")));
    EXPECT_STREQ(record.fileInfo->fromFileName, "stage.max");
}

TEST(Gr2ReaderService, MemoryReadRefusesNegativeSizesAndMissingData)
{
    FakeModelFileReader reader;
    const std::vector<std::uint8_t> bytes = StandardFile("x");
    // Each of the two calls has just one bad argument, so each check is tested on its own.
    EXPECT_EQ(reader.ReadEntireFileFromBuffer(-1, bytes.data()), nullptr);
    EXPECT_EQ(reader.ReadEntireFileFromBuffer(4, nullptr), nullptr);
    EXPECT_EQ(reader.parsedFiles, 0);
    Gr2ParsedFile* file = reader.ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fromFileName, "x");
    // No record has taken this file, so the test has to release it.
    reader.ReleaseFile(file);
}
