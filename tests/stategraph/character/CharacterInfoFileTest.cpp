/*
 * Checks how a loaded file yields its character info: in place when its type tag and layout are
 * current, through a conversion when the tag is another version's, and as null with a logged
 * reason when the tree does not hold together. CharacterFile writes a small container into memory
 * and LoadedCharacterFile reads it back and releases it, so each test works on a file of its own.
 * The last test follows a character from the graph builder through loading and binding to an
 * instance.
 */
#include "stategraph/character/CharacterInfoFile.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoQueries.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/character/CharacterInfoType.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/character/CharacterInfoFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/TreeBuilder.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

using namespace modelfile;

using namespace stategraph;

namespace
{
// The character info as an older version stored it: no model hints, the sets first.
const DataTypeMember OlderCharacterInfoType[] = {
    {ArrayOfReferencesMember, "AnimationSets", AnimationSetType},
    {Int32Member, "NumUniqueTokenized"},
    {VariantReferenceMember, "StateMachine"},
    {},
};

// A state-graph file whose root has two sets ("Base", "Extra") and 7 tokens, in the layout and with the
// type tag given.
std::vector<std::uint8_t> CharacterFile(const DataTypeMember* layout, std::uint32_t typeTag)
{
    TreeBuilder tree;
    unsigned char* info = tree.Add(layout);
    std::vector<const void*> sets;
    for (const char* name : {"Base", "Extra"})
    {
        unsigned char* set = tree.Add(AnimationSetType);
        tree.SetString(set, AnimationSetType, "Name", name);
        sets.push_back(set);
    }
    // Members are addressed by name through the layout, so the same code fills the current and the
    // older layout, although the members lie at different places in them.
    tree.SetReferenceArray(info, layout, "AnimationSets", sets);
    tree.SetInt32(info, layout, "NumUniqueTokenized", 7);
    ContainerWriterOptions options;
    // The tag is written as given and not derived from the layout, which lets a test pair a
    // current tag with an older layout.
    options.typeTag = typeTag;
    return WriteContainer(layout, info, options);
}

// Owns the bytes and the file read from them for the length of a test. The file is null when
// reading failed, so tests check it before use.
struct LoadedCharacterFile
{
    explicit LoadedCharacterFile(std::vector<std::uint8_t> content)
        : bytes(std::move(content)), file(ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data()))
    {
    }
    ~LoadedCharacterFile() { ReleaseFile(file); }
    // A copy would hold the same file pointer and release it a second time.
    LoadedCharacterFile(const LoadedCharacterFile&) = delete;
    LoadedCharacterFile& operator=(const LoadedCharacterFile&) = delete;

    // Must stay declared before the file, whose initialiser reads the size and the data from here.
    std::vector<std::uint8_t> bytes;
    LoadedFile* file;
};
} // namespace

TEST(CharacterInfoFile, AFileOfTheCurrentLayoutIsReadInPlace)
{
    LoadedCharacterFile loaded(CharacterFile(CharacterInfoType, CharacterInfoTypeTag));
    ASSERT_NE(loaded.file, nullptr);
    CapturedRuntimeLog log;
    character_info* info = StateGraphCharacterInfoFromFile(loaded.file);
    // The same address as the file's root shows that nothing was copied or converted.
    EXPECT_EQ(info, GetFileRoot(loaded.file).Object);
    EXPECT_EQ(info->NumUniqueTokenized, 7);
    // The set is stored as "Extra", so the lookup by name ignores case.
    EXPECT_EQ(StateGraphSetIndexFromSetName(info, "extra"), 1);
    EXPECT_TRUE(log.Messages().empty());
    // Comes after the check of the log, so the test leaves open whether a null file is reported.
    EXPECT_EQ(StateGraphCharacterInfoFromFile(nullptr), nullptr);
}

// Another version's layout is converted once, with one warning, and the converted tree answers from then
// on.
TEST(CharacterInfoFile, AFileOfAnotherVersionIsConvertedOnce)
{
    // This tag differs from the current 0x806574a6, and that difference is what leads to the
    // conversion.
    LoadedCharacterFile loaded(CharacterFile(OlderCharacterInfoType, 0x806574A0u));
    ASSERT_NE(loaded.file, nullptr);
    CapturedRuntimeLog log;
    character_info* info = StateGraphCharacterInfoFromFile(loaded.file);
    ASSERT_NE(info, nullptr);
    // The result is kept in the file itself, which is how the second call can return the same
    // pointer without a second warning.
    EXPECT_EQ(info, loaded.file->ConvertedFileInfo);
    EXPECT_EQ(StateGraphCharacterInfoFromFile(loaded.file), info);
    EXPECT_EQ(info->NumUniqueTokenized, 7);
    EXPECT_STREQ(StateGraphGetAnimationSetName(info, 1), "Extra");
    // The older layout has no such member, so the converted info has null there, while the sets
    // and the token count carry over.
    EXPECT_EQ(info->ModelNameHint, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"File has run-time type tag of 0x806574a0, which doesn't match this "
                                                       "version of StateGraph (0x806574a6).  Automatic conversion will be "
                                                       "attempted."});
}

