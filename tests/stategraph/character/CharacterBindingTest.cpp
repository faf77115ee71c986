/*
 * Checks how a character's source file references are bound to animation files that a callback
 * supplies. The shelf plays the loader: it returns a file's info by name, or null, and records
 * each request, so the tests can tell which references were offered to it. The outcome is read
 * from the references themselves, from the requests and from the exact messages in the captured
 * log.
 */
#include "stategraph/character/CharacterBinding.h"

#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/character/CharacterInfoType.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/character/CharacterInfoFixture.h"

#include <gtest/gtest.h>

using namespace modelfile;

using namespace stategraph;
using namespace stategraph_fixtures;

namespace
{
class CharacterBindingTest : public testing::Test
{
protected:
    CharacterBindingTest()
    {
        files.Add("walk.gr2", {"Walk", "WalkFast"});
        files.Add("idle.gr2", {"Idle"});
    }

    AnimationFileShelf files;
    CharacterInfoFixture characters;
    CapturedRuntimeLog log;
};
} // namespace

// A reference without expectations takes the file and records what it holds; a bound reference is not
// offered again.
TEST_F(CharacterBindingTest, AReferenceWithoutExpectationsRecordsTheBoundFile)
{
    // Each reference lists file, expected count and expected CRC. With zeros for both, nothing is
    // compared and the values come from the file: walk.gr2 holds two animations, so its count goes
    // from 0 to 2. For idle.gr2 the count already fits and only the CRC is filled in.
    character_info* info = characters.Info({{"Base", {{"walk.gr2", 0, 0}, {"idle.gr2", 1, 0}}}});
    EXPECT_TRUE(StateGraphBindCharacterFileReferencesForSetIndex(info, 0, &AnimationFileShelf::Load, &files));
    const source_file_reference& walk = characters.Reference(0, 0);
    EXPECT_EQ(walk.ExpectedAnimCount, 2);
    EXPECT_EQ(walk.AnimCRC, SignAnimationFile(files.Info("walk.gr2")).AnimCRC);
    EXPECT_EQ(walk.SourceInfo, files.Info("walk.gr2"));
    EXPECT_EQ(characters.Reference(0, 1).AnimCRC, SignAnimationFile(files.Info("idle.gr2")).AnimCRC);
    EXPECT_EQ(files.Requests(), (std::vector<std::string>{"walk.gr2", "idle.gr2"}));
    EXPECT_TRUE(StateGraphBindCharacterFileReferencesForSetIndex(info, 0, &AnimationFileShelf::Load, &files));
    EXPECT_EQ(files.Requests().size(), 2u);
    EXPECT_TRUE(log.Messages().empty());
}

