#include "app/HeadlessLauncherUser.h"
#include "app/Launcher.h"
#include "app/LauncherModes.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/WindowClass.h"
#include "tests/app/UserFolderFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace
{
using Mode = RenderDevice::DisplayMode;

// The test modes carry no pixel format, so all of them get the same one.
std::vector<D3DDISPLAYMODE> ToAdapterModes(const std::vector<Mode>& modes)
{
    std::vector<D3DDISPLAYMODE> adapterModes;
    for (const Mode& mode : modes)
        adapterModes.push_back(D3DDISPLAYMODE{mode.width, mode.height, mode.refreshRate, D3DFMT_X8R8G8B8});
    return adapterModes;
}

// The order matters, because tests expect positions in this list: 1 is 1024 x 768, 2 and 3 are
// 1280 x 720 at 50 and 60 Hz, 4 and 5 are 1920 x 1080 at 50 and 60 Hz.
const std::vector<Mode> kMonitor = {{800, 600, 60},    {1024, 768, 60},  {1280, 720, 50},
                                    {1280, 720, 60},   {1920, 1080, 50}, {1920, 1080, 60}};

TEST(LauncherModesTest, PreselectionTakesTheFirstRuleThatFindsAMode)
{
    struct Case
    {
        const char* what;
        std::vector<Mode> modes;
        StoredDisplayMode stored;
        // Position in modes, or -1 when no rule finds one.
        std::int32_t expected;
    };
    const std::vector<Mode> small = {{640, 480, 60}, {800, 600, 60}, {800, 600, 75}};
    // A stored rate that the size does not have drops the stored size altogether: 1920 x 1080 at
    // 75 Hz leads to 1280 x 720 at position 2, not to another rate of 1920 x 1080. A stored rate
    // of 0 matches any rate, so the first one, at position 4, is taken. Zeros throughout stand for
    // no stored mode.
    const Case cases[] = {
        {"stored mode offered", kMonitor, {1920, 1080, 60}, 5},
        {"stored rate missing for the size", kMonitor, {1920, 1080, 75}, 2},
        {"stored rate 0 takes the first of the size", kMonitor, {1920, 1080, 0}, 4},
        {"no file: 1280 x 720 at any rate", kMonitor, {0, 0, 0}, 2},
        {"then 1024 x 768", {{800, 600, 60}, {1024, 768, 75}}, {0, 0, 0}, 1},
        {"then the screen size", small, {0, 0, 0}, 1},
        {"no rule finds one", {{640, 480, 60}}, {0, 0, 0}, -1},
    };
    // The screen size passed is 800 x 600. kMonitor has that mode at position 0, yet it is never
    // the answer there, because the screen size is the last rule.
    for (const Case& c : cases)
        EXPECT_EQ(FindPreselectedMode(c.modes, c.stored, 800, 600), c.expected) << c.what;
}

TEST(LauncherModesTest, SmallModesAreOfferedOnlyWhenNoLargeModeExists)
{
    // 1280 x 720 is not high enough to be offered beside larger modes.
    EXPECT_EQ(SelectOfferedModes(kMonitor), (std::vector<std::int32_t>{1, 4, 5}));
    // None of the three is large, as 1280 x 720 and 1024 x 700 are both too low, so the whole list
    // is offered.
    EXPECT_EQ(SelectOfferedModes({{640, 480, 60}, {1280, 720, 60}, {1024, 700, 60}}), (std::vector<std::int32_t>{0, 1, 2}));
    // 1024 x 768 itself counts as large, and this one mode is enough to hide the two smaller ones.
    EXPECT_EQ(SelectOfferedModes({{640, 480, 60}, {1024, 768, 60}, {800, 600, 75}}), (std::vector<std::int32_t>{1}));
}

class LauncherTest : public UserFolderFixture
{
protected:
    LauncherTest()
    {
        D3D9StandIn::Restore();
        D3D9StandIn::SetDisplayModes(ToAdapterModes(kMonitor));
        ResetMessageQueue();
        // A mode that kMonitor has but the launcher does not offer. If the width is still 1280
        // after a run, the launcher has not stored a choice.
        g_chosenDisplayMode = StoredDisplayMode{1280, 720, 60};
    }

    ~LauncherTest() override
    {
        // The callback set by Run captures this fixture, so it is dropped before the fixture is
        // gone.
        SetDialogUser(nullptr);
        ResetMessageQueue();
        D3D9StandIn::Restore();
    }

    // Runs the launcher with a user that records the dialog as it was offered, then acts.
    INT_PTR Run(const std::function<void(Dialog&)>& act)
    {
        SetDialogUser([this, act](Dialog& dialog) {
            // Copied before the user acts, so the checks see the dialog as it opened, and still
            // can once it has closed.
            m_offered = dialog;
            act(dialog);
        });
        return RunLauncher(Folder());
    }

    // Needs a Run first, since m_offered is empty until then. The same goes for Selection and
    // OkEnabled.
    std::vector<std::string> ListTexts() const
    {
        std::vector<std::string> texts;
        for (const ListBoxItem& item : m_offered->FindControl(LAUNCHER_MODE_LIST)->items)
            texts.push_back(item.text);
        return texts;
    }

    // Position among the offered modes, not among the adapter's. For kMonitor, 1920 x 1080 at 60
    // Hz is adapter mode 5 but list item 2.
    std::int32_t Selection() const { return m_offered->FindControl(LAUNCHER_MODE_LIST)->selection; }
    bool OkEnabled() const { return m_offered->FindControl(LAUNCHER_OK_BUTTON)->enabled; }

    // Filled only by Run. Tests that set their own user and call RunLauncher directly leave it
    // empty.
    std::optional<Dialog> m_offered;
};

TEST_F(LauncherTest, OfferedModesPreselectTheStoredModeAndOkStoresTheChoice)
{
    WriteFile("ZMK3.ini", "1920x1080x60");
    const INT_PTR result = Run([](Dialog& dialog) { ClickButton(dialog, LAUNCHER_OK_BUTTON); });

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"1024 x 768 (60 Hz)", "1920 x 1080 (50 Hz)", "1920 x 1080 (60 Hz)"}));
    EXPECT_EQ(Selection(), 2);
    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(g_chosenDisplayMode.width, 1920);
    EXPECT_EQ(g_chosenDisplayMode.height, 1080);
    EXPECT_EQ(g_chosenDisplayMode.refreshRate, 60);
    EXPECT_EQ(ReadFile("ZMK3.ini"), "1920x1080x60");
    EXPECT_FALSE(FileExists("ZMK3.ini.tmp"));
}

