/*
 * Checks how the stack shows, replaces and closes its one popup, and how controller problems and
 * popup input reach it. A scripted configuration repeats a chosen problem each frame;
 * ProcessCommands turns it into a popup and returns false while the problem lasts. The input tests
 * set raw mapper values, call Update and compare what the popup cursor wrote to the journal.
 * PushNow clears the journal, so the expected lists hold only what follows it.
 */
#include "data/xml/TextManager.h"
#include "tests/app/gamestates/GameStateStackFixture.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A configuration that reports what the test scripts, every frame.
class ScriptedControllerConfig final : public ControllerConfig
{
public:
    // A problem stays reported only while its field is set, because the report is made anew on
    // each call. Setting the field back to NO_CONTROLLER is how a test ends the problem.
    void Update(float dt) override
    {
        ControllerConfig::Update(dt);
        if (lost != NO_CONTROLLER)
            ReportLostController(lost);
        if (missing != NO_CONTROLLER)
            ReportMissingController(missing);
        if (surplus != NO_CONTROLLER)
            ReportSurplusController(surplus);
    }
    bool AreControllersUnavailable() const override { return unavailable; }

    // Controllers are counted from 0 here and from 1 in the messages: lost = 1 shows as
    // "Controller 2 lost".
    std::int32_t lost = NO_CONTROLLER;
    std::int32_t missing = NO_CONTROLLER;
    std::int32_t surplus = NO_CONTROLLER;
    bool unavailable = false;
};

// Loading and unloading under one group name lets the destructor take out just the texts that this
// fixture added.
constexpr const char* TEXT_GROUP = "GameStatePopupTest";

class GameStatePopupTest : public GameStateStackTest
{
protected:
    GameStatePopupTest()
    {
        // These texts supply the messages and the "Back" button that the table below expects.
        // "Abbrechen", the usual cancel text, is not among them and does not come from this group.
        char texts[] = "0;Controller %number% lost\r\n20220;Controller %number% missing\r\n"
                       "20230;Controllers unavailable\r\n20310;One controller too many\r\n61010;Back\r\n";
        TextManager::GetInstance()->ParseTextFile(texts, TEXT_GROUP);
        auto scripted = std::make_unique<ScriptedControllerConfig>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        // Tests script the stack's own configuration through it.
        config = scripted.get();
        stack.SetControllerConfig(std::move(scripted));
        stack.SetPopup(&popup);
    }

    ~GameStatePopupTest() override
    {
        TextManager::GetInstance()->UnloadGroup(TEXT_GROUP);
        // The permission is static and outlives the stack, so a test that forbids cancelling would
        // otherwise change the tests after it.
        GameStateStack::SetControllerPopupCancelAllowed(cancelAllowed);
    }

    // One for the program: the value found is given back.
    const bool cancelAllowed = GameStateStack::IsControllerPopupCancelAllowed();
    RecordingPopup popup;
    ScriptedControllerConfig* config = nullptr;
};

// The message replaces the question instead of lying on top of it: the saved cursor type and
// hotspot state are one deep after the second popup, not two, and closing once brings both back to
// 0.
TEST_F(GameStatePopupTest, ShowingAndClosingGiveBackCursorTypeDrawingFlagAndHotspots)
{
    stack.ShowPopup(Text("Quit?"), Text("Really quit?"), Text("Yes"), Text("No"), PopupButtonCallback(),
                    PopupButtonCallback(), GameStateStack::POPUP_MENU_QUESTION);
    EXPECT_TRUE(stack.IsPopupShown(GameStateStack::POPUP_MENU_QUESTION));
    EXPECT_EQ(popupUi.GetCursorType(), 0);
    EXPECT_TRUE(popupUi.IsRenderingEnabled());
    EXPECT_TRUE(popup.IsHotspotEnabled(0));
    EXPECT_TRUE(popup.IsHotspotEnabled(1));

    stack.ShowMessage(Text(), Text("Saving"), GameStateStack::POPUP_MENU_MESSAGE);
    EXPECT_EQ(popupUi.GetCursorTypeDepth(), 1u);
    EXPECT_EQ(popupUi.GetCursorType(), PopupUi::NO_CURSOR);
    EXPECT_EQ(popupUi.GetHotspotStateDepth(), 1);
    EXPECT_FALSE(popup.IsHotspotEnabled(0));
    EXPECT_EQ(popup.GetButtonCount(), 0);

    stack.ClosePopup();
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(stack.GetPopupMode(), GameStateStack::POPUP_NONE);
    EXPECT_EQ(popupUi.GetCursorTypeDepth(), 0u);
    EXPECT_EQ(popupUi.GetHotspotStateDepth(), 0);
    EXPECT_FALSE(popupUi.IsRenderingEnabled());
}

