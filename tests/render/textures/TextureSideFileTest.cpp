/*
 * Runs the texture side-file reader over byte strings built in memory and checks the values it
 * takes, the messages it logs and where it leaves the file. SideFileBytes lays out a header, a
 * table of level sizes and the level data; Parse hands them over through a memory file.
 * CapturedLog collects what the reader reports meanwhile, so a refusal is checked by its exact
 * text as well as by the false result.
 */
#include "render/textures/TextureSideFile.h"

#include "data/files/File.h"

#include "tests/render/textures/SideFileBytes.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Parses the bytes through a memory file over them, which the caller may go on reading.
bool Parse(TextureSideFile& sideFile, File& file, std::string& bytes, bool cube)
{
    file.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
    return sideFile.Parse(file, cube, "wall.q7");
}

// For tests that need only the parsed fields. The string is taken by value because the memory file
// needs a writable buffer, and as a parameter it outlives the local file reading from it.
bool Parse(TextureSideFile& sideFile, std::string bytes, bool cube)
{
    File file;
    return Parse(sideFile, file, bytes, cube);
}

// The reader's messages, without the lines the memory file logs for each read.
std::vector<std::string> ReaderMessages(const CapturedLog& log)
{
    std::vector<std::string> messages;
    // Searching backwards from position 0 can match only at the start, so a message with "Read: "
    // further in is kept.
    for (const std::string& message : log.Messages())
        if (message.rfind("Read: ", 0) != 0)
            messages.push_back(message);
    return messages;
}
} // namespace

TEST(TextureSideFile, TheSizeTableIsPaddedToEightEntriesAndTheLevelsFollowIt)
{
    // One count below eight entries and one above, so that both a single padded block and a second
    // one are covered.
    for (std::uint32_t count : {3u, 9u})
    {
        // Two pixels at the minimum of 4 bits take one byte, so the one-byte level 0 is just large
        // enough to be accepted.
        SideFileFields fields{21, 2, 1, count, 0x101, {}};
        std::string levels;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            fields.levelSizes.push_back(i + 1);
            levels += std::string(i + 1, static_cast<char>('a' + i));
        }
        std::string bytes = SideFileBytes(fields, levels);
        TextureSideFile sideFile;
        File file;
        ASSERT_TRUE(Parse(sideFile, file, bytes, false));
        EXPECT_EQ(sideFile.GetFormat(), 21u);
        EXPECT_EQ(sideFile.GetWidth(), 2u);
        EXPECT_EQ(sideFile.GetHeight(), 1u);
        EXPECT_EQ(sideFile.GetFlags(), 0x101u);
        ASSERT_EQ(sideFile.GetStoredLevelCount(), count);
        // Three entries are padded to 8 and nine to 16, at 4 bytes an entry: 32 and 64 bytes after
        // the 64-byte header.
        const std::size_t tableBytes = count == 3 ? 32 : 64;
        EXPECT_EQ(file.Tell(), 64 + tableBytes);
        // Levels 0 to 2 hold 1 + 2 + 3 bytes, so these six show that parsing stopped exactly at
        // the level data.
        std::string firstLevels(6, '\0');
        file.Read(firstLevels.data(), 6);
        EXPECT_EQ(firstLevels, "abbccc");
        EXPECT_EQ(sideFile.GetLevelSize(2), 3u);
    }
}

TEST(TextureSideFile, ACubeFileStoresOnlyLevelZeroOfItsSixSquareFaces)
{
    const std::string faces = std::string(6 * 16, 'f');
    // Six faces of 2 x 2 pixels at 4 bytes each make 96 bytes. Levels 1 and 2 claim 1000 bytes
    // that are not there, which must not matter for a cube; the header's count of 3 is still
    // reported by GetLevelCount.
    const std::string bytes = SideFileBytes({21, 2, 12, 3, 1, {96, 1000, 1000}}, faces);
    TextureSideFile sideFile;
    ASSERT_TRUE(Parse(sideFile, bytes, true));
    ASSERT_EQ(sideFile.GetStoredLevelCount(), 1u);
    EXPECT_EQ(sideFile.GetLevelSize(0), 96u);
    EXPECT_EQ(sideFile.GetLevelCount(), 3u);
}

