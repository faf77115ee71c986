/*
 * Tests the byte readers through the three function pointers each one carries: closing, reading at
 * a position and asking for the size. The cases call through those pointers with a reader as first
 * argument, then compare returned counts, bytes and captured log messages. A capture collects from
 * its construction on, so the expected message list grows within a test. The last two tests cover
 * the hook that opens readers and the callbacks of another platform.
 */
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/CatenatingReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/readers/OtherPlatformReaderCallbacks.h"
#include "modelfile/readers/SystemFileReader.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
const std::string ParameterCheck = "Parameter check failed. (Verbose logging disabled)";

// The bytes count up from first, so a value tells which position it was read from: Counting(3, 11)
// gives 11, 12, 13.
std::vector<unsigned char> Counting(std::size_t count, unsigned char first = 0)
{
    std::vector<unsigned char> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// A reader whose size query or reads fail, to see the catenating reader's messages.
struct FailingReader
{
    // Must stay the first member: Size receives the address of head and casts it back to the whole
    // object, which works only while both start at the same address.
    ByteReader head;
    bool sizeFails;

    static void Close(ByteReader*) {}
    // Answers one byte fewer than asked and writes nothing, so a request for 4 bytes comes back as
    // 3.
    static std::int32_t Read(ByteReader*, std::int32_t, std::int32_t count, void*) { return count - 1; }
    static bool Size(ByteReader* reader, std::int32_t* size)
    {
        *size = 4;
        return !reinterpret_cast<FailingReader*>(reader)->sizeFails;
    }

    explicit FailingReader(bool failSize) : head{}, sizeFails(failSize) { SetupReader(&Close, &Read, &Size, &head); }
};

// A file below the test's temporary directory, removed at the end.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::string& name) : m_path(std::filesystem::path(testing::TempDir()) / name) {}
    ~TemporaryFile() { std::filesystem::remove(m_path); }
    // A copy would remove the file at its own end, while the first object still counts on it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The text belongs to m_path, so the pointer is good only while this object lives.
    const char* Path() const { return m_path.c_str(); }

private:
    std::filesystem::path m_path;
};
} // namespace

TEST(Readers, SetupNeedsAllThreeOperations)
{
    CapturedRuntimeLog log;
    ByteReader reader{};
    EXPECT_FALSE(SetupReader(&FailingReader::Close, &FailingReader::Read, nullptr, &reader));
    // A refused setup must not fill in the reader halfway: the pointer is still null although a
    // valid close function was passed.
    EXPECT_EQ(reader.CloseReader, nullptr);
    EXPECT_TRUE(SetupReader(&FailingReader::Close, &FailingReader::Read, &FailingReader::Size, &reader));
    EXPECT_EQ(reader.QuerySize, &FailingReader::Size);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheck});
}

TEST(Readers, MemoryReaderDeliversWhatExistsAndRefusesPositionsPastTheEnd)
{
    const std::vector<unsigned char> bytes = Counting(100);
    ByteReader* reader = OpenMemoryReader(100, bytes.data());
    ASSERT_NE(reader, nullptr);
    std::array<unsigned char, 50> out{};
    CapturedRuntimeLog log;
    // From position 80 only 100 - 80 = 20 bytes are left, so the request for 50 is cut to 20 and
    // delivers the values 80 to 99.
    EXPECT_EQ(reader->ReadBytes(reader, 80, 50, out.data()), 20);
    EXPECT_EQ(out[0], 80);
    EXPECT_EQ(out[19], 99);
    // Position 100 is the end itself and gives an empty read without a message. Position 101 lies
    // past the end: it also gives 0 bytes, but is logged.
    EXPECT_EQ(reader->ReadBytes(reader, 100, 50, out.data()), 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(reader->ReadBytes(reader, 101, 50, out.data()), 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheck});
    std::int32_t size = 0;
    EXPECT_TRUE(reader->QuerySize(reader, &size));
    EXPECT_EQ(size, 100);
    reader->CloseReader(reader);

    // Null memory is accepted for a size of 0, since there is nothing to read; with a size of 4 it
    // is refused, as is a negative size.
    ByteReader* empty = OpenMemoryReader(0, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->ReadBytes(empty, 0, 4, out.data()), 0);
    empty->CloseReader(empty);
    EXPECT_EQ(OpenMemoryReader(4, nullptr), nullptr);
    EXPECT_EQ(OpenMemoryReader(-1, bytes.data()), nullptr);
}