TEST_F(LauncherTest, AFileWithTwoNumbersCountsAsMissing)
{
    // No mode here is large, so all three are listed. With nothing usable stored, the 1280 x 720
    // rule takes the first rate in the list, 50 Hz.
    D3D9StandIn::SetDisplayModes(ToAdapterModes({{800, 600, 60}, {1280, 720, 50}, {1280, 720, 60}}));
    WriteFile("ZMK3.ini", "1920x1080");
    Run([](Dialog&) {});
    EXPECT_EQ(ListTexts()[static_cast<std::size_t>(Selection())], "1280 x 720 (50 Hz)");
}

TEST_F(LauncherTest, OkWritesTheModeAsExactlyOneLineWithoutLineEnd)
{
    D3D9StandIn::SetDisplayModes(ToAdapterModes({{640, 480, 60}, {800, 600, 60}, {800, 600, 75}}));
    // No mode has this size, and 1280 x 720 and 1024 x 768 are missing as well, so no rule
    // preselects anything. Choosing item 2 is what enables OK.
    SetScreenSize(1024, 768);
    const INT_PTR result = Run([](Dialog& dialog) {
        EXPECT_FALSE(ClickButton(dialog, LAUNCHER_OK_BUTTON)) << "nothing is preselected, so OK is disabled";
        ASSERT_TRUE(SelectListItem(dialog, LAUNCHER_MODE_LIST, 2));
        ClickButton(dialog, LAUNCHER_OK_BUTTON);
    });
    // The screen size is shared by the whole process, so it is set again for the tests that
    // follow.
    SetScreenSize(1920, 1080);

    EXPECT_EQ(result, IDOK);
    // Compares the whole content of the file, so a trailing line end would fail the test.
    EXPECT_EQ(ReadFile("ZMK3.ini"), "800x600x75");
    EXPECT_EQ(g_chosenDisplayMode.refreshRate, 75);
}

