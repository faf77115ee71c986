/*
 * Checks which bytes of a container its checksum covers and how the check fails. Sample files are
 * written in several formats, damaged at chosen offsets and passed to the check in memory, through
 * a reader or by name. The failure test shares one log over all its calls, so the expected
 * messages follow the order of the calls.
 */
#include "modelfile/container/FileChecksum.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "tests/modelfile/container/ContainerFileBytes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
bool CrcMatches(const std::vector<std::uint8_t>& bytes)
{
    return CheckFileCrcInMemory(static_cast<std::int32_t>(bytes.size()), bytes.data());
}

// The compression value is given to the first two sections only.
std::vector<std::uint8_t> ChecksumSampleFile(std::int32_t width, bool littleEndian, std::int32_t compression)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.pointerWidth = width;
    options.littleEndian = littleEndian;
    options.sectionCompression = {compression, compression};
    return WriteContainer(sample.RootType(), sample.Root(), options);
}
} // namespace

TEST(FileChecksum, CoversTheSectionArrayAndTheBodyButNotTheHeader)
{
    // The four files mix both widths, both byte orders and three compression values, since the
    // check has to work on the stored bytes in each form.
    for (const auto& bytes : {ChecksumSampleFile(64, true, 0), ChecksumSampleFile(64, false, 2), ChecksumSampleFile(32, false, 1),
                              ChecksumSampleFile(32, true, 0)})
    {
        EXPECT_TRUE(CrcMatches(bytes));
        // HeaderSize is below 64 KB, so its low byte comes first exactly in little-endian files.
        const std::size_t headerSize = bytes[16] != 0 ? WordAt(bytes, 16) : __builtin_bswap32(WordAt(bytes, 16));
        // The edges of the covered range: the first and last byte of the section array (104 and
        // 455), the first byte of the body (456) and the last byte of the file. One flipped bit in
        // any of them must be noticed.
        for (const std::size_t changed : {SectionArrayStart, SectionArrayStart + 8 * 44 - 1, headerSize, bytes.size() - 1})
        {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[changed] ^= 0x10;
            EXPECT_FALSE(CrcMatches(damaged)) << changed;
        }
        std::vector<std::uint8_t> tagged = bytes;
        // The third extra tag, at 32 + 40 + 8 = 80, lies inside the header, so changing it must
        // not affect the result.
        PatchWord(tagged, ExtraTagsAt + 8, 0x12345678);
        EXPECT_TRUE(CrcMatches(tagged));
    }
}

TEST(FileChecksum, TheBodyIsReadUntilTheReaderDeliversNothing)
{
    // The size a reader tells is not what bounds the body: a reader that says it is empty still delivers
    // the whole file.
    const std::vector<std::uint8_t> bytes = ChecksumSampleFile(64, true, 0);
    ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data());
    ASSERT_NE(reader, nullptr);
    // Replaces the size query on this one reader; its read function is left alone.
    reader->QuerySize = [](ByteReader*, std::int32_t* size) {
        *size = 0;
        return true;
    };
    EXPECT_TRUE(CheckFileCrc(reader));
    reader->CloseReader(reader);
}

TEST(FileChecksum, ByNameThroughTheHookAndFailures)
{
    // Static so that the hook's lambda, which cannot capture, can reach it.
    static std::vector<std::uint8_t> s_bytes;
    s_bytes = ChecksumSampleFile(64, true, 0);
    const OpenReaderFunction previous = GetOpenReaderHook();
    SetOpenReaderHook([](const char* name) -> ByteReader* {
        return std::string(name) == "chair.gr2" ? OpenMemoryReader(static_cast<std::int32_t>(s_bytes.size()), s_bytes.data())
                                                : nullptr;
    });
    CapturedRuntimeLog log;
    EXPECT_TRUE(CheckFileCrcByName("chair.gr2"));
    EXPECT_FALSE(CheckFileCrcByName("table.gr2"));
    SetOpenReaderHook(previous);
    // A size of zero and a null pointer each fail the parameter check before anything is read.
    EXPECT_FALSE(CheckFileCrcInMemory(0, s_bytes.data()));
    EXPECT_FALSE(CheckFileCrcInMemory(4, nullptr));
    {
        RecordingAllocationHooks allocations;
        // Refuses every allocation, so not even the memory reader can be opened, which is logged.
        // The scope removes the hooks before the next step.
        allocations.RefuseFrom(0);
        EXPECT_FALSE(CheckFileCrcInMemory(static_cast<std::int32_t>(s_bytes.size()), s_bytes.data()));
    }
    {
        // The bytes in memory are read like a file's, in 64 KB blocks: without the block there is no check.
        RecordingAllocationHooks allocations;
        // A first successful run shows at which position the 64 KB block is requested.
        EXPECT_TRUE(CheckFileCrcInMemory(static_cast<std::int32_t>(s_bytes.size()), s_bytes.data()));
        const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
        const auto block = std::find_if(requests.begin(), requests.end(),
                                        [](const RecordingAllocationHooks::Request& request) { return request.size == 65536; });
        ASSERT_NE(block, requests.end());
        // The second run repeats the same requests, and indices keep counting. If the first run
        // made 3 requests with the block at index 1, refusal starts at 3 + 1 = 4, the block of the
        // second run.
        allocations.RefuseFrom(requests.size() + static_cast<std::size_t>(block - requests.begin()));
        EXPECT_FALSE(CheckFileCrcInMemory(static_cast<std::int32_t>(s_bytes.size()), s_bytes.data()));
    }
    // 20 bytes cannot hold the 32-byte magic block.
    EXPECT_FALSE(CheckFileCrcInMemory(20, s_bytes.data()));
    // The refused 64 KB block has no entry here: that check fails without a message.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Unable to open \"table.gr2\" for reading", ParameterCheckFailedMessage,
                                                         ParameterCheckFailedMessage, "Unable to memory buffer reading",
                                                         "Unable to read magic value"}));
}