TEST(Readers, CatenatingReaderAlignsItsPartsAndFillsTheGapsWithZeros)
{
    const std::vector<unsigned char> first = Counting(5, 1);
    const std::vector<unsigned char> second = Counting(3, 11);
    ByteReader* parts[] = {OpenMemoryReader(5, first.data()), OpenMemoryReader(3, second.data())};
    // With an alignment of 4 the 5 bytes of the first part take up 8 and the 3 bytes of the second
    // take up 4. The second part therefore starts at 8 and the whole is 12 long.
    ByteReader* whole = OpenCatenatingReader(2, parts, 4);
    ASSERT_NE(whole, nullptr);
    std::int32_t size = 0;
    EXPECT_TRUE(whole->QuerySize(whole, &size));
    EXPECT_EQ(size, 12);
    std::array<unsigned char, 16> out{};
    // A fill other than zero shows that the zeros expected at 5 to 7 and at 11 were written by the
    // reader and were not there before.
    out.fill(0xEE);
    EXPECT_EQ(whole->ReadBytes(whole, 0, 16, out.data()), 12);
    const std::array<unsigned char, 12> expected = {1, 2, 3, 4, 5, 0, 0, 0, 11, 12, 13, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
    // A read from inside a gap into the second part.
    EXPECT_EQ(whole->ReadBytes(whole, 6, 4, out.data()), 4);
    // Positions 6 and 7 are gap and positions 8 and 9 hold 11 and 12, so out[2] is the first byte
    // of the second part.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 11);
    EXPECT_EQ(whole->ReadBytes(whole, 12, 4, out.data()), 0);
    whole->CloseReader(whole);

    // An alignment of 0 leaves no gaps: the second part starts at 5 and the size is 5 + 3 = 8.
    // Reading 4 bytes from position 3 then crosses straight from one part into the other.
    ByteReader* packed = OpenCatenatingReader(2, parts, 0);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->ReadBytes(packed, 3, 4, out.data()), 4);
    EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + 4), (std::vector<unsigned char>{4, 5, 11, 12}));
    EXPECT_TRUE(packed->QuerySize(packed, &size));
    EXPECT_EQ(size, 8);
    packed->CloseReader(packed);
    // Closing the whole left the parts open.
    EXPECT_EQ(parts[1]->ReadBytes(parts[1], 0, 3, out.data()), 3);
    for (ByteReader* part : parts)
        part->CloseReader(part);
}

TEST(Readers, CatenatingReaderChecksItsTagAndReportsFailingParts)
{
    const std::vector<unsigned char> bytes = Counting(8);
    ByteReader* memory = OpenMemoryReader(8, bytes.data());
    std::int32_t size = 0;
    std::array<unsigned char, 8> out{};
    {
        CapturedRuntimeLog log;
        // Another kind of reader handed to the catenating operations.
        ByteReader* whole = OpenCatenatingReader(1, &memory, 4);
        ASSERT_NE(whole, nullptr);
        // The function comes from whole but the object is a memory reader, so the operation has to
        // notice that its argument is not of its own kind.
        EXPECT_FALSE(whole->QuerySize(memory, &size));
        EXPECT_EQ(whole->ReadBytes(memory, 0, 4, out.data()), 0);
        // A negative position and a null buffer answer -1, unlike the reader of another kind,
        // which answers 0.
        EXPECT_EQ(whole->ReadBytes(whole, -1, 4, out.data()), -1);
        EXPECT_EQ(whole->ReadBytes(whole, 0, 4, nullptr), -1);
        EXPECT_EQ(OpenCatenatingReader(0, &memory, 4), nullptr);
        EXPECT_EQ(OpenCatenatingReader(1, &memory, -1), nullptr);
        // Six refusals give six messages: the foreign reader twice, the negative position, the
        // null buffer, the part count of 0 and the negative alignment.
        EXPECT_EQ(log.Messages(), std::vector<std::string>(6, ParameterCheck));
        whole->CloseReader(whole);
    }
    memory->CloseReader(memory);

    CapturedRuntimeLog log;
    FailingReader noSize(true);
    ByteReader* noSizeHead = &noSize.head;
    // The parts are asked for their sizes during the open, so a failing query already stops it and
    // there is no reader to close.
    EXPECT_EQ(OpenCatenatingReader(1, &noSizeHead, 4), nullptr);
    FailingReader shortReads(false);
    ByteReader* shortHead = &shortReads.head;
    ByteReader* whole = OpenCatenatingReader(1, &shortHead, 4);
    ASSERT_NE(whole, nullptr);
    // The part states a size of 4 but its read answers 3. The catenating reader then reports 0
    // bytes, not the partial count.
    EXPECT_EQ(whole->ReadBytes(whole, 0, 4, out.data()), 0);
    whole->CloseReader(whole);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Unable to obtain reader size in CatenatingReader",
                                                        "Unable to read expected number of bytes from a sub-Reader"}));
}