TEST_F(LauncherTest, WithoutAUserFolderTheChoiceIsKeptButNoFileIsWrittenOrRead)
{
    // With an empty folder name, a bare file name would land in the current directory. The file
    // must not exist beforehand, or the later check would prove nothing.
    const std::filesystem::path stray = std::filesystem::current_path() / "ZMK3.ini";
    ASSERT_FALSE(std::filesystem::exists(stray));
    // Sets the user directly because Run always passes the fixture's folder, and this test needs
    // an empty one.
    SetDialogUser([](Dialog& dialog) {
        ASSERT_TRUE(SelectListItem(dialog, LAUNCHER_MODE_LIST, 0));
        ClickButton(dialog, LAUNCHER_OK_BUTTON);
    });
    CapturedLog log;
    EXPECT_EQ(RunLauncher(String()), IDOK);
    EXPECT_EQ(g_chosenDisplayMode.width, 1024);
    EXPECT_FALSE(std::filesystem::exists(stray)) << "nothing is written outside the user folder";
    EXPECT_TRUE(log.Contains("The display mode is not stored: there is no user folder\n"));
}

TEST_F(LauncherTest, QuittingStartsNothingAndWritesNoFile)
{
    // The Quit button and closing the window have to end alike: IDCANCEL, no file, the chosen mode
    // unchanged and the dialog's font released.
    const std::function<void(Dialog&)> quitters[] = {
        [](Dialog& dialog) { ClickButton(dialog, LAUNCHER_QUIT_BUTTON); },
        [](Dialog& dialog) { CloseDialog(dialog); },
    };
    for (const auto& quit : quitters)
    {
        EXPECT_EQ(Run(quit), IDCANCEL);
        EXPECT_FALSE(FileExists("ZMK3.ini"));
        EXPECT_EQ(g_chosenDisplayMode.width, 1280);
        EXPECT_EQ(GetLiveFontCount(), 0);
    }
}

TEST_F(LauncherTest, TheStartRemovesWhatAnInterruptedWriteOfTheModeLeft)
{
    WriteFile("ZMK3.ini", "1920x1080x60");
    // Holds a different mode from the real file, so the preselection shows which of the two was
    // read. The user quits without storing anything, so the removal cannot come from a new write.
    WriteFile("ZMK3.ini.tmp", "1024x768x60");
    EXPECT_EQ(Run([](Dialog& dialog) { ClickButton(dialog, LAUNCHER_QUIT_BUTTON); }), IDCANCEL);
    EXPECT_EQ(ListTexts()[static_cast<std::size_t>(Selection())], "1920 x 1080 (60 Hz)");
    EXPECT_FALSE(FileExists("ZMK3.ini.tmp"));
    EXPECT_EQ(ReadFile("ZMK3.ini"), "1920x1080x60");
}

