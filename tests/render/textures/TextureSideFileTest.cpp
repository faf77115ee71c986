#include "render/textures/TextureSideFile.h"

#include "tests/render/textures/SideFileBytes.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
bool Parse(TextureSideFile& sideFile, const std::string& bytes, bool cube)
{
    return sideFile.Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                          cube, "wall.q7");
}
} // namespace

TEST(TextureSideFile, TheSizeTableIsPaddedToEightEntriesAndTheLevelsFollowIt)
{
    for (std::uint32_t count : {3u, 9u})
    {
        SideFileFields fields{21, 2, 1, count, 0x101, {}};
        std::string levels;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            fields.levelSizes.push_back(i + 1);
            levels += std::string(i + 1, static_cast<char>('a' + i));
        }
        const std::string bytes = SideFileBytes(fields, levels);
        TextureSideFile sideFile;
        ASSERT_TRUE(Parse(sideFile, bytes, false));
        EXPECT_EQ(sideFile.GetFormat(), 21u);
        EXPECT_EQ(sideFile.GetWidth(), 2u);
        EXPECT_EQ(sideFile.GetHeight(), 1u);
        EXPECT_EQ(sideFile.GetFlags(), 0x101u);
        ASSERT_EQ(sideFile.GetStoredLevelCount(), count);
        const std::size_t tableBytes = count == 3 ? 32 : 64;
        EXPECT_EQ(sideFile.GetLevelData(0), reinterpret_cast<const std::uint8_t*>(bytes.data()) + 64 + tableBytes);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sideFile.GetLevelData(2)), sideFile.GetLevelSize(2)), "ccc");
    }
}

TEST(TextureSideFile, ACubeFileStoresOnlyLevelZeroOfItsSixSquareFaces)
{
    const std::string faces = std::string(6 * 16, 'f');
    const std::string bytes = SideFileBytes({21, 2, 12, 3, 1, {96, 1000, 1000}}, faces);
    TextureSideFile sideFile;
    ASSERT_TRUE(Parse(sideFile, bytes, true));
    ASSERT_EQ(sideFile.GetStoredLevelCount(), 1u);
    EXPECT_EQ(sideFile.GetLevelSize(0), 96u);
    EXPECT_EQ(sideFile.GetLevelCount(), 3u);

    for (const std::uint32_t height : {0u, 6u, 13u})
    {
        CapturedLog log;
        EXPECT_FALSE(Parse(sideFile, SideFileBytes({21, 2, height, 1, 1, {96}}, faces), true)) << height;
        EXPECT_THAT(log.Messages(), ::testing::ElementsAre("TextureSideFile: 'wall.q7' claims 2 x " + std::to_string(height) +
                                                           " pixels, which is no stack of six square faces\n"));
    }
}

TEST(TextureSideFile, FilesTooShortForTheirHeaderTableOrLevelsAreRefused)
{
    const std::string complete = SideFileBytes({21, 4, 4, 2, 1, {64, 16}}, std::string(80, 'x'));
    std::string countless = complete;
    countless.replace(32, 4, "\xFF\xFF\xFF\xFF", 4);
    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {complete.substr(0, 63), "TextureSideFile: 'wall.q7' is shorter than its header (63 bytes)\n"},
        {complete.substr(0, 64 + 31), "TextureSideFile: 'wall.q7' ends inside its table of 2 level sizes\n"},
        {complete.substr(0, complete.size() - 1),
         "TextureSideFile: level 1 of 'wall.q7' needs 16 bytes, the file holds 15 more\n"},
        {SideFileBytes({21, 4, 4, 1, 1, {0xFFFFFFF0u}}, "x"),
         "TextureSideFile: level 0 of 'wall.q7' needs 4294967280 bytes, the file holds 1 more\n"},
        {countless, "TextureSideFile: 'wall.q7' ends inside its table of 4294967295 level sizes\n"},
        // Sizes the data cannot back: no pixels, or more pixels than level 0 holds at 4 bits each.
        {SideFileBytes({21, 8192, 0, 0, 1, {}}, ""), "TextureSideFile: 'wall.q7' claims 8192 x 0 pixels, which is no texture\n"},
        {SideFileBytes({21, 8192, 8192, 1, 1, {64}}, std::string(64, 'x')),
         "TextureSideFile: level 0 of 'wall.q7' holds 64 bytes, 8192 x 8192 pixels take at least 33554432\n"},
        {SideFileBytes({21, 4, 4, 0, 1, {}}, ""), "TextureSideFile: level 0 of 'wall.q7' holds 0 bytes, 4 x 4 pixels take at least 8\n"},
    };
    for (const auto& damaged : cases)
    {
        CapturedLog log;
        TextureSideFile sideFile;
        EXPECT_FALSE(Parse(sideFile, damaged.bytes, false)) << damaged.message;
        EXPECT_THAT(log.Messages(), ::testing::ElementsAre(damaged.message));
        EXPECT_EQ(sideFile.GetStoredLevelCount(), 0u);
    }
}
