#include "app/gamestates/GameStateStack.h"
#include "tests/support/ui/FlashCursorAtRest.h"
#include "tests/ui/base/SampleInterfaceFiles.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/UiPopupUi.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/popups/PopupBox.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// The message box of the sample data, with the hotspot manager and the Flash cursor put back after
// each test.
class PopupBoxTest : public FlashFixture
{
protected:
    static constexpr const char* WINDOW = "messageBox.messageWindow.";

    // The movie has to be in place before a test constructs a box, because the constructor loads
    // it.
    PopupBoxTest() { CopySampleFile(m_folder, "Common/Gui/Misc/MessageBox.swf"); }

    ~PopupBoxTest() override
    {
        HotspotManager& hotspots = *HotspotManager::GetInstance();
        // The hotspot manager outlives the test and holds a plain pointer. The boxes are locals of
        // the test body and are gone by now, so the pointer must not stay behind.
        hotspots.SetActiveElement(nullptr);
        hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
        ShutDownFlashCursorToRest();
    }

    // A member below the window as the player holds it.
    static std::string Member(const PopupBox& box, const std::string& path)
    {
        // Using at() makes a misspelled or missing member throw instead of comparing as an empty
        // text. Strings come back with their quotes.
        return SwfStandIn::GetVariables(box.GetMovie()->GetPlayer()).at(WINDOW + path);
    }

    // In the order headline, message text, full-width text: {"true", "true", "false"} is the
    // normal layout and {"false", "false", "true"} the full-width one.
    static std::vector<std::string> Layout(const PopupBox& box)
    {
        return {Member(box, "headline.visible"), Member(box, "messageBoxText.visible"),
                Member(box, "fullText.visible")};
    }
};

TEST_F(PopupBoxTest, TheBoxLoadsHiddenWithItsButtonHotspotsAndDrawsAboveThePauseMenu)
{
    PopupBox box;
    ASSERT_TRUE(box.HasMovie());
    EXPECT_FALSE(box.IsVisible());
    EXPECT_EQ(box.GetHotspotCount(), 2);
    FlashFile* pause = Shown("pause", 2000);
    box.SetVisible(true);
    // Drops the draws recorded so far, so the list holds this one pass. What is drawn later covers
    // what came before, so the box has to be last.
    ClearLogs();
    Draw();
    EXPECT_THAT(Drawn(), ElementsAre(Number(pause), Number(box.GetMovie())));
    // The test showed this movie itself and has to unload it; the box takes care of its own.
    FlashFile::Unload(pause);
}

TEST_F(PopupBoxTest, SetupChoosesTheFullWidthTextOnlyForAMoveIconBoxWithoutHeadline)
{
    const struct
    {
        bool moveIcon;
        const char* headline;
        std::vector<std::string> layout;
        const char* headlineText;
        const char* messageText;
        const char* fullText;
    } cases[] = {
        {false, "", {"true", "true", "false"}, "\"\"", "\"Press start\"", "\"\""},
        {false, "Pause", {"true", "true", "false"}, "\"Pause\"", "\"Press start\"", "\"\""},
        {true, "Pause", {"true", "true", "false"}, "\"Pause\"", "\"Press start\"", "\"\""},
        {true, "", {"false", "false", "true"}, "\"\"", "\"\"", "\"Press start\""},
    };
    for (const auto& row : cases)
    {
        PopupBox box;
        // The mode is set before Setup, which needs it together with the headline to choose the
        // layout. The text field that is not in use must be empty, not just hidden.
        box.SetMoveIconMode(row.moveIcon);
        box.Setup(Text(row.headline), Text("Press start"), 0, Text(), Text());
        EXPECT_EQ(Layout(box), row.layout) << row.moveIcon << " " << row.headline;
        EXPECT_EQ(Member(box, "headline.text"), row.headlineText);
        EXPECT_EQ(Member(box, "messageBoxText.text"), row.messageText);
        EXPECT_EQ(Member(box, "fullText.text"), row.fullText);
        EXPECT_EQ(Member(box, "moveIcon.visible"), row.moveIcon ? "true" : "false");
        // Setup leaves the box hidden, and no change is left waiting for a later update.
        EXPECT_FALSE(box.IsVisible());
        EXPECT_FALSE(box.IsDirty());
    }
}

TEST_F(PopupBoxTest, TheButtonCountShowsThatManyButtonsWithTheirLabels)
{
    // One box serves all rows, so each Setup also has to replace the button state of the one
    // before.
    PopupBox box;
    const struct
    {
        std::int32_t count;
        const char* first;
        const char* second;
    } cases[] = {{0, "false", "false"}, {1, "true", "false"}, {2, "true", "true"}};
    for (const auto& row : cases)
    {
        box.Setup(Text("Quit?"), Text("Really?"), row.count, Text("Yes"), Text("No"));
        EXPECT_EQ(Member(box, "messageButton1.visible"), row.first) << row.count;
        EXPECT_EQ(Member(box, "messageButton2.visible"), row.second) << row.count;
    }
    // Read after the last row, when both buttons show.
    EXPECT_EQ(Member(box, "messageButton1.base.buttonText.text"), "\"Yes\"");
    EXPECT_EQ(Member(box, "messageButton2.base.buttonText.text"), "\"No\"");
}

