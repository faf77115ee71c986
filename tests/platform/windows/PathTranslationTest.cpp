/*
 * Translates Windows paths to Linux ones, first by drive mapping and separators, then by matching
 * names on disk without regard to letter case. Drive mappings outlast a call, so both tests clear
 * theirs at the end by mapping the drive to an empty folder.
 */
#include "platform/windows/PathTranslation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(PathTranslation, BackslashesAndDrivesBecomeLinuxPaths)
{
    // Mapped in lower case with a trailing slash, yet the rows expect "D:" to match as well and no
    // doubled slash in the result.
    MapDriveToFolder('d', "/srv/game/");
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"D:\\nowhere\\File.TXT", "/srv/game/nowhere/File.TXT"},
        {"d:nowhere", "/srv/game/nowhere"},
        {"Q:\\nowhere\\x", "/nowhere/x"}, // an unmapped drive stands for the root
        {"relative\\nowhere\\x", "relative/nowhere/x"},
        {"", ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(TranslatePath(test.path), test.expected) << test.path;
    MapDriveToFolder('D', "");
    EXPECT_EQ(TranslatePath("D:\\nowhere"), "/nowhere");
}

TEST(PathTranslation, NamesNotFoundAsSpelledAreLookedUpIgnoringLetterCase)
{
    // The process id keeps test runs that share a temporary directory out of each other's files.
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / ("velmora_PathTranslation_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Data" / "Sub");
    std::ofstream(root / "Data" / "Sub" / "File.Bin") << "x";
    MapDriveToFolder('E', root.string());

    EXPECT_EQ(TranslatePath("E:\\DATA\\sub\\file.bin"), (root / "Data/Sub/File.Bin").string());
    // "data" and "SUB" are found as "Data" and "Sub"; "new" does not exist, so it and "deeper.bin"
    // are taken over as written.
    EXPECT_EQ(TranslatePath("E:\\data\\SUB\\new\\deeper.bin"), (root / "Data/Sub/new/deeper.bin").string())
        << "from the first missing component on, the spelling stays";
    EXPECT_EQ(TranslatePath("E:\\data\\sub\\"), (root / "Data/Sub/").string());
    // The folder spelled right, the file not.
    EXPECT_EQ(TranslatePath("E:\\Data\\Sub\\FILE.BIN"), (root / "Data/Sub/File.Bin").string());
    // The literal holds two backslashes in a row, which come out as one slash.
    EXPECT_EQ(TranslatePath("E:\\Data\\\\Sub\\FILE.BIN"), (root / "Data/Sub/File.Bin").string());
    EXPECT_EQ(TranslatePath("E:\\Data\\Sub\\missing.bin"), (root / "Data/Sub/missing.bin").string());

    MapDriveToFolder('E', "");
    std::filesystem::remove_all(root);
}
