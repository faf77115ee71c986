#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/PlatformConversion.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/ScalarTypes.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/container/ContainerFileBytes.h"
#include "tests/modelfile/container/TreeComparison.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/SampleModelTree.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
const char* const ConversionWarning = "Converting pointer size from 32 to 64.  This is EXTREMELY SLOW!";
const char* const ReadFailure = "ReadRestOfFileFromReaderPointerSize: PlatformConversion failed";
constexpr std::size_t Pointer = sizeof(void*);

LoadedFile* ReadConverted(const std::vector<std::uint8_t>& bytes)
{
    return ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
}

// A file loaded the way the reader hands it to the conversion (sections in the file's byte order, fixup
// and marshalling arrays loaded), converted by the test's own calls, then fixed up.
class LoadedForConversion
{
public:
    explicit LoadedForConversion(const std::vector<std::uint8_t>& bytes)
        : m_reader(OpenMemoryReader(static_cast<std::int32_t>(bytes.size()), bytes.data())),
          m_file(ReadPartialFileFromReader(m_reader))
    {
        const SectionEntry* entries = GetSectionArray(m_file->Header);
        m_fixups.assign(static_cast<std::size_t>(m_file->SectionCount), nullptr);
        m_marshalling.assign(static_cast<std::size_t>(m_file->SectionCount), nullptr);
        for (std::int32_t index = 0; index < m_file->SectionCount; ++index)
        {
            EXPECT_TRUE(LoadSection(m_reader, m_file, index));
            if (m_file->IsByteReversed && m_file->Sections[index] != nullptr)
                ReverseSectionRegions(entries[index].Region16Start, entries[index].Region8Start,
                                      entries[index].ExpandedSize, m_file->Sections[index]);
            bool loaded = false;
            m_fixups[static_cast<std::size_t>(index)] = LoadFixupArray(m_reader, m_file, index, nullptr, &loaded);
            m_marshalling[static_cast<std::size_t>(index)] = LoadMarshallingArray(m_reader, m_file, index, nullptr, &loaded);
        }
    }
    ~LoadedForConversion()
    {
        for (std::size_t index = 0; index < m_fixups.size(); ++index)
        {
            FreeFileArray(m_fixups[index]);
            FreeFileArray(m_marshalling[index]);
        }
        ReleaseFile(m_file);
        m_reader->CloseReader(m_reader);
    }
    LoadedForConversion(const LoadedForConversion&) = delete;
    LoadedForConversion& operator=(const LoadedForConversion&) = delete;

    bool Convert(const ConversionPlatform& source, const ConversionPlatform& target)
    {
        return PlatformConversion(source, target, m_file, m_fixups.data(), m_marshalling.data());
    }
    void ApplyFixups()
    {
        for (std::int32_t index = 0; index < m_file->SectionCount; ++index)
            ASSERT_TRUE(ApplySectionFixups(m_file, index, m_fixups[static_cast<std::size_t>(index)]));
    }
    LoadedFile* File() const { return m_file; }
    const MarshallingEntry* Marshalling(std::int32_t section) const { return m_marshalling[static_cast<std::size_t>(section)]; }

private:
    ByteReader* m_reader;
    LoadedFile* m_file;
    std::vector<PointerFixup*> m_fixups;
    std::vector<MarshallingEntry*> m_marshalling;
};

