/*
 * Holds a set of Gr2Api entries to the functions and records behind them. Forwarding entries run
 * beside their targets, and both the printed result and the captured log messages must match, so a
 * lost message counts as much as a wrong value. The mesh accessors are checked against pointers
 * read by hand out of a sample model tree. The section helpers work on small local buffers that
 * stand in for loaded sections, where each expected address can be computed in the test.
 */
#include "modelfile/api/Gr2Api.h"

#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// What a call answered and what it logged.
struct Outcome
{
    std::string result;
    std::vector<std::string> messages;
};

// Runs one call under its own log capture, so the messages of an entry and of its target never end
// up in the same list. The log must be constructed before the call, otherwise what the call
// reports would be missed.
template <typename Call>
Outcome Observe(Call call)
{
    CapturedRuntimeLog log;
    const std::string result = call();
    return {result, log.Messages()};
}

// Prints a value the way gtest does, which gives pointers, numbers and booleans one common type,
// so a single table can hold calls with different return types. A pointer prints as its address,
// so two non-null answers match only if they are the same address.
template <typename Value>
std::string ValueText(Value value)
{
    return testing::PrintToString(value);
}
} // namespace

// Each entry answers what its target answers for the same arguments, including the neutral answers and
// messages of failed argument checks.
TEST(Gr2Api, EntriesAnswerWhatTheirTargetsAnswer)
{
    // The two calls of a row take identical arguments; the name only labels a failure, since both
    // comparisons sit in one loop.
    struct Case
    {
        const char* name;
        std::function<std::string()> entry;
        std::function<std::string()> target;
    };
    // Static, so the lambdas below can use it without a capture. No count is passed along with the
    // list, so the empty last element has to mark its end.
    static const DataTypeMember point[] = {{Real32Member, "Position", nullptr, 3}, {Int16Member, "Flags"}, {}};
    // Null and negative arguments let the file, reader and decompression rows run without any
    // input data. LoadSectionOwnMemory is the one row whose target has another name, LoadSection.
    // Rows that answer with text build a std::string instead of going through ValueText, so
    // characters are compared and not addresses.
    const Case cases[] = {
        {"ReadEntireFile", [] { return ValueText(Gr2Api::ReadEntireFile(nullptr)); }, [] { return ValueText(ReadEntireFile(nullptr)); }},
        {"ReadEntireFileFromBuffer", [] { return ValueText(Gr2Api::ReadEntireFileFromBuffer(-1, nullptr)); },
         [] { return ValueText(ReadEntireFileFromBuffer(-1, nullptr)); }},
        {"ReadEntireFileFromReader", [] { return ValueText(Gr2Api::ReadEntireFileFromReader(nullptr)); },
         [] { return ValueText(ReadEntireFileFromReader(nullptr)); }},
        {"ReadPartialFileFromReader", [] { return ValueText(Gr2Api::ReadPartialFileFromReader(nullptr)); },
         [] { return ValueText(ReadPartialFileFromReader(nullptr)); }},
        {"LoadSectionOwnMemory", [] { return ValueText(Gr2Api::LoadSectionOwnMemory(nullptr, nullptr, 0)); },
         [] { return ValueText(LoadSection(nullptr, nullptr, 0)); }},
        {"ReadFileTypeTag", [] { return ValueText(Gr2Api::ReadFileTypeTag(nullptr)); }, [] { return ValueText(ReadFileTypeTag(nullptr)); }},
        {"CheckFileCrcInMemory", [] { return ValueText(Gr2Api::CheckFileCrcInMemory(0, nullptr)); },
         [] { return ValueText(CheckFileCrcInMemory(0, nullptr)); }},
        {"StandardSectionLabel", [] { return std::string(Gr2Api::StandardSectionLabel(6)); },
         [] { return std::string(StandardSectionLabel(6)); }},
        {"GetMagicBlockInfo", [] { return ValueText(Gr2Api::GetMagicBlockInfo(nullptr, nullptr, nullptr, nullptr)); },
         [] { return ValueText(GetMagicBlockInfo(nullptr, nullptr, nullptr, nullptr)); }},
        {"CopyMagicTemplate", [] { return ValueText(Gr2Api::CopyMagicTemplate(48, true, nullptr)); },
         [] { return ValueText(CopyMagicTemplate(48, true, nullptr)); }},
        {"OpenMemoryReader", [] { return ValueText(Gr2Api::OpenMemoryReader(-4, nullptr)); },
         [] { return ValueText(OpenMemoryReader(-4, nullptr)); }},
        {"SetupReader", [] { return ValueText(Gr2Api::SetupReader(nullptr, nullptr, nullptr, nullptr)); },
         [] { return ValueText(SetupReader(nullptr, nullptr, nullptr, nullptr)); }},
        {"GetTotalObjectSize", [] { return ValueText(Gr2Api::GetTotalObjectSize(point)); },
         [] { return ValueText(GetTotalObjectSize(point)); }},
        {"DefinitionSwapMask", [] { return ValueText(Gr2Api::DefinitionSwapMask(point)); },
         [] { return ValueText(DefinitionSwapMask(point)); }},
        {"MemberKindCTypeName", [] { return std::string(Gr2Api::MemberKindCTypeName(Real16Member)); },
         [] { return std::string(MemberKindCTypeName(Real16Member)); }},
        {"ConvertTree", [] { return ValueText(Gr2Api::ConvertTree(nullptr, nullptr, nullptr, nullptr)); },
         [] { return ValueText(ConvertTree(nullptr, nullptr, nullptr, nullptr)); }},
        {"RemoveNamedMember", [] { return ValueText(Gr2Api::RemoveNamedMember(nullptr, nullptr, "Flags")); },
         [] { return ValueText(RemoveNamedMember(nullptr, nullptr, "Flags")); }},
        {"CreatePointerHashWithCapacity", [] { return ValueText(Gr2Api::CreatePointerHashWithCapacity(-1)); },
         [] { return ValueText(CreatePointerHashWithCapacity(-1)); }},
        {"AllocationPurposeName", [] { return std::string(Gr2Api::AllocationPurposeName(9)); },
         [] { return std::string(AllocationPurposeName(9)); }},
        {"CompressedPaddingSize", [] { return ValueText(Gr2Api::CompressedPaddingSize(1)); },
         [] { return ValueText(CompressedPaddingSize(1)); }},
        {"DecompressSectionData", [] { return ValueText(Gr2Api::DecompressSectionData(7, false, 0, nullptr, 0, 0, 0, nullptr)); },
         [] { return ValueText(DecompressSectionData(7, false, 0, nullptr, 0, 0, 0, nullptr)); }},
        {"DecompressChunkData", [] { return ValueText(Gr2Api::DecompressChunkData(7, false, 0, nullptr, 0, nullptr)); },
         [] { return ValueText(DecompressChunkData(7, false, 0, nullptr, 0, nullptr)); }},
        {"Lz1Decompress", [] { return ValueText(Gr2Api::Lz1Decompress(false, 0, nullptr, 0, 0, 0, nullptr)); },
         [] { return ValueText(Lz1Decompress(false, 0, nullptr, 0, 0, 0, nullptr)); }},
    };
    for (const Case& test : cases)
    {
        const Outcome entry = Observe(test.entry);
        const Outcome target = Observe(test.target);
        EXPECT_EQ(entry.result, target.result) << test.name;
        EXPECT_EQ(entry.messages, target.messages) << test.name;
    }
    // A value and not a call, so it has no row in the table and is compared directly.
    EXPECT_EQ(Gr2Api::FileInfoTypeDefinition, FileInfoType);
}