// A file of another version whose tree reaches outside its sections is not converted (nor announced as
// being converted): every call answers null with the reason.
TEST(CharacterInfoFile, ADamagedFileOfAnotherVersionIsRefusedWithItsReason)
{
    LoadedCharacterFile loaded(CharacterFile(OlderCharacterInfoType, 0x806574A0u));
    ASSERT_NE(loaded.file, nullptr);
    // The set count, the root's first word, reaches far past the section.
    StoreUnaligned(static_cast<unsigned char*>(GetFileRoot(loaded.file).Object), std::int32_t{100000});
    CapturedRuntimeLog log;
    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ(StateGraphCharacterInfoFromFile(loaded.file), nullptr);
        // The log is cleared after each call, so this compares one call's message alone: the
        // second call must give the reason again and not just return null.
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"File array lies outside the loaded data"}) << call;
        log.Clear();
    }
    // Nothing half converted stays behind for a later call to return.
    EXPECT_EQ(loaded.file->ConvertedFileInfo, nullptr);
}

TEST(CharacterInfoFile, ACurrentTypeTagOnAnotherLayoutIsRefused)
{
    // The current tag rules out a conversion, and reading the root in place would look for members
    // where the older layout has others, so the only answer is null.
    LoadedCharacterFile loaded(CharacterFile(OlderCharacterInfoType, CharacterInfoTypeTag));
    ASSERT_NE(loaded.file, nullptr);
    CapturedRuntimeLog log;
    EXPECT_EQ(StateGraphCharacterInfoFromFile(loaded.file), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"File root does not have the layout its type tag names"});
}

// A character written by the state-graph writer, in the layout the game's data ships in and in the host
// layout, is read in place, binds its animation files and makes instances.
TEST(CharacterInfoFile, AWrittenCharacterBindsAndInstantiatesFromEitherLayout)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    AddContainerOutput(graph, machine, PoseEdge, "Pose");
    graph.AddChild(machine, AddParametersToken(graph, {{"Speed"}}));
    graph.AddAnimationSlot("Move");
    unsigned char* base = graph.AddAnimationSet("Base");
    // The reference is added with a count and a CRC of 0, so it expects nothing, and binding takes
    // the count of 2 from the shelf's file.
    graph.SetAnimationSpec(base, 0, graph.AddSourceFile(base, "walk.gr2", 0, 0), 0, "Walk");
    graph.SetRoot(machine);
    stategraph_fixtures::AnimationFileShelf files;
    files.Add("walk.gr2", {"Walk", "Run"});
    // The graph is built once and written twice, so both rounds load the same character and differ
    // only in pointer width.
    for (const std::int32_t width : {PointerWidth32, PointerWidth64})
    {
        LoadedCharacterFile loaded(graph.Write(width));
        character_info* info = StateGraphCharacterInfoFromFile(loaded.file);
        ASSERT_NE(info, nullptr) << width;
        // Holds for both widths: the loaded root is already in the host's layout, so its members
        // can be read directly below.
        EXPECT_EQ(info, GetFileRoot(loaded.file).Object);
        EXPECT_EQ(StateGraphSetIndexFromSetName(info, "base"), 0);
        // Each round loads a new file whose references are unbound, so binding starts over
        // although the shelf is shared.
        EXPECT_TRUE(StateGraphBindCharacterFileReferences(info, &stategraph_fixtures::AnimationFileShelf::Load, &files));
        const source_file_reference* walk = ReferenceAt(ReferenceAt(info->AnimationSets, 0)->SourceFileReferences, 0);
        EXPECT_EQ(walk->ExpectedAnimCount, 2);
        EXPECT_EQ(walk->SourceInfo, files.Info("walk.gr2"));
        character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, 0, nullptr);
        ASSERT_NE(hero, nullptr);
        // The instance has to go before the round ends, because the loaded file, which holds the
        // info it was made from, is released there.
        StateGraphReleaseCharacterInstance(hero);
    }
}