TEST(Readers, SystemFileReaderReadsAtPositionsAndRefusesHugeFilesAndNoName)
{
    TemporaryFile file("velmora_reader_test.bin");
    // The unnamed stream ends with this statement, which flushes and closes the file before the
    // reader opens it.
    std::ofstream(file.Path(), std::ios::binary) << "0123456789";
    ByteReader* reader = OpenSystemFileReader(file.Path());
    ASSERT_NE(reader, nullptr);
    std::array<char, 8> out{};
    CapturedRuntimeLog log;
    EXPECT_EQ(reader->ReadBytes(reader, 6, 8, out.data()), 4);
    EXPECT_EQ(std::string(out.data(), 4), "6789");
    // Going back from position 6 to 2 shows that each read starts at the position it is given, not
    // where the last one stopped.
    EXPECT_EQ(reader->ReadBytes(reader, 2, 3, out.data()), 3);
    EXPECT_EQ(std::string(out.data(), 3), "234");
    EXPECT_EQ(reader->ReadBytes(reader, 10, 3, out.data()), 0);
    std::int32_t size = 0;
    EXPECT_TRUE(reader->QuerySize(reader, &size));
    EXPECT_EQ(size, 10);
    EXPECT_TRUE(log.Entries().empty());
    reader->CloseReader(reader);

    // A sparse file of 2^31 bytes takes no disk space.
    std::filesystem::resize_file(file.Path(), std::uintmax_t{1} << 31);
    reader = OpenSystemFileReader(file.Path());
    ASSERT_NE(reader, nullptr);
    // 2^31 is one more than the largest std::int32_t, 2147483647, so the size cannot be expressed.
    // The open still succeeds; only the query fails and logs.
    EXPECT_FALSE(reader->QuerySize(reader, &size));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheck});
    reader->CloseReader(reader);

    EXPECT_EQ(OpenSystemFileReader((std::string(file.Path()) + ".missing").c_str()), nullptr);
    EXPECT_EQ(OpenSystemFileReader(nullptr), nullptr);
    // One message is left from the size query above, so the two failed opens together add just
    // one.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheck));
}

TEST(Readers, OpenReaderHookStartsAsTheFileReaderAndCanBeReplaced)
{
    EXPECT_EQ(GetOpenReaderHook(), &OpenSystemFileReader);
    // A lambda without captures converts to a plain function pointer, which is what the hook
    // stores.
    const OpenReaderFunction engineHook = [](const char*) -> ByteReader* { return nullptr; };
    SetOpenReaderHook(engineHook);
    EXPECT_EQ(GetOpenReaderHook(), engineHook);
    // Null puts the file reader back, which also leaves the global hook as later tests expect to
    // find it.
    SetOpenReaderHook(nullptr);
    EXPECT_EQ(GetOpenReaderHook(), &OpenSystemFileReader);
}

TEST(Readers, OperationsOfAnotherSystemAnswerNull)
{
    CapturedRuntimeLog log;
    EXPECT_EQ(GetMacOpenReaderCallback(), nullptr);
    EXPECT_EQ(GetMacCloseReaderCallback(), nullptr);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>(2, "As this platform is not OSX, Gr2 cannot return this callback."));
    EXPECT_EQ(log.Entries().at(0).type, RuntimeLogType::Error);
}