// A tree that shares objects, arrays, texts and pointer arrays, and holds arrays of records of 16-bit
// values and of mixed values, empty arrays and a record the root does not reach.
const DataTypeMember HalvesType[] = {{Int16Member, "A"}, {UInt16Member, "B"}, {}};
const DataTypeMember MixedType[] = {{Int16Member, "H"}, {Int32Member, "W"}, {UInt8Member, "C", nullptr, 2}, {}};
const DataTypeMember ItemType[] = {{Int32Member, "Value"}, {StringMember, "Label"}, {}};
const DataTypeMember BlobType[] = {{UInt8Member, "Bytes", nullptr, 4096}, {}};
const DataTypeMember SharingRootType[] = {
    {StringMember, "Code"},
    {ReferenceMember, "First", ItemType},
    {ReferenceMember, "Second", ItemType},
    {ReferenceToArrayMember, "Items", ItemType},
    {ReferenceToArrayMember, "SameItems", ItemType},
    {StringMember, "Name1"},
    {StringMember, "Name2"},
    {ArrayOfReferencesMember, "RefsA", ItemType},
    {ArrayOfReferencesMember, "RefsB", ItemType},
    {ReferenceToArrayMember, "Halves", HalvesType},
    {ReferenceToArrayMember, "Mixed", MixedType},
    {ReferenceToArrayMember, "Empty", ItemType},
    {ArrayOfReferencesMember, "EmptyRefs", ItemType},
    {ReferenceMember, "Dropped", BlobType},
    {},
};
constexpr std::size_t DroppedMemberIndex = 13;
constexpr std::int32_t MixedCount = 3;

struct SharingTree
{
    TreeBuilder tree;
    unsigned char* root = nullptr;
    unsigned char* items = nullptr;
    std::vector<const void*> references;

    SharingTree()
    {
        root = tree.Add(SharingRootType);
        items = tree.AddArray(ItemType, 2);
        const std::size_t itemSize = static_cast<std::size_t>(GetTotalObjectSize(ItemType));
        tree.SetInt32(items, ItemType, "Value", 11);
        tree.SetString(items, ItemType, "Label", "one");
        tree.SetInt32(items + itemSize, ItemType, "Value", -22);
        tree.SetString(items + itemSize, ItemType, "Label", "two");
        unsigned char* single = tree.Add(ItemType);
        tree.SetInt32(single, ItemType, "Value", 0x01020304);
        tree.SetReference(root, SharingRootType, "First", single);
        tree.SetReference(root, SharingRootType, "Second", single);
        tree.SetArray(root, SharingRootType, "Items", items, 2);
        tree.SetArray(root, SharingRootType, "SameItems", items, 2);
        const char* shared = tree.AddText("shared");
        StoreUnaligned(tree.MemberAddress(root, SharingRootType, "Name1"), shared);
        StoreUnaligned(tree.MemberAddress(root, SharingRootType, "Name2"), shared);
        references = {single, items, items + itemSize};
        const void** pointers = reinterpret_cast<const void**>(tree.AddBytes(references.data(), references.size() * Pointer));
        tree.SetArray(root, SharingRootType, "RefsA", pointers, 3);
        tree.SetArray(root, SharingRootType, "RefsB", pointers, 3);
        unsigned char* halves = tree.AddArray(HalvesType, 2);
        tree.SetBytes(halves, HalvesType, "A", "\x01\x80", 2);
        tree.SetArray(root, SharingRootType, "Halves", halves, 2);
        unsigned char* mixed = tree.AddArray(MixedType, MixedCount);
        tree.SetInt32(mixed, MixedType, "W", 0x0A0B0C0D);
        tree.SetBytes(mixed, MixedType, "C", "\x7F\x80", 2);
        tree.SetArray(root, SharingRootType, "Mixed", mixed, MixedCount);
        tree.SetReference(root, SharingRootType, "Dropped", tree.Add(BlobType));
    }

    std::vector<std::uint8_t> Write(bool littleEndian) const
    {
        ContainerWriterOptions options;
        options.pointerWidth = PointerWidth32;
        options.littleEndian = littleEndian;
        options.sectionCount = 1;
        return WriteContainer(SharingRootType, root, options);
    }
};

// Patches a 32-bit word of a little-endian file's plain section 0 at an offset inside the section.
void PatchSectionWord(std::vector<std::uint8_t>& bytes, std::uint32_t sectionOffset, std::uint32_t value)
{
    PatchWord(bytes, WordAt(bytes, SectionField(0, SectionFieldDataOffset)) + sectionOffset, value);
}