// Files that are not what a reference expects are refused with the reason; the other references of the
// set bind, and binding again asks only for the refused ones.
TEST_F(CharacterBindingTest, RefusesFilesOfAnotherCountOrCrcAndAsksAgainOnlyForThem)
{
    const std::uint32_t walkCrc = SignAnimationFile(files.Info("walk.gr2")).AnimCRC;
    // Same count as walk.gr2 and a name that differs only in the case of one letter, so only the
    // CRC can tell the two files apart.
    files.Add("renamed.gr2", {"Walk", "Walkfast"});
    const std::uint32_t renamedCrc = SignAnimationFile(files.Info("renamed.gr2")).AnimCRC;
    // One outcome per reference: walk.gr2 has the right CRC but 2 animations instead of 3,
    // renamed.gr2 has the right count but another CRC, idle.gr2 binds, and gone.gr2 is not on the
    // shelf.
    character_info* info = characters.Info(
        {{"Base", {{"walk.gr2", 3, walkCrc}, {"renamed.gr2", 2, walkCrc}, {"idle.gr2", 0, 0}, {"gone.gr2", 0, 0}}}});
    EXPECT_FALSE(StateGraphBindCharacterFileReferencesForSetIndex(info, 0, &AnimationFileShelf::Load, &files));
    char crcMessage[128];
    std::snprintf(crcMessage, sizeof(crcMessage), "Expected 'renamed.gr2' to crc as %x, not %x.  Ignoring this file",
                  walkCrc, renamedCrc);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Expected 'walk.gr2' to have 3 animations, it has 2.  Ignoring this file",
                                                        crcMessage, "Expected to find source 'gone.gr2'"}));
    EXPECT_EQ(characters.Reference(0, 0).SourceInfo, nullptr);
    EXPECT_EQ(characters.Reference(0, 1).SourceInfo, nullptr);
    EXPECT_EQ(characters.Reference(0, 2).SourceInfo, files.Info("idle.gr2"));
    // The refused file's CRC is not stored, so a later attempt is still held to the original
    // expectation.
    EXPECT_EQ(characters.Reference(0, 1).AnimCRC, walkCrc);

    files.Add("gone.gr2", {"Jump"});
    // Still false, because the first two references are refused again, although gone.gr2 can now
    // be found and binds.
    EXPECT_FALSE(StateGraphBindCharacterFileReferencesForSetIndex(info, 0, &AnimationFileShelf::Load, &files));
    // Four requests from the first call and three from the second, in the order of the references;
    // idle.gr2 is absent from the second round because it is already bound.
    EXPECT_EQ(files.Requests(), (std::vector<std::string>{"walk.gr2", "renamed.gr2", "idle.gr2", "gone.gr2", "walk.gr2",
                                                          "renamed.gr2", "gone.gr2"}));
    EXPECT_EQ(characters.Reference(0, 3).SourceInfo, files.Info("gone.gr2"));
}

TEST_F(CharacterBindingTest, BindsEverySetEvenAfterOneFails)
{
    // The failing set comes first, so binding that stopped at the first failure would leave the
    // reference in "Extra" without its file.
    character_info* info =
        characters.Info({{"Base", {{"gone.gr2", 0, 0}}}, {"Extra", {{"idle.gr2", 0, 0}}}, {"Empty", {}}});
    EXPECT_FALSE(StateGraphBindCharacterFileReferences(info, &AnimationFileShelf::Load, &files));
    EXPECT_EQ(characters.Reference(1, 0).SourceInfo, files.Info("idle.gr2"));

    // The same idle.gr2 binds again in a second info, since what is bound is recorded in each
    // info's own references.
    character_info* complete = characters.Info({{"Base", {{"walk.gr2", 0, 0}}}, {"Extra", {{"idle.gr2", 0, 0}}}});
    EXPECT_TRUE(StateGraphBindCharacterFileReferences(complete, &AnimationFileShelf::Load, &files));
}

TEST_F(CharacterBindingTest, ReportsMisuse)
{
    character_info* info = characters.Info({{"Base", {{"walk.gr2", 0, 0}}}});
    EXPECT_FALSE(StateGraphBindCharacterFileReferences(nullptr, &AnimationFileShelf::Load, &files));
    EXPECT_FALSE(StateGraphBindCharacterFileReferences(info, nullptr, &files));
    // The info has one set, so 1 is the first index past the end and -1 the first below the start.
    EXPECT_FALSE(StateGraphBindCharacterFileReferencesForSetIndex(info, 1, &AnimationFileShelf::Load, &files));
    EXPECT_FALSE(StateGraphBindCharacterFileReferencesForSetIndex(info, -1, &AnimationFileShelf::Load, &files));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Info is NULL in StateGraphBindCharacterFileReferences\n",
                                  "RefCallback is NULL in StateGraphBindCharacterFileReferences\n",
                                  "SetIndex out of bounds in StateGraphBindCharacterFileReferencesForSetIndex\n",
                                  "SetIndex out of bounds in StateGraphBindCharacterFileReferencesForSetIndex\n",
                              }));
    // The arguments are checked before the callback is used, so none of these calls reaches the
    // shelf.
    EXPECT_TRUE(files.Requests().empty());
}
