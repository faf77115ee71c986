#include "data/files/FileBlock.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/ScalarTypes.h"
#include "models/modelfile/ModelFileReaderService.h"
#include "models/modelfile/Gr2FileRecord.h"
#include "models/modelfile/Gr2FileLoader.h"
#include "tests/modelfile/container/TreeComparison.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/CapturedLog.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/codec/PackedBlockWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t index = 0; index < 4; ++index)
        bytes[offset + index] = static_cast<std::uint8_t>(value >> (8 * index));
}

bool Load(Gr2FileRecord& record, const std::vector<std::uint8_t>& bytes)
{
    void* block = AllocateFileBlock(static_cast<std::uint32_t>(bytes.size()));
    std::memcpy(block, bytes.data(), bytes.size());
    return Gr2FileLoader::InternalLoadFileFromMemory(block, static_cast<std::int32_t>(bytes.size()), &record, true);
}
} // namespace

TEST(ModelFileReaderService, IsTheReaderPublishedAtStartUp)
{
    auto* service = dynamic_cast<ModelFileReaderService*>(Gr2ReaderService::GetInstance());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(reinterpret_cast<const DataTypeMember*>(service->FileInfoTypeDefinition()), FileInfoType);
}

// Every kind of model file the resource layer meets gives the tree the writer started from: containers
// written for 32-bit pointers (plain and packed) through the conversion, raw images (plain and packed) as
// native trees the record owns.
TEST(ModelFileReaderService, TheResourceLayerLoadsEveryKindOfModelFile)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.pointerWidth = PointerWidth32;
    options.sectionCompression = {2, 2, 2};
    const std::vector<std::uint8_t> container = WriteContainer(sample.RootType(), sample.Root(), options);
    const std::vector<std::uint8_t> image = WriteRawImage(sample.RootType(), sample.Root());
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool raw;
    } cases[] = {
        {"Data\\Chair.gr2", container, false},
        {"Data\\Chair.gr2z", WritePackedBlock(container), false},
        {"Data\\Chair.grr", image, true},
        {"Data\\Chair.grrz", WritePackedBlock(image), true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        CapturedRuntimeLog log;
        Gr2FileRecord record(test.name);
        ASSERT_TRUE(Load(record, test.bytes)) << testing::PrintToString(log.Messages());
        EXPECT_EQ(record.ownsFileInfo, test.raw);
        EXPECT_EQ(record.gr2File == nullptr, test.raw);
        EXPECT_EQ(CompareTrees(FileInfoType, record.fileInfo, sample.Root()), "");
    }
}

// Raw images whose offsets or records leave them are rejected, and so is an image too short for its root.
TEST(ModelFileReaderService, RawImagesThatLeaveThemselvesAreRejected)
{
    SampleModelTree sample;
    const std::vector<std::uint8_t> image = WriteRawImage(sample.RootType(), sample.Root());
    std::vector<std::uint8_t> patched = image;
    PutWord(patched, 0, static_cast<std::uint32_t>(image.size()) + 64);
    const std::vector<std::uint8_t> outside = patched;
    const std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(image.size() / 2));
    const std::vector<std::uint8_t> tiny(image.begin(), image.begin() + 40);
    for (const std::vector<std::uint8_t>* bytes : {&outside, &cut, &tiny})
    {
        CapturedRuntimeLog runtimeLog;
        CapturedLog log;
        Gr2FileRecord record("Data\\Broken.grr");
        EXPECT_FALSE(Load(record, *bytes));
        EXPECT_EQ(record.fileInfo, nullptr);
        EXPECT_TRUE(log.Contains("cannot be converted to this program's layout; the file is rejected."));
    }
}

// The root's animation list made to name the model record: one stored object reached as a model and as a
// smaller animation is refused, instead of reading the model's values as the animation's pointers.
TEST(ModelFileReaderService, RawImageUsingOneRecordAsTwoTypesIsRejected)
{
    SampleModelTree sample;
    std::vector<std::uint8_t> image = WriteRawImage(sample.RootType(), sample.Root());
    // 32-bit root: ... Models (count at 60, array at 64), TrackGroups (68, 72), Animations (76, 80).
    const std::size_t modelsArrayAt = 64;
    const std::size_t animationsArrayAt = 80;
    std::uint32_t models = 0;
    std::memcpy(&models, image.data() + modelsArrayAt, sizeof(models));
    ASSERT_NE(models, 0u);
    PutWord(image, animationsArrayAt, models);
    CapturedRuntimeLog runtimeLog;
    CapturedLog log;
    Gr2FileRecord record("Data\\Confused.grr");
    EXPECT_FALSE(Load(record, image));
    EXPECT_EQ(record.fileInfo, nullptr);
    EXPECT_TRUE(runtimeLog.Contains("PlatformConversion: one stored object is used as two different things"))
        << testing::PrintToString(runtimeLog.Messages());
}

// The discardable section of a parsed file is freed and the others stay; a file written with fewer
// sections, or a raw image, has none to free and nothing is reported.
TEST(ModelFileReaderService, FreeingTheDiscardableSectionFreesSectionSixOnly)
{
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    options.pointerWidth = PointerWidth32;
    options.sectionOfType[Int16Type] = StandardDiscardableSection;
    ContainerWriterOptions fewer = options;
    fewer.sectionCount = StandardDiscardableSection;
    fewer.sectionOfType.erase(Int16Type);
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::int32_t sections;
    } cases[] = {
        {"Data\\Chair.gr2", WriteContainer(sample.RootType(), sample.Root(), options), StandardSectionCount},
        {"Data\\Short.gr2", WriteContainer(sample.RootType(), sample.Root(), fewer), StandardDiscardableSection},
        {"Data\\Chair.grr", WriteRawImage(sample.RootType(), sample.Root()), 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        CapturedRuntimeLog runtimeLog;
        Gr2FileRecord record(test.name);
        ASSERT_TRUE(Load(record, test.bytes)) << testing::PrintToString(runtimeLog.Messages());
        ASSERT_EQ(record.GetSectionCount(), test.sections);
        const auto* file = reinterpret_cast<const LoadedFile*>(record.gr2File);
        if (test.sections > StandardDiscardableSection)
        {
            ASSERT_NE(file->Sections[StandardDiscardableSection], nullptr);
        }
        runtimeLog.Clear();
        record.FreeDiscardableSection();
        EXPECT_TRUE(runtimeLog.Messages().empty()) << testing::PrintToString(runtimeLog.Messages());
        // Converted from 32 bits, even an empty section holds a block.
        for (std::int32_t index = 0; index < test.sections; ++index)
            EXPECT_EQ(file->Sections[index] == nullptr, index == StandardDiscardableSection) << index;
    }
}