std::uint32_t RootTypeOffset(const std::vector<std::uint8_t>& bytes)
{
    return WordAt(bytes, HeaderStart + 24);
}

std::uint32_t RootObjectOffset(const std::vector<std::uint8_t>& bytes)
{
    return WordAt(bytes, HeaderStart + 32);
}

const unsigned char* PointerAt(const void* record, std::size_t offset)
{
    return LoadUnaligned<const unsigned char*>(static_cast<const unsigned char*>(record) + offset);
}

// Where a member of the sharing root lies in the host layout.
std::size_t HostOffset(const char* name)
{
    std::size_t offset = 0;
    for (const DataTypeMember* member = SharingRootType; std::strcmp(member->Name(), name) != 0; member = member->Next())
        offset += static_cast<std::size_t>(MemberByteSize(*member));
    return offset;
}

struct PlatformFormatCase
{
    const char* name;
    bool littleEndian;
    bool olderMagic;
    std::vector<std::int32_t> compression;
};

class ConvertedFormats : public testing::TestWithParam<PlatformFormatCase>
{
};
} // namespace

// A file written for 32-bit pointers reads as the same tree as the one written natively: every value,
// count and text, every pointer resolved, the stored definitions now host definitions equal to the
// built-in ones (so no second conversion), big-endian values in host order and bytes untouched.
TEST_P(ConvertedFormats, GiveTheTreeTheNativeFileGives)
{
    const PlatformFormatCase& format = GetParam();
    SampleModelTree sample;
    ContainerWriterOptions options = sample.Options();
    LoadedFile* native = ReadConverted(WriteContainer(sample.RootType(), sample.Root(), options));
    ASSERT_NE(native, nullptr);
    options.pointerWidth = PointerWidth32;
    options.littleEndian = format.littleEndian;
    options.olderMagic = format.olderMagic;
    options.sectionCompression = format.compression;
    const std::vector<std::uint8_t> bytes = WriteContainer(sample.RootType(), sample.Root(), options);

    RecordingAllocationHooks allocations;
    CapturedRuntimeLog log;
    LoadedFile* file = ReadConverted(bytes);
    ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ConversionWarning});
    EXPECT_FALSE(file->IsByteReversed);
    void* info = GetFileInfo(file);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(file->ConvertedFileInfo, nullptr);
    EXPECT_TRUE(DataTypesAreEqual(GetFileRoot(file).Type, FileInfoType));
    EXPECT_EQ(CompareTrees(FileInfoType, info, sample.Root()), "");
    EXPECT_EQ(CompareTrees(FileInfoType, info, GetFileInfo(native)), "");
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    ReleaseFile(native);
}

INSTANTIATE_TEST_SUITE_P(
    WidthByteOrderAndCompression, ConvertedFormats,
    testing::Values(PlatformFormatCase{"LittlePlain", true, false, {}}, PlatformFormatCase{"BigPlain", false, false, {}},
                    PlatformFormatCase{"LittleLz1", true, false, {2, 2, 2}}, PlatformFormatCase{"BigLz0", false, false, {1, 2, 0}},
                    PlatformFormatCase{"OlderMagicBig", false, true, {}}),
    [](const testing::TestParamInfo<PlatformFormatCase>& test) { return std::string(test.param.name); });

// Files of 64-bit pointers convert too: to a 32-bit layout of either byte order chosen by the caller, and
// from there back to the host's, giving the tree the file was written from.
TEST(PlatformConversion, ConvertsSixtyFourBitFilesToTheTargetTheCallerNames)
{
    struct Case
    {
        bool fileLittleEndian;
        ConversionPlatform middle;
    };
    const Case cases[] = {{true, {32, true}}, {false, {32, true}}, {true, {32, false}}, {false, {64, true}}};
    SampleModelTree sample;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.fileLittleEndian << " via " << test.middle.pointerWidth << "/"
                                        << test.middle.littleEndian);
        ContainerWriterOptions options = sample.Options();
        options.littleEndian = test.fileLittleEndian;
        LoadedForConversion loaded(WriteContainer(sample.RootType(), sample.Root(), options));
        ASSERT_TRUE(loaded.Convert({64, test.fileLittleEndian}, test.middle));
        EXPECT_EQ(loaded.File()->IsByteReversed, !test.middle.littleEndian);
        ASSERT_TRUE(loaded.Convert(test.middle, {64, true}));
        EXPECT_FALSE(loaded.File()->IsByteReversed);
        loaded.ApplyFixups();
        void* info = GetFileInfo(loaded.File());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(CompareTrees(FileInfoType, info, sample.Root()), "");
    }
}