TEST(Gr2Api, AllocationPurposesHaveTheirNames)
{
    // Indexed by purpose for 0 to 5. Index 6 holds the answer for a purpose outside that range.
    const char* const names[] = {"Gr2AllocationUnknown", "Gr2AllocationTemporary", "Gr2AllocationInstance",
                                 "Gr2AllocationFileData", "Gr2AllocationLongTerm",  "Gr2AllocationBuilder",
                                 "InvalidIntent"};
    // Runs one step past both ends of the valid range: -1 is mapped to index 6 by the condition,
    // and 6 reaches the same name by itself.
    for (std::int32_t purpose = -1; purpose <= 6; ++purpose)
        EXPECT_STREQ(Gr2Api::AllocationPurposeName(purpose), names[purpose < 0 ? 6 : purpose]) << purpose;
    // Both start as null, so finding them non-null afterwards shows that the query stored
    // something in each.
    RuntimeAllocateFunction allocate = nullptr;
    RuntimeFreeFunction free = nullptr;
    Gr2Api::QueryAllocationHooks(&allocate, &free);
    EXPECT_NE(allocate, nullptr);
    EXPECT_NE(free, nullptr);
}

// The mesh accessors read the built-in mesh record: its topology's groups and its vertex definition, 0 or
// null where the mesh has no topology or vertex data.
TEST(Gr2Api, MeshAccessorsAnswerNeutrallyWithoutTopologyOrVertices)
{
    SampleModelTree sample;
    TreeBuilder& tree = sample.Builder();
    // The array pointer lies 4 bytes into the Meshes member, where it need not be aligned for a
    // pointer, hence the unaligned load.
    const unsigned char* meshes = LoadUnaligned<const unsigned char*>(tree.MemberAddress(sample.Root(), FileInfoType, "Meshes") + 4);
    // Meshes is an array of pointers, so a second load is needed to get from the array to the
    // first mesh. For the groups below, the array pointer itself is the expected answer.
    const void* mesh = LoadUnaligned<const void*>(meshes);
    EXPECT_EQ(Gr2Api::MeshGroupCount(mesh), 1);
    EXPECT_EQ(Gr2Api::MeshGroups(mesh),
              LoadUnaligned<const void*>(tree.MemberAddress(sample.Topology(), TriTopologyType, "Groups") + 4));
    EXPECT_EQ(Gr2Api::MeshVertexDefinition(mesh), SampleVertexType);

    // A mesh record added on its own, to which the test attaches no topology and no vertex data.
    unsigned char* bare = tree.Add(MeshType);
    EXPECT_EQ(Gr2Api::MeshGroupCount(bare), 0);
    EXPECT_EQ(Gr2Api::MeshGroups(bare), nullptr);
    EXPECT_EQ(Gr2Api::MeshVertexDefinition(bare), nullptr);
    // A null mesh is a separate case from a mesh without topology, and also counts zero groups.
    EXPECT_EQ(Gr2Api::MeshGroupCount(nullptr), 0);
}

