/*
 * Drives a TextScreen with scripted keys and reads back its state and the pixels it drew.
 * ScriptKeys supplies one set of held keys for each pass of the message loop inside Run, and the
 * fixture's window receives the drawing. The tests call Reset before Run or DrawText; it also
 * returns the page and the request for the previous handler to their starting values.
 */
#include "foundation/diagnostics/TextScreen.h"
#include "tests/foundation/diagnostics/ScreenFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
constexpr std::int32_t kAllKeys[] = {'B', 'O', VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
constexpr std::int32_t kOnlyBreak[] = {'B'};
} // namespace

using TextScreenTest = ScreenFixture;

TEST_F(TextScreenTest, IsHandedOutOnce)
{
    TextScreen screen(kAllKeys, 6, "Header", "Help");
    EXPECT_TRUE(screen.Acquire());
    EXPECT_FALSE(screen.Acquire());
}

TEST_F(TextScreenTest, ScrollingStopsAtFirstAndLastLine)
{
    TextScreen screen(kAllKeys, 6, "Header", "Help");
    const char* text = "one\ntwo\nthree\n";
    screen.Reset(text);
    EXPECT_EQ(screen.GetScrollLimit(), 3);

    // Both Up passes leave the scroll at 0; the five Down passes take it to 1, 2, 3 and then hold
    // it at the limit. The closing B ends Run; without it the last keys would stay held and the
    // loop would go on.
    ScriptKeys({Chord(VK_UP), Chord(VK_UP), Chord(VK_DOWN), Chord(VK_DOWN), Chord(VK_DOWN), Chord(VK_DOWN),
                Chord(VK_DOWN), Chord('B')});
    screen.Run(text);
    EXPECT_EQ(screen.GetScroll(), 3);
    EXPECT_FALSE(screen.IsPreviousRequested());
}

TEST_F(TextScreenTest, KeysNeedTheModifiersAndTheAllowedList)
{
    TextScreen screen(kAllKeys, 6, "Header", "Help");
    screen.Reset("a\nb\n");
    // B alone and Shift+Ctrl+B do nothing; the header page does not scroll; O asks for the old handler.
    ScriptKeys({{'B'}, {VK_LSHIFT, VK_LCONTROL, 'B'}, Chord(VK_RIGHT), Chord(VK_DOWN), Chord('O')});
    screen.Run("a\nb\n");
    EXPECT_EQ(screen.GetPage(), TextScreen::HEADER_PAGE);
    EXPECT_EQ(screen.GetScroll(), 0);
    EXPECT_TRUE(screen.IsPreviousRequested());

    screen.Reset("a\nb\n");
    EXPECT_FALSE(screen.IsPreviousRequested());
    EXPECT_EQ(screen.GetPage(), TextScreen::TEXT_PAGE);

    TextScreen breakOnly(kOnlyBreak, 1, "Header", "Help");
    breakOnly.Reset("a\nb\n");
    // O and Down are outside the one-key list and change nothing; B is in it and ends the run.
    ScriptKeys({Chord('O'), Chord(VK_DOWN), Chord('B')});
    breakOnly.Run("a\nb\n");
    EXPECT_FALSE(breakOnly.IsPreviousRequested());
    EXPECT_EQ(breakOnly.GetScroll(), 0);
}

TEST_F(TextScreenTest, QuitMessageEndsTheProcess)
{
    TextScreen screen(kAllKeys, 6, "Header", "Help");
    screen.Reset("a\n");
    // The quit message is posted inside the child process, so the parent's queue stays empty.
    EXPECT_EXIT(
        {
            PostQuitMessage(0);
            screen.Run("a\n");
        },
        ::testing::ExitedWithCode(226), "");
}

TEST_F(TextScreenTest, LinesAreCutTo254Characters)
{
    const std::string text = "first\n" + std::string(300, 'x') + "\nlast";
    // 254 characters, a line feed and the terminating zero fill exactly 256 bytes.
    char line[256];
    TextScreen::GetLine(text.c_str(), 0, line);
    EXPECT_STREQ(line, "first\n");
    TextScreen::GetLine(text.c_str(), 1, line);
    EXPECT_EQ(std::string(line), std::string(254, 'x') + "\n");
    TextScreen::GetLine(text.c_str(), 2, line);
    EXPECT_STREQ(line, "last\n");
    TextScreen::GetLine(text.c_str(), 5, line);
    EXPECT_STREQ(line, "\n");
}

TEST_F(TextScreenTest, DrawsBarHeaderHelpAndBody)
{
    TextScreen screen(kAllKeys, 6, "Header", nullptr);
    screen.Reset("body\nhidden after scroll\n");
    screen.DrawText("body\nhidden after scroll\n");

    EXPECT_EQ(m_window.GetPixel(WIDTH - 1, HEIGHT - 1), TextScreen::BACKGROUND_COLOUR);
    EXPECT_EQ(m_window.GetPixel(WIDTH - 1, 0), TextScreen::BAR_COLOUR);
    EXPECT_EQ(m_window.GetPixel(WIDTH - 1, 16), TextScreen::BACKGROUND_COLOUR);
    EXPECT_GT(CountPixels(0, 0, 6 * 8, 16, TextScreen::HEADER_COLOUR), 0);
    // A null help draws "help is NULL": 12 characters.
    EXPECT_GT(CountPixels(11 * 8, 48, 8, 16, TextScreen::HELP_COLOUR), 0);
    EXPECT_EQ(CountPixels(12 * 8, 48, 8, 16, TextScreen::HELP_COLOUR), 0);
    // Body rows are 16 pixels high from 112: the first line covers 112 to 127 and the second 128
    // to 143, so nothing in the body's colour may appear from 144 down.
    EXPECT_GT(CountPixels(0, 112, 4 * 8, 16, TextScreen::BODY_COLOUR), 0);
    EXPECT_GT(CountPixels(0, 128, WIDTH, 16, TextScreen::BODY_COLOUR), 0);
    EXPECT_EQ(CountPixels(0, 144, WIDTH, HEIGHT - 144, TextScreen::BODY_COLOUR), 0);
}