// One copy of a shared object, array or text with two pointers to it; a pointer array of its own for
// each field that shared one; records of 16-bit values in region 1, records of mixed values in region 2
// with a marshalling record of their count; empty arrays stay null; a string slot without a fixup keeps
// its 32-bit value; what the root does not reach is dropped.
TEST(PlatformConversion, SharesWhatTheFileSharesAndPlacesRecordsByTheirValues)
{
    SharingTree sharing;
    std::vector<std::uint8_t> bytes = sharing.Write(true);
    PatchSectionWord(bytes, RootObjectOffset(bytes), 0x12345678);
    // The blob stays in the file but the root's definition no longer follows it.
    PatchSectionWord(bytes, RootTypeOffset(bytes) + 32 * DroppedMemberIndex, EmptyReferenceMember);

    LoadedForConversion loaded(bytes);
    ASSERT_TRUE(loaded.Convert({32, true}, {64, true}));
    LoadedFile* file = loaded.File();
    const SectionEntry& entry = GetSectionArray(file->Header)[0];
    ASSERT_EQ(entry.MarshallingCount, 1u);
    const MarshallingEntry& marshalling = loaded.Marshalling(0)[0];
    loaded.ApplyFixups();
    const auto* root = static_cast<const unsigned char*>(GetFileRoot(file).Object);
    ASSERT_NE(root, nullptr);
    const auto* section = static_cast<const unsigned char*>(file->Sections[0]);

    EXPECT_EQ(LoadUnaligned<std::uint64_t>(root + HostOffset("Code")), 0x12345678u);
    const unsigned char* single = PointerAt(root, HostOffset("First"));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(PointerAt(root, HostOffset("Second")), single);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(single), 0x01020304);
    const unsigned char* items = PointerAt(root, HostOffset("Items") + 4);
    EXPECT_EQ(PointerAt(root, HostOffset("SameItems") + 4), items);
    const auto* shared = reinterpret_cast<const char*>(PointerAt(root, HostOffset("Name1")));
    EXPECT_STREQ(shared, "shared");
    EXPECT_EQ(reinterpret_cast<const char*>(PointerAt(root, HostOffset("Name2"))), shared);

    const unsigned char* refsA = PointerAt(root, HostOffset("RefsA") + 4);
    const unsigned char* refsB = PointerAt(root, HostOffset("RefsB") + 4);
    EXPECT_NE(refsA, refsB);
    // The writer keeps a record of an array apart from the same record referenced alone.
    const std::size_t itemSize = static_cast<std::size_t>(GetTotalObjectSize(ItemType));
    const std::int32_t values[] = {0x01020304, 11, -22};
    EXPECT_EQ(PointerAt(refsA, 0), single);
    for (std::size_t index = 0; index < 3; ++index)
    {
        EXPECT_EQ(PointerAt(refsB, index * Pointer), PointerAt(refsA, index * Pointer)) << index;
        EXPECT_EQ(LoadUnaligned<std::int32_t>(PointerAt(refsA, index * Pointer)), values[index]) << index;
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(PointerAt(items + itemSize, 4)), "two");

    const auto halves = static_cast<std::uint32_t>(PointerAt(root, HostOffset("Halves") + 4) - section);
    EXPECT_GE(halves, entry.Region16Start);
    EXPECT_LT(halves, entry.Region8Start);
    EXPECT_EQ(LoadUnaligned<std::uint16_t>(section + halves), 0x8001u);
    const auto mixed = static_cast<std::uint32_t>(PointerAt(root, HostOffset("Mixed") + 4) - section);
    EXPECT_GE(mixed, entry.Region8Start);
    EXPECT_EQ(marshalling.ObjectCount, static_cast<std::uint32_t>(MixedCount));
    EXPECT_EQ(marshalling.ObjectOffset, mixed);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(section + mixed + 2), 0x0A0B0C0D);
    EXPECT_TRUE(DataTypesAreEqual(reinterpret_cast<const DataTypeMember*>(section + marshalling.TypeReference.Offset),
                                  MixedType));

    EXPECT_EQ(PointerAt(root, HostOffset("Empty") + 4), nullptr);
    EXPECT_EQ(PointerAt(root, HostOffset("EmptyRefs") + 4), nullptr);
    EXPECT_LT(entry.ExpandedSize, 4096u);
}