// The frame still prepares both scenes and renders the top one; only the Update entries are absent
// from the list.
TEST_F(GameStatePopupTest, WhileThePopupShowsNoStateUpdatesButScenesArePreparedAndRendered)
{
    PushNow({"MenuState", "PlayState"});
    stack.ShowMessage(Text(), Text("Saving"), GameStateStack::POPUP_MENU_MESSAGE);

    RunFrame();

    EXPECT_THAT(Calls(), ElementsAre("MenuState.PrepareRender", "PlayState.PrepareRender", "PlayState.Render"));
}

// One row of the table: script causes the problem, and the other fields are what the popup must
// then show. A row with a buttonCount of 0 expects an empty buttonText. The script gets the
// configuration and stack as arguments because a lambda that captures could not become a plain
// function pointer.
struct ControllerProblem
{
    const char* name;
    void (*script)(ScriptedControllerConfig& config, GameStateStack& stack);
    std::int32_t mode;
    const char* text;
    std::int32_t buttonCount;
    const char* buttonText;
};

// Only the loss of a controller other than the first offers a cancel button, and only while
// cancelling is allowed: lost = 1 gives one button, lost = 0 gives none. The surplus text has no
// %number%, so the index 2 does not appear in it.
const ControllerProblem CONTROLLER_PROBLEMS[] = {
    {"second controller lost", [](ScriptedControllerConfig& c, GameStateStack&) { c.lost = 1; },
     GameStateStack::POPUP_LOST_CONTROLLER, "Controller 2 lost", 1, "Abbrechen"},
    {"alternative cancel text",
     [](ScriptedControllerConfig& c, GameStateStack& s) {
         c.lost = 1;
         s.SetAlternativeCancelText(true);
     },
     GameStateStack::POPUP_LOST_CONTROLLER, "Controller 2 lost", 1, "Back"},
    {"cancel not allowed",
     [](ScriptedControllerConfig& c, GameStateStack&) {
         c.lost = 1;
         GameStateStack::SetControllerPopupCancelAllowed(false);
     },
     GameStateStack::POPUP_LOST_CONTROLLER, "Controller 2 lost", 0, ""},
    {"first controller lost", [](ScriptedControllerConfig& c, GameStateStack&) { c.lost = 0; },
     GameStateStack::POPUP_LOST_CONTROLLER, "Controller 1 lost", 0, ""},
    {"controller missing", [](ScriptedControllerConfig& c, GameStateStack&) { c.missing = 1; },
     GameStateStack::POPUP_MISSING_CONTROLLER, "Controller 2 missing", 0, ""},
    {"controller too many", [](ScriptedControllerConfig& c, GameStateStack&) { c.surplus = 2; },
     GameStateStack::POPUP_SURPLUS_CONTROLLER, "One controller too many", 0, ""},
    {"controllers unavailable", [](ScriptedControllerConfig& c, GameStateStack&) { c.unavailable = true; },
     GameStateStack::POPUP_CONTROLLERS_UNAVAILABLE, "Controllers unavailable", 0, ""},
};

// All rows share one stack and one MenuState, so each row must end with its popup closed and its
// settings undone before the next begins.
TEST_F(GameStatePopupTest, AReportedControllerProblemShowsItsMessageUntilTheReportEnds)
{
    PushNow({"MenuState"});
    for (const ControllerProblem& problem : CONTROLLER_PROBLEMS)
    {
        SCOPED_TRACE(problem.name);
        problem.script(*config, stack);

        EXPECT_FALSE(stack.ProcessCommands(FRAME_TIME));
        EXPECT_TRUE(stack.IsPopupShown(problem.mode));
        EXPECT_EQ(popup.GetText(), problem.text);
        EXPECT_EQ(popup.GetButtonCount(), problem.buttonCount);
        EXPECT_EQ(popup.GetFirstButtonText(), problem.buttonText);
        EXPECT_EQ(popup.IsMissingController(), problem.mode == GameStateStack::POPUP_MISSING_CONTROLLER);

        *config = ScriptedControllerConfig();
        // Assigning a fresh configuration clears the reports, but these two settings live outside
        // it. Left alone, the "Back" text or the ban on cancelling would carry over into the
        // following rows.
        stack.SetAlternativeCancelText(false);
        GameStateStack::SetControllerPopupCancelAllowed(true);
        EXPECT_TRUE(stack.ProcessCommands(FRAME_TIME));
        EXPECT_FALSE(popup.IsVisible());
        EXPECT_EQ(popupUi.GetCursorTypeDepth(), 0u);
    }
}

// The stack is empty here, so the same report that shows a popup over MenuState shows none, and
// ProcessCommands returns true.
TEST_F(GameStatePopupTest, WithoutAStateOrAPopupALostControllerOnlyAnswersWhetherItIsConnected)
{
    config->lost = 1;

    EXPECT_TRUE(stack.ProcessCommands(FRAME_TIME));
    EXPECT_FALSE(popup.IsVisible());
}

