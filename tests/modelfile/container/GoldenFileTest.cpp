#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileChecksum.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace modelfile;

namespace
{
// A file assembled by hand, field by field: 32-bit pointers, little-endian, one plain section holding the
// root's definition {String "N"}, the root (its N is "x") and the two texts, and two fixups (the
// definition's member name and the root's text).
const std::vector<std::uint8_t> GoldenFile = {
    // Magic block: the 32-bit little-endian magic, HeaderSize 148, HeaderFormat 0, reserved.
    0x29, 0xDE, 0x6C, 0xC0, 0xBA, 0xA4, 0x53, 0x2B, 0x25, 0xF5, 0xB7, 0xA5, 0xF6, 0x66, 0xE2, 0xEE,
    0x94, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // Header: Version 7, TotalSize 244, CRC 0x011B90C9, SectionArrayOffset 72, SectionCount 1,
    0x07, 0x00, 0x00, 0x00, 0xF4, 0x00, 0x00, 0x00, 0xC9, 0x90, 0x1B, 0x01, 0x48, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00,
    // root type at 0:0, root object at 0:64, TypeTag 0x80000037, ExtraTags, StringTableCheck, reserved.
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,
    0x37, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
    // Section 0: plain, data at 148, 72 bytes stored and expanded, alignment 4, regions 68 and 68,
    0x00, 0x00, 0x00, 0x00, 0x94, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00,
    // two fixups at 220, no marshalling entries.
    0xDC, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // Section data, 32-bit region: member record {StringMember (8), name, no type, width 0, 16 zero bytes},
    0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // the end member (32 zero bytes), then the root record (its text pointer).
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
    // Byte region from 68: "N", "x".
    0x4E, 0x00, 0x78, 0x00,
    // Fixups: 4 -> 0:68 (the member name), 64 -> 0:70 (the root's text).
    0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00,
    0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46, 0x00, 0x00, 0x00,
};

const DataTypeMember GoldenRootType[] = {{StringMember, "N"}, {}};
} // namespace

TEST(GoldenFile, TheWriterLaysOutTheHandAssembledFile)
{
    TreeBuilder tree;
    unsigned char* root = tree.Add(GoldenRootType);
    tree.SetString(root, GoldenRootType, "N", "x");
    ContainerWriterOptions options;
    options.pointerWidth = PointerWidth32;
    options.sectionCount = 1;
    options.sectionAlignment = 4;
    EXPECT_EQ(WriteContainer(GoldenRootType, root, options), GoldenFile);
}

TEST(GoldenFile, TheReaderTakesItsHeaderSectionAndChecksumAndConvertsItsWidth)
{
    EXPECT_TRUE(CheckFileCrcInMemory(static_cast<std::int32_t>(GoldenFile.size()), GoldenFile.data()));
    ByteReader* reader = OpenMemoryReader(static_cast<std::int32_t>(GoldenFile.size()), GoldenFile.data());
    LoadedFile* file = ReadPartialFileFromReader(reader);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->IsByteReversed);
    EXPECT_EQ(file->SectionCount, 1);
    EXPECT_EQ(file->Header->TotalSize, 244u);
    EXPECT_EQ(file->Header->RootObjectReference.Offset, 64u);
    EXPECT_EQ(ReadFileTypeTag(file), 0x80000037u);
    const SectionEntry& entry = GetSectionArray(file->Header)[0];
    EXPECT_EQ(entry.FixupCount, 2u);
    ASSERT_TRUE(LoadSection(reader, file, 0));
    EXPECT_EQ(std::memcmp(static_cast<const char*>(file->Sections[0]) + 68, "N\0x", 4), 0);
    bool loaded = false;
    PointerFixup* fixups = LoadFixupArray(reader, file, 0, nullptr, &loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(fixups[1].SourceOffset, 64u);
    EXPECT_EQ(fixups[1].TargetOffset, 70u);
    FreeFileArray(fixups);
    ReleaseFile(file);
    reader->CloseReader(reader);

    MagicBlock block;
    std::memcpy(&block, GoldenFile.data(), sizeof(block));
    std::uint32_t headerSize = 0;
    bool reversed = true;
    bool widthDiffers = false;
    ASSERT_TRUE(GetMagicBlockInfo(&block, &headerSize, &reversed, &widthDiffers));
    EXPECT_EQ(headerSize, 148u);
    EXPECT_FALSE(reversed);
    EXPECT_TRUE(widthDiffers);
    CapturedRuntimeLog log;
    LoadedFile* converted = ReadEntireFileFromBuffer(static_cast<std::int32_t>(GoldenFile.size()), GoldenFile.data());
    ASSERT_NE(converted, nullptr);
    const FileRoot root = GetFileRoot(converted);
    EXPECT_TRUE(DataTypesAreEqual(root.Type, GoldenRootType));
    EXPECT_STREQ(LoadUnaligned<const char*>(root.Object), "x");
    ReleaseFile(converted);
}