// An empty array whose pointer still names the records another array holds converts empty, and the other
// array keeps its records.
TEST(PlatformConversion, AnEmptyArrayAtAnotherArraysPlaceStaysEmpty)
{
    SharingTree sharing;
    std::vector<std::uint8_t> bytes = sharing.Write(true);
    const std::uint32_t itemsCount = RootObjectOffset(bytes) + 12;
    PatchSectionWord(bytes, itemsCount, 0);
    CapturedRuntimeLog log;
    LoadedFile* file = ReadConverted(bytes);
    ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
    const auto* root = static_cast<const unsigned char*>(GetFileRoot(file).Object);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(root + HostOffset("Items")), 0);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(root + HostOffset("SameItems")), 2);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(PointerAt(root, HostOffset("SameItems") + 4) + GetTotalObjectSize(ItemType)), -22);
    ReleaseFile(file);
}

// Big-endian data converts with its 32-bit words and 16-bit values swapped and its bytes kept.
TEST(PlatformConversion, SwapsTheValuesOfBigEndianFiles)
{
    SharingTree sharing;
    CapturedRuntimeLog log;
    LoadedFile* file = ReadConverted(sharing.Write(false));
    ASSERT_NE(file, nullptr) << testing::PrintToString(log.Messages());
    const auto* root = static_cast<const unsigned char*>(GetFileRoot(file).Object);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(PointerAt(root, HostOffset("First"))), 0x01020304);
    EXPECT_EQ(LoadUnaligned<std::uint16_t>(PointerAt(root, HostOffset("Halves") + 4)), 0x8001u);
    const unsigned char* mixed = PointerAt(root, HostOffset("Mixed") + 4);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(mixed + 2), 0x0A0B0C0D);
    EXPECT_EQ(std::memcmp(mixed + 6, "\x7F\x80", 2), 0);
    EXPECT_EQ(LoadUnaligned<std::int32_t>(PointerAt(root, HostOffset("Items") + 4) + GetTotalObjectSize(ItemType)), -22);
    ReleaseFile(file);
}

namespace
{
// Records whose values of each size follow one another across nested records and arrays: two inline
// records of a half and three bytes, then two floats, a word and a lone byte before a half.
const DataTypeMember NestedPartType[] = {{Int16Member, "H"}, {UInt8Member, "B", nullptr, 3}, {}};
const DataTypeMember NestedRecordType[] = {{InlineMember, "Parts", NestedPartType, 2},
                                           {Real32Member, "F", nullptr, 2},
                                           {Int32Member, "W"},
                                           {UInt8Member, "Lone"},
                                           {UInt16Member, "Tail"},
                                           {}};
const DataTypeMember NestedRootType[] = {{ReferenceToArrayMember, "Records", NestedRecordType}, {}};
} // namespace