// The button's callback does its work at once, without another frame: the popup closes, the
// required count drops from 2 to 1, and only the top state hears of the abort.
TEST_F(GameStatePopupTest, CancellingTheLostControllerMessageLeavesOnePlayer)
{
    PushNow({"MenuState", "PlayState"});
    config->lost = 1;
    config->SetRequiredControllerCount(2);
    stack.ProcessCommands(FRAME_TIME);

    popup.PressFirstButton();

    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(config->GetRequiredControllerCount(), 1);
    EXPECT_THAT(Calls(), ElementsAre("PlayState.OnControllerAbort"));
}

TEST_F(GameStatePopupTest, ThePcConfigurationOnlyClosesControllerMessages)
{
    // From here the stack asks this plain configuration, so the fixture's config pointer no longer
    // scripts anything.
    stack.SetControllerConfig(std::make_unique<ControllerConfig>());
    PushNow({"MenuState"});

    stack.ShowMessage(Text(), Text("Controller missing"), GameStateStack::POPUP_MISSING_CONTROLLER);
    EXPECT_TRUE(stack.ProcessCommands(FRAME_TIME));
    EXPECT_FALSE(popup.IsVisible());

    stack.ShowMessage(Text(), Text("Saving"), GameStateStack::POPUP_MENU_MESSAGE);
    // Hiding the popup directly leaves the stack's popup mode alone, so the next pass finds a
    // message that should be visible and shows it again.
    popup.SetVisible(false);
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_TRUE(stack.IsPopupShown(GameStateStack::POPUP_MENU_MESSAGE)) << "a hidden popup is shown again";
}

// Starts each test with a question open over MenuState and the pointer at 640,360. The journal is
// cleared last, so that showing the popup leaves no entries in it.
class GameStatePopupInputTest : public GameStatePopupTest
{
protected:
    GameStatePopupInputTest()
    {
        PushNow({"MenuState"});
        mapper->values = {{0x40564000u, 640.0f}, {0x40564001u, 360.0f}, {0x40564004u, 1.0f}};
        stack.ShowPopup(Text(), Text("Quit?"), Text("Yes"), Text("No"), PopupButtonCallback(), PopupButtonCallback(),
                        GameStateStack::POPUP_MENU_QUESTION);
        Journal::Get().Clear();
    }
};

TEST_F(GameStatePopupInputTest, MovingTheMouseMovesThePopupCursorToThePointer)
{
    // The pointer's position alone does not move the cursor. The directions test leaves this value
    // out, and there the cursor goes to the hotspot although the position is still 640,360.
    mapper->values[0x40564002u] = 3.0f;

    stack.Update(FRAME_TIME);

    EXPECT_THAT(Calls(), ElementsAre("cursor 640,360", "mouse 10 640,360"));
}

// The fake looks hotspots up by direction: direction 1 finds 500,400 and the cursor jumps there.
// Direction 2 finds nothing, so the cursor keeps 500,400. The second assignment replaces the whole
// map, which also drops the fixture's values and turns "mouse 10" into "mouse 00".
TEST_F(GameStatePopupInputTest, MenuDirectionsMoveThePopupCursorToTheHotspotFound)
{
    popupUi.SetEnabledHotspots(2);
    popupUi.hotspots[1] = {500, 400};
    mapper->values[0x40554006u] = 1.0f; // down: direction 1
    stack.Update(FRAME_TIME);

    mapper->values = {{0x40554003u, 1.0f}}; // left: direction 2, where there is no hotspot
    stack.Update(FRAME_TIME);

    EXPECT_THAT(Calls(), ElementsAre("cursor 500,400", "mouse 10 500,400", "cursor 500,400", "mouse 00 500,400"));
}

TEST_F(GameStatePopupInputTest, TheAnswerActionClosesAQuestionAndLeavesOtherMessages)
{
    mapper->values[0x40554001u] = 1.0f;
    stack.Update(FRAME_TIME);
    EXPECT_FALSE(popup.IsVisible());

    stack.ShowPopupWithButton(Text(), Text("Saved"), Text("OK"), PopupButtonCallback(),
                              GameStateStack::POPUP_MENU_MESSAGE);
    // The action's value is still 1 from above, so this message gets the same input that closed
    // the question.
    stack.Update(FRAME_TIME);
    EXPECT_TRUE(popup.IsVisible());
}

// A message without buttons shows with NO_CURSOR, so the mouse movement that moves the cursor over
// a question writes nothing here.
TEST_F(GameStatePopupInputTest, APopupWithoutCursorTakesNoInput)
{
    stack.ShowMessage(Text(), Text("Saving"), GameStateStack::POPUP_MENU_MESSAGE);
    mapper->values[0x40564002u] = 3.0f;

    stack.Update(FRAME_TIME);

    EXPECT_THAT(Calls(), IsEmpty());
}
} // namespace