TEST(TextureSideFile, TheFieldsAreTakenAsTheyStandAndLoggedStraightAfterTheHeader)
{
    // What only the device can judge: no pixels, a level 0 smaller than the format needs (4 x 4 pixels of
    // 32 bits take 64 bytes), a cube whose height is no six times its width.
    const struct
    {
        std::string bytes;
        bool cube;
        const char* info;
    } cases[] = {
        {SideFileBytes({21, 8192, 0, 0, 1, {}}, ""), false,
         "Info: Width: 8192   Height: 0   Format:  (21)   MipLevels: 0   Flags: 1"},
        {SideFileBytes({21, 4, 4, 1, 1, {8}}, std::string(8, 'x')), false,
         "Info: Width: 4   Height: 4   Format:  (21)   MipLevels: 1   Flags: 1"},
        {SideFileBytes({21, 2, 13, 1, 1, {96}}, std::string(96, 'f')), true,
         "Info: Width: 2   Height: 13   Format:  (21)   MipLevels: 1   Flags: 1"},
    };
    // The size check passes in each case: 0 pixels need 0 bytes, 16 pixels at 4 bits need exactly
    // the 8 given, and the cube's 6 x 2 x 2 pixels need 12 of its 96.
    for (const auto& taken : cases)
    {
        CapturedLog log;
        TextureSideFile sideFile;
        EXPECT_TRUE(Parse(sideFile, taken.bytes, taken.cube)) << taken.info;
        EXPECT_THAT(ReaderMessages(log), ::testing::ElementsAre(taken.info));
    }
}

TEST(TextureSideFile, FilesTooShortForTheirHeaderTableOrLevelsAreRefused)
{
    const std::string complete = SideFileBytes({21, 4, 4, 2, 1, {64, 16}}, std::string(80, 'x'));
    std::string countless = complete;
    // The level count stands at byte 32. With all bits set it is logged as -1 in the signed info
    // line and as 4294967295 in the refusal; rounding it up to eight entries in 32 bits would wrap
    // to 0 and let the table seem to fit.
    countless.replace(32, 4, "\xFF\xFF\xFF\xFF", 4);
    const std::string info = "Info: Width: 4   Height: 4   Format:  (21)   MipLevels: 2   Flags: 1";
    // The complete file has 64 + 32 + 80 = 176 bytes. The first three cases stop one byte short of
    // the end of the header, the table and level 1; in the last of these, level 0 takes 64 of the
    // 79 bytes left and 15 remain.
    const struct
    {
        std::string bytes;
        std::vector<std::string> messages;
    } cases[] = {
        {complete.substr(0, 63), {"TextureSideFile: 'wall.q7' is shorter than its header (63 bytes)\n"}},
        {complete.substr(0, 64 + 31), {info, "TextureSideFile: 'wall.q7' ends inside its table of 2 level sizes\n"}},
        {complete.substr(0, complete.size() - 1),
         {info, "TextureSideFile: level 1 of 'wall.q7' needs 16 bytes, the file holds 15 more\n"}},
        {SideFileBytes({21, 4, 4, 1, 1, {0xFFFFFFF0u}}, "x"),
         {"Info: Width: 4   Height: 4   Format:  (21)   MipLevels: 1   Flags: 1",
          "TextureSideFile: level 0 of 'wall.q7' needs 4294967280 bytes, the file holds 1 more\n"}},
        {countless,
         {"Info: Width: 4   Height: 4   Format:  (21)   MipLevels: -1   Flags: 1",
          "TextureSideFile: 'wall.q7' ends inside its table of 4294967295 level sizes\n"}},
        // More pixels than level 0 holds at 4 bits each; a cube counts six faces of its width.
        {SideFileBytes({21, 8192, 8192, 1, 1, {64}}, std::string(64, 'x')),
         {"Info: Width: 8192   Height: 8192   Format:  (21)   MipLevels: 1   Flags: 1",
          "TextureSideFile: level 0 of 'wall.q7' holds 64 bytes, its 67108864 pixels take at least 33554432\n"}},
        {SideFileBytes({21, 4, 4, 0, 1, {}}, ""),
         {"Info: Width: 4   Height: 4   Format:  (21)   MipLevels: 0   Flags: 1",
          "TextureSideFile: level 0 of 'wall.q7' holds 0 bytes, its 16 pixels take at least 8\n"}},
    };
    for (const auto& damaged : cases)
    {
        CapturedLog log;
        TextureSideFile sideFile;
        EXPECT_FALSE(Parse(sideFile, damaged.bytes, false)) << damaged.messages.back();
        EXPECT_EQ(ReaderMessages(log), damaged.messages);
        // A refused file leaves no stored levels behind, even where level 0 had fitted before
        // level 1 failed.
        EXPECT_EQ(sideFile.GetStoredLevelCount(), 0u);
    }

    CapturedLog log;
    TextureSideFile cube;
    // The height of 0 would give no pixels in a flat texture. As a cube it counts 6 x 8192 x 8192
    // = 402653184 pixels, which take half as many bytes at 4 bits.
    EXPECT_FALSE(Parse(cube, SideFileBytes({21, 8192, 0, 1, 1, {96}}, std::string(96, 'f')), true));
    EXPECT_TRUE(log.Contains("TextureSideFile: level 0 of 'wall.q7' holds 96 bytes, its 402653184 pixels take at least 201326592\n"));
}