TEST_F(PopupBoxTest, ButtonClicksRunTheirDelegatesAndAnEmptyDelegateIsStillHandled)
{
    struct Counter
    {
        int first = 0;
        int second = 0;
        void First() { ++first; }
        void Second() { ++second; }
    } counter;
    PopupBox box;
    CapturedLog log;
    // No delegate is set yet. The name must still count as known, so a click on such a button
    // leaves no "Unhandled" message. This is checked first, because the unknown name below does
    // log one.
    SwfStandIn::FireExternalCall(box.GetMovie()->GetPlayer(), "firstClicked");
    EXPECT_FALSE(log.Contains("Unhandled FlashCallback"));

    box.SetButtonCallbacks(PopupButtonCallback(&counter, &Counter::First), PopupButtonCallback(&counter, &Counter::Second));
    // The second button goes first, so that swapped delegates or a fixed order could not pass
    // unnoticed.
    SwfStandIn::FireExternalCall(box.GetMovie()->GetPlayer(), "secondClicked");
    SwfStandIn::FireExternalCall(box.GetMovie()->GetPlayer(), "firstClicked");
    // Begins with a known name but must not match it: the whole name is compared, so the first
    // counter stays at 1.
    SwfStandIn::FireExternalCall(box.GetMovie()->GetPlayer(), "firstClickedTwice");
    EXPECT_EQ(counter.first, 1);
    EXPECT_EQ(counter.second, 1);
    EXPECT_TRUE(log.Contains("Unhandled FlashCallback in UiBase Element (firstClickedTwice)!"));
}

TEST_F(PopupBoxTest, TheGameStateStacksPopupFillsTheBoxAndMakesItsButtonsTheHotspots)
{
    PopupBox box;
    UiPopupUi popupUi;
    GameStateStack stack;
    stack.SetPopupUi(&popupUi);
    stack.SetPopup(&box);
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // Stands for the element that had the hotspots before the popup opened.
    UiBase previous;
    hotspots.SetActiveElement(&previous);

    stack.ShowMessage(Text(), Text("Connect controller 2"), GameStateStack::POPUP_MISSING_CONTROLLER);
    EXPECT_TRUE(box.IsVisible());
    // A missing controller turns the move icon on, and with the empty headline this gives the
    // full-width layout.
    EXPECT_EQ(Layout(box), (std::vector<std::string>{"false", "false", "true"}));
    EXPECT_EQ(Member(box, "fullText.text"), "\"Connect controller 2\"");
    EXPECT_EQ(Member(box, "moveIcon.visible"), "true");
    EXPECT_EQ(Member(box, "messageButton1.visible"), "false");
    EXPECT_EQ(hotspots.GetActiveElement(), &box);
    // The box owns two hotspots, but this message shows no button, so none is enabled and the
    // cursor stays off.
    EXPECT_EQ(hotspots.GetEnabledHotspotCount(), 0);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);

    // Opened while the message still shows, so it takes over the same box and must undo the icon
    // and the full-width layout.
    stack.ShowPopup(Text("Quit?"), Text("Really quit?"), Text("Yes"), Text("No"), PopupButtonCallback(),
                    PopupButtonCallback(), GameStateStack::POPUP_MENU_QUESTION);
    EXPECT_EQ(Layout(box), (std::vector<std::string>{"true", "true", "false"}));
    EXPECT_EQ(Member(box, "headline.text"), "\"Quit?\"");
    EXPECT_EQ(Member(box, "moveIcon.visible"), "false");
    EXPECT_EQ(hotspots.GetEnabledHotspotCount(), 2);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);

    stack.ClosePopup();
    EXPECT_FALSE(box.IsVisible());
    // The stack has to remember the element from before the first popup. Had the second call
    // stored the active element again, the box itself would come back here.
    EXPECT_EQ(hotspots.GetActiveElement(), &previous);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
    // Takes the box out of the stack before the locals are destroyed.
    stack.SetPopup(nullptr);
}

TEST_F(PopupBoxTest, ABoxWithoutItsMovieStaysQuiet)
{
    // Replaces the copy made by the fixture, and has to happen before the box is constructed.
    m_folder.WriteFile("Common/Gui/Misc/MessageBox.swf", "not a movie");
    PopupBox box;
    EXPECT_FALSE(box.HasMovie());
    // Starts after the loading attempt, so only messages from the calls below count.
    CapturedLog log;
    box.SetMoveIconMode(true);
    box.Setup(Text(), Text("text"), 2, Text("a"), Text("b"));
    box.SetVisible(true);
    // Without a movie the box refuses to become visible, so the stack or the menu can call it as
    // usual.
    EXPECT_FALSE(box.IsVisible());
    EXPECT_TRUE(log.Messages().empty());
}