TEST_F(LauncherTest, DialogShowsTheTitleTextsAndColoursAndPostsQuitWhenDestroyed)
{
    Run([](Dialog& dialog) {
        // Starts with colours that are neither black nor white, so the values checked below must
        // have been set by the dialog.
        ControlDrawContext context{0x123456u, 0x654321u};
        EXPECT_EQ(QueryStaticControlColours(dialog, LAUNCHER_PROMPT_TEXT, context),
                  reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH)));
        EXPECT_EQ(context.textColour, 0x000000u);
        EXPECT_EQ(context.backgroundColour, 0xFFFFFFu);
        // Read inside the callback because the font is deleted when the dialog ends; a pointer
        // kept in m_offered would no longer be valid.
        const Font* font = dialog.FindControl(LAUNCHER_TITLE_TEXT)->font;
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->face, "Arial");
        EXPECT_EQ(font->height, 24);
        ClickButton(dialog, LAUNCHER_OK_BUTTON);
    });

    EXPECT_EQ(m_offered->GetCaption(), "Velmora");
    EXPECT_EQ(m_offered->FindControl(LAUNCHER_TITLE_TEXT)->text, "VELMORA -\rTRIVANE");
    // The umlauts are single bytes, \xE4 and \xF6, not UTF-8. Each escape ends where it should
    // only because the next letter, h or s, is not a hexadecimal digit.
    EXPECT_EQ(m_offered->FindControl(LAUNCHER_PROMPT_TEXT)->text, "W\xE4hle Deine Aufl\xF6sung:");
    EXPECT_EQ(GetLiveFontCount(), 0) << "the font is deleted when the dialog ends";

    MSG message;
    // ASSERT ends the test when the queue is empty, so message is not read without having been
    // filled.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(LauncherTest, DialogIsACentredModalFrameWithADefaultOkAndANotifyingList)
{
    Run([](Dialog&) {});
    EXPECT_EQ(m_offered->GetStyle(), DS_MODALFRAME | DS_CENTER | WS_CAPTION | WS_SYSMENU);
    // Styles are compared for equality, so an extra bit fails too. SS_LEFT and BS_PUSHBUTTON are
    // 0, so those controls must have no style bits at all.
    const std::pair<std::int32_t, std::uint32_t> styles[] = {
        {LAUNCHER_OK_BUTTON, BS_DEFPUSHBUTTON},
        {LAUNCHER_QUIT_BUTTON, BS_PUSHBUTTON},
        {LAUNCHER_FRAME, SS_WHITEFRAME},
        {LAUNCHER_BITMAP_RESOURCE, SS_BITMAP},
        {LAUNCHER_MODE_LIST, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
        {LAUNCHER_PROMPT_TEXT, SS_LEFT},
        {LAUNCHER_TITLE_TEXT, SS_LEFT},
    };
    for (const auto& [id, style] : styles)
        EXPECT_EQ(m_offered->FindControl(id)->style, style) << "control " << id;
}

TEST_F(LauncherTest, HeadlessUserPicksTheRequestedModeOrElseThePreselectionOrElseTheFirstMode)
{
    const struct
    {
        std::vector<String> arguments;
        INT_PTR result;
        const char* written;
    } cases[] = {
        // 1280 x 720 is preselected but not offered: the first offered mode is taken.
        {{}, IDOK, "1024x768x60"},
        {{"--display-mode=1920x1080x50"}, IDOK, "1920x1080x50"},
        // Not listed (800 x 600 is, but not offered): refused, the file stays as it was.
        {{"--display-mode=333x333x60"}, IDCANCEL, "1920x1080x50"},
        {{"--display-mode=800x600x60"}, IDCANCEL, "1920x1080x50"},
        {{"--display-mode=1920x1080x0"}, IDOK, "1920x1080x50"},
        {{"--display-mode=1920x1080x60"}, IDOK, "1920x1080x60"},
    };
    for (const auto& c : cases)
    {
        // Filled beforehand, so that the accepted cases prove the text is emptied and not merely
        // left alone.
        std::string refusal = "left from before";
        SetDialogUser(MakeHeadlessLauncherUser(c.arguments, refusal));
        EXPECT_EQ(RunLauncher(Folder()), c.result);
        EXPECT_EQ(ReadFile("ZMK3.ini"), c.written);
        if (c.result == IDCANCEL)
        {
            EXPECT_EQ(refusal, "option '" + std::string(c.arguments[0].GetCString()) +
                                   "': the launcher does not list this mode (it lists 1024 x 768 (60 Hz), "
                                   "1920 x 1080 (50 Hz), 1920 x 1080 (60 Hz))");
        }
        else
        {
            EXPECT_EQ(refusal, "");
        }
        // The user was made with refusal, which goes out of scope at the end of each turn, so it
        // is removed first.
        SetDialogUser(nullptr);
    }
}

TEST_F(LauncherTest, HeadlessUserQuitsWhenNothingCanBeConfirmed)
{
    // With no modes there is nothing to select and OK cannot be used, so the headless user has to
    // quit instead of waiting for a choice.
    D3D9StandIn::SetDisplayModes({});
    std::string refusal;
    SetDialogUser(MakeHeadlessLauncherUser({}, refusal));
    EXPECT_EQ(RunLauncher(Folder()), IDCANCEL);
    EXPECT_FALSE(FileExists("ZMK3.ini"));
}
} // namespace
