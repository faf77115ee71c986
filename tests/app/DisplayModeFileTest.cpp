#include "app/DisplayModeFile.h"
#include "tests/app/UserFolderFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(DisplayModeTextTest, ReadsThreeNumbersAsTheScanDoesAndSaturatesHugeOnes)
{
    struct Case
    {
        const char* text;
        bool read;
        StoredDisplayMode expected;
    };
    const Case cases[] = {
        {"1280x720x60", true, {1280, 720, 60}},
        {" +800x\t-600x 75 and more", true, {800, -600, 75}},
        {"99999999999999999999x720x60", true, {2147483647, 720, 60}},
        {"1x-99999999999x0", true, {1, -2147483647 - 1, 0}},
        {"1920x1080", false, {7, 7, 7}},
        {"1920 x1080x60", false, {7, 7, 7}},
        {"x1x2x3", false, {7, 7, 7}},
        {"", false, {7, 7, 7}},
    };
    for (const Case& c : cases)
    {
        StoredDisplayMode mode{7, 7, 7};
        EXPECT_EQ(ParseDisplayModeText(c.text, mode), c.read) << c.text;
        EXPECT_EQ(mode.width, c.expected.width) << c.text;
        EXPECT_EQ(mode.height, c.expected.height) << c.text;
        EXPECT_EQ(mode.refreshRate, c.expected.refreshRate) << c.text;
    }
}

class DisplayModeFileTest : public UserFolderFixture
{
};

TEST_F(DisplayModeFileTest, AFileThatHoldsNoDisplayModeIsReportedAndReadAsNone)
{
    const char* const garbage[] = {"", "\x89PNG\r\n", "1920x1080", "0x0x0", "-1920x1080x60", "1920x1080x-60"};
    for (const char* text : garbage)
    {
        WriteFile("ZMK3.ini", text);
        CapturedLog log;
        const StoredDisplayMode mode = ReadDisplayModeFile(Folder());
        EXPECT_EQ(mode.width, 0) << text;
        EXPECT_EQ(mode.height, 0) << text;
        EXPECT_EQ(mode.refreshRate, 0) << text;
        EXPECT_TRUE(log.Contains("The display-mode file '" + FilePath("ZMK3.ini") +
                                 "' holds no display mode WIDTHxHEIGHTxRATE; the launcher's default applies and "
                                 "replaces it"))
            << text;
    }
    WriteFile("ZMK3.ini", "1920x1080x0");
    CapturedLog log;
    EXPECT_EQ(ReadDisplayModeFile(Folder()).width, 1920);
    EXPECT_FALSE(log.Contains("display-mode file"));
}

TEST_F(DisplayModeFileTest, OnlyTheStartOfAnOversizedFileIsRead)
{
    std::string digitsRunOn = "1920x1080x50";
    digitsRunOn.append(1 << 20, '7');
    WriteFile("ZMK3.ini", digitsRunOn);
    StoredDisplayMode mode = ReadDisplayModeFile(Folder());
    EXPECT_EQ(mode.width, 1920);
    EXPECT_EQ(mode.refreshRate, 2147483647);

    // Blanks the scan would skip, then a mode behind the part that is read.
    std::string blanksFirst(8192, ' ');
    blanksFirst += "1920x1080x50";
    WriteFile("ZMK3.ini", blanksFirst);
    mode = ReadDisplayModeFile(Folder());
    EXPECT_EQ(mode.width, 0);
    EXPECT_EQ(mode.height, 0);
    EXPECT_EQ(mode.refreshRate, 0);
}
} // namespace