// The section helpers for callers that hold sections themselves: references resolve against the section
// addresses, fixups store them, and an unloaded section resolves to null.
TEST(Gr2Api, SectionHelpersResolveAndStoreReferences)
{
    unsigned char first[32] = {};
    unsigned char second[8] = {};
    // The position in this array is the section index a reference names. Section 2 is null and
    // plays the unloaded one.
    void* sections[] = {first, second, nullptr};
    // A reference is a section index and a byte offset: {1, 4} is byte 4 of second.
    EXPECT_EQ(Gr2Api::ResolveReference(sections, {1, 4}), second + 4);
    // The offset must not be added to a null section, or the answer would be the bogus address 4.
    EXPECT_EQ(Gr2Api::ResolveReference(sections, {2, 4}), nullptr);
    // Each fixup gives the offset to write at, then the section and offset to point to. The last
    // one, {16, 0, 24}, makes the first section point into itself.
    const PointerFixup fixups[] = {{0, 1, 4}, {8, 2, 0}, {16, 0, 24}};
    // The buffer starts zeroed, so without this fill the null expected at offset 8 would be there
    // even if the fixup had been skipped.
    std::memset(first + 8, 0xFF, 8);
    Gr2Api::ApplyFixups(3, fixups, sections, first);
    EXPECT_EQ(LoadUnaligned<void*>(first), second + 4);
    EXPECT_EQ(LoadUnaligned<void*>(first + 8), nullptr);
    EXPECT_EQ(LoadUnaligned<void*>(first + 16), first + 24);
}