// Every record of an array without pointers reads the same from both byte orders, however its values
// of one size are spread over nested records.
TEST(PlatformConversion, BigEndianRecordsReadAsTheLittleEndianOnes)
{
    constexpr std::int32_t count = 5;
    TreeBuilder tree;
    unsigned char* root = tree.Add(NestedRootType);
    unsigned char* records = tree.AddArray(NestedRecordType, count);
    const auto bytes = static_cast<std::size_t>(count * GetTotalObjectSize(NestedRecordType));
    for (std::size_t i = 0; i < bytes; ++i)
        records[i] = static_cast<unsigned char>(i * 7 + 1);
    tree.SetArray(root, NestedRootType, "Records", records, count);
    std::vector<std::vector<std::uint8_t>> read;
    for (const bool littleEndian : {true, false})
    {
        ContainerWriterOptions options;
        options.pointerWidth = PointerWidth32;
        options.littleEndian = littleEndian;
        options.sectionCount = 1;
        LoadedFile* file = ReadConverted(WriteContainer(NestedRootType, root, options));
        ASSERT_NE(file, nullptr);
        const unsigned char* converted = PointerAt(GetFileRoot(file).Object, 4);
        read.emplace_back(converted, converted + bytes);
        ReleaseFile(file);
    }
    EXPECT_EQ(read[1], read[0]);
    EXPECT_EQ(read[0], std::vector<std::uint8_t>(records, records + bytes));
}

// Damage that leads outside the file's data, and an empty root definition, fail the conversion with the
// step's message; the file is discarded and everything released.
TEST(PlatformConversion, FailsOnDamageWithTheStepsMessage)
{
    SharingTree sharing;
    const std::vector<std::uint8_t> good = sharing.Write(true);
    const std::uint32_t root = RootObjectOffset(good);
    const std::uint32_t itemsCount = root + 4 + 4 + 4;
    struct Case
    {
        const char* name;
        std::uint32_t sectionOffset;
        std::uint32_t value;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"empty root type", RootTypeOffset(good), EndMember,
         {"PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)"}},
        {"array count past the section", itemsCount, 0x40000000,
         {"PlatformConversion::CopySubObjects: Failed to copy ReferenceToArrayMember object data",
          "PlatformConversion::TraverseTree: Failed to CopySubObjects", "PlatformConversion: Initial tree traversal failed"}},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        PatchSectionWord(bytes, test.sectionOffset, test.value);
        RecordingAllocationHooks allocations;
        CapturedRuntimeLog log;
        EXPECT_EQ(ReadConverted(bytes), nullptr) << test.name;
        std::vector<std::string> messages{ConversionWarning};
        messages.insert(messages.end(), test.messages.begin(), test.messages.end());
        messages.push_back(ReadFailure);
        EXPECT_EQ(log.Messages(), messages) << test.name;
        EXPECT_EQ(allocations.LiveBlocks(), 0) << test.name;
    }
}

// A header that names no sections has its root type outside them: the conversion fails as for an empty
// root type.
TEST(PlatformConversion, FailsOnAFileWithoutSectionsAsOnAnEmptyRootType)
{
    SharingTree sharing;
    LoadedForConversion loaded(sharing.Write(true));
    const std::int32_t sectionCount = loaded.File()->SectionCount;
    loaded.File()->SectionCount = 0;
    CapturedRuntimeLog log;
    EXPECT_FALSE(loaded.Convert({32, true}, {64, true}));
    loaded.File()->SectionCount = sectionCount;
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"PlatformConversion: Cannot convert Raw File types (empty type as root object type detected)"});
}

// A section the tree leaves empty still gets a buffer of its own, released with the file.
TEST(PlatformConversion, GivesAnEmptySectionABuffer)
{
    SharingTree sharing;
    ContainerWriterOptions options;
    options.pointerWidth = PointerWidth32;
    options.sectionCount = 2;
    const std::vector<std::uint8_t> bytes = WriteContainer(SharingRootType, sharing.root, options);
    RecordingAllocationHooks allocations;
    LoadedFile* file = ReadConverted(bytes);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->SectionCount, 2);
    EXPECT_EQ(GetSectionArray(file->Header)[1].ExpandedSize, 0u);
    EXPECT_NE(file->Sections[1], nullptr);
    ReleaseFile(file);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

