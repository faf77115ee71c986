#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/FatalErrorScreen.h"
#include "foundation/diagnostics/TextScreen.h"
#include "tests/foundation/diagnostics/ScreenFixture.h"
#include "tests/foundation/diagnostics/WindowPng.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>

using ::testing::AllOf;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Run inside the death-test child: looks at what the screen drew on the first pass of its key loop,
// saves it as a picture, then holds the keys.
class FatalErrorScreenTest : public ScreenFixture
{
protected:
    void InspectScreenThenPress(std::vector<int> keys)
    {
        SetMessagePumpHook([this, keys] {
            const bool blue = m_window.GetPixel(WIDTH - 1, HEIGHT - 1) == TextScreen::BACKGROUND_COLOUR;
            const bool body = CountPixels(0, 112, WIDTH, 32, TextScreen::BODY_COLOUR) > 0;
            const std::string picture = ::testing::TempDir() + "velmora_fatal_error_screen.png";
            std::fprintf(stderr, "screen blue %d body %d saved %d\n", blue, body, SaveWindowAsPng(m_window, picture));
            for (int key : keys)
                SetKeyHeld(key, true);
        });
    }
};
} // namespace

TEST_F(FatalErrorScreenTest, ShowsMessageAndCallStackUntilBreak)
{
    EXPECT_EXIT(
        {
            InstallFatalErrorScreen();
            InspectScreenThenPress(Chord('B'));
            ReportFatalError("Shader '%s' could not be read", "Water");
        },
        ExitedWithCode(226), AllOf(HasSubstr("screen blue 1 body 1 saved 1"), Not(HasSubstr("MessageBox"))));
}

TEST_F(FatalErrorScreenTest, OldHandlerShowsTheBoxWithTheMessageAlone)
{
    EXPECT_EXIT(
        {
            InstallFatalErrorScreen();
            InspectScreenThenPress(Chord('O'));
            ReportFatalError("device lost");
        },
        ExitedWithCode(226), HasSubstr("MessageBox [Fatal Error, type 0x10]: device lost\n"));
}

TEST_F(FatalErrorScreenTest, SecondInstallationDoesNothing)
{
    EXPECT_EXIT(
        {
            const bool first = InstallFatalErrorScreen();
            const bool second = InstallFatalErrorScreen();
            std::fprintf(stderr, "%d %d %d\n", first, second, SetFatalErrorCallback(nullptr) == FatalErrorScreenCallback);
            std::exit(0);
        },
        ExitedWithCode(0), "1 0 1");
}

// "--autotest" keeps only the message box away: the screen still shows, and O still falls back to the
// box, which then writes to standard error.
TEST_F(FatalErrorScreenTest, AutotestRunsStillShowTheScreen)
{
    EXPECT_EXIT(
        {
            SetArguments({"--autotest"});
            InstallFatalErrorScreen();
            InspectScreenThenPress(Chord('O'));
            ReportFatalError("no device");
        },
        ExitedWithCode(226),
        AllOf(HasSubstr("screen blue 1 body 1 saved 1"), HasSubstr("no device"), Not(HasSubstr("MessageBox"))));
}

TEST_F(FatalErrorScreenTest, HeadlessRunsDoNotWait)
{
    // The key loop would wait for ever: make sure it is never entered.
    SetMessagePumpHook([] { std::_Exit(99); });
    EXPECT_EXIT(
        {
            SetCurrentWindow(nullptr);
            InstallFatalErrorScreen();
            ReportFatalError("no window");
        },
        ExitedWithCode(226), HasSubstr("Fatal Error: no window\nCallStack_s("));
    EXPECT_EXIT(
        {
            SetFatalErrorKeyboardPresent(false);
            InstallFatalErrorScreen();
            ReportFatalError("no keyboard");
        },
        ExitedWithCode(226), HasSubstr("Fatal Error: no keyboard\nCallStack_s("));
}