// Moves the fixup of a field of section 0 onto a spare word of a member definition, which the conversion
// never follows: the field is left without one.
void MoveFixup(std::vector<std::uint8_t>& bytes, std::uint32_t field, std::uint32_t spare)
{
    const std::uint32_t fixups = WordAt(bytes, SectionField(0, SectionFieldFixupOffset));
    const std::uint32_t fixupCount = WordAt(bytes, SectionField(0, SectionFieldFixupCount));
    for (std::uint32_t index = 0; index < fixupCount; ++index)
        if (WordAt(bytes, fixups + 12 * index) == field)
            PatchWord(bytes, fixups + 12 * index, spare);
}

// A reference, array or pointer array whose definition names no type fails the conversion, even where
// the field itself is null.
TEST(PlatformConversion, FailsOnReferencesWhoseDefinitionNamesNoType)
{
    SharingTree sharing;
    const std::vector<std::uint8_t> good = sharing.Write(true);
    const std::uint32_t rootType = RootTypeOffset(good);
    const auto referenceTypeOf = [&](std::uint32_t member) { return rootType + 32 * member + 8; };
    constexpr std::uint32_t droppedField = 84;
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> fields;
    };
    const Case cases[] = {
        {"null reference", {RootObjectOffset(good) + droppedField, referenceTypeOf(DroppedMemberIndex)}},
        {"empty array", {referenceTypeOf(11)}},
        {"empty pointer array", {referenceTypeOf(12)}},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        std::uint32_t spare = rootType + 16;
        for (const std::uint32_t field : test.fields)
            MoveFixup(bytes, field, spare += 4);
        CapturedRuntimeLog log;
        LoadedFile* file = ReadConverted(bytes);
        EXPECT_EQ(file, nullptr) << test.name;
        if (file != nullptr)
            ReleaseFile(file);
        EXPECT_TRUE(log.Contains("PlatformConversion: Initial tree traversal failed")) << test.name;
    }
}

// A fixup whose target lies outside its section fails the walk; so does every refused allocation of the
// conversion, each time with everything released.
TEST(PlatformConversion, FailsCleanlyOnFixupsOutsideAndRefusedMemory)
{
    SharingTree sharing;
    std::vector<std::uint8_t> bytes = sharing.Write(true);
    const std::uint32_t fixups = WordAt(bytes, SectionField(0, SectionFieldFixupOffset));
    const std::uint32_t fixupCount = WordAt(bytes, SectionField(0, SectionFieldFixupCount));
    std::vector<std::uint8_t> outside = bytes;
    for (std::uint32_t index = 0; index < fixupCount; ++index)
        if (WordAt(outside, fixups + 12 * index) == RootObjectOffset(bytes) + 4)
            PatchWord(outside, fixups + 12 * index + 8, 0x00FFFFFF);
    {
        CapturedRuntimeLog log;
        EXPECT_EQ(ReadConverted(outside), nullptr);
        EXPECT_TRUE(log.Contains("PlatformConversion: Initial tree traversal failed"));
    }

    std::size_t requests = 0;
    {
        RecordingAllocationHooks allocations;
        LoadedFile* file = ReadConverted(bytes);
        ASSERT_NE(file, nullptr);
        ReleaseFile(file);
        requests = allocations.Requests().size();
    }
    bool regionMessage = false;
    for (std::size_t refused = 0; refused < requests; ++refused)
    {
        RecordingAllocationHooks allocations;
        allocations.RefuseFrom(refused);
        CapturedRuntimeLog log;
        LoadedFile* file = ReadConverted(bytes);
        if (file != nullptr)
            ReleaseFile(file);
        EXPECT_EQ(allocations.LiveBlocks(), 0) << refused;
        regionMessage = regionMessage || log.Contains("PlatformConversion: unable to allocate the converted sections");
    }
    EXPECT_TRUE(regionMessage);
}
