// Widgets whose movie did not load, or whose movie refuses a write: nothing happens, nothing breaks, and
// only successful writes make the widget's next update reach the movie.
#include "foundation/text/Text.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/HudAngle.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudCheckAnswers.h"
#include "ui/hud/HudKofferpacken.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudTargetTime.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class HudWidgetFailuresTest : public HudFixture
{
};
} // namespace

TEST_F(HudWidgetFailuresTest, AChoiceOutsideTheListedMoviesLoadsNoneAndTheWidgetDoesNothing)
{
    // Answers goes below the range; the others use the first number past their last layout, such
    // as 4 for HudQuestion, whose layouts are 0 to 3.
    const struct
    {
        const char* name;
        MakeWidget make;
        RunWidget run;
    } rows[] = {
        {"Answers -1", New<HudAnswers>(-1), On<HudAnswers>([](HudAnswers& w) { w.SetAnswerState(0, 1); })},
        {"Number 2", New<HudNumber>(2), On<HudNumber>([](HudNumber& w) { w.SetNumberInt(3); w.FadeIn(); })},
        {"Question 4", New<HudQuestion>(4), On<HudQuestion>([](HudQuestion& w) { w.SetQuestionText(Text(u"?")); })},
        {"TargetTime 2", New<HudTargetTime>(2), On<HudTargetTime>([](HudTargetTime& w) { w.SetTargetTime(Text(u"1")); })},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Cleared per row, because the message count at the end covers this row alone.
        m_log.Clear();
        ClearLogs();
        const std::unique_ptr<UiBase> widget = row.make();
        EXPECT_FALSE(widget->HasMovie());
        row.run(*widget);
        widget->Update();
        widget->SetVisible(true);
        EXPECT_FALSE(widget->IsVisible());
        EXPECT_THAT(SwfStandIn::GetValueWrites(), IsEmpty());
        EXPECT_THAT(SwfStandIn::GetScriptCalls(), IsEmpty());
        // One message for construction, operation, update and show together: the failed load is
        // reported once, not again by each call.
        EXPECT_EQ(m_log.Messages().size(), 1u);
    }
}

TEST_F(HudWidgetFailuresTest, AWidgetWhoseMovieIsMissingDoesNothing)
{
    // Must happen before the widgets are built, because their constructors load the movies.
    std::filesystem::remove(m_folder.Path() / "Common/Gui/hud/HudPlayerRight.swf");
    std::filesystem::remove(m_folder.Path() / "Common/Gui/hud/HudCheckAnswers.swf");
    ClearLogs();
    HudPlayer right(false);
    right.SetIntroSkippable(true);
    right.SetVisible(false);
    right.SetAiSkippable(false);
    HudCheckAnswers answers;
    answers.SetCorrectIconVisible(0, true);
    answers.OnFlashCallback("triggerAnswer:1");
    EXPECT_FALSE(right.HasMovie());
    EXPECT_THAT(SwfStandIn::GetValueWrites(), IsEmpty());
}

TEST_F(HudWidgetFailuresTest, OnlyWritesTheMovieTakesMakeTheNextUpdateReachIt)
{
    HudAngle angle;
    HudAnswers answers(0);
    HudKofferpacken board;
    // These updates use up whatever construction left pending, so the calls counted below come
    // from the writes that follow.
    angle.Update();
    answers.Update();
    board.Update();
    ClearLogs();
    // Past the end of the movie's arrays, and the correct-answer icon, which never marks the widget.
    answers.SetAnswerState(HudAnswers::ANSWER_COUNT, 1);
    board.SetCorrectIconVisible(0, true);
    angle.SetAngle(0.5f);
    angle.SetMaxAngle(1.0f);
    angle.Update();
    answers.Update();
    board.Update();
    // With no write since the previous update, this one must stay silent; the single expected call
    // covers both angle writes.
    angle.Update();
    EXPECT_THAT(Calls(angle), ElementsAre("fn UpdateHudElement"));
    EXPECT_THAT(Calls(answers), IsEmpty());
    EXPECT_THAT(Calls(board), IsEmpty());
    // The icon's write did reach the movie, with index 0 becoming correctIcon1; only the update
    // call is absent.
    EXPECT_EQ(Variable(board, "answerButtons.correctIcon1.visible"), "true");
}

TEST_F(HudWidgetFailuresTest, TheNumberPadLearnsAboutItsCommaBeforeItsInit)
{
    ClearLogs();
    // Switched on before construction, since the constructor itself calls Init and the record must
    // show the variables as they stood at that call.
    SwfStandIn::SetCallVariableRecording(true);
    HudNumPad pad(true);
    const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
    // ASSERT stops here on an empty list, before calls[0] is read.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Init");
    EXPECT_EQ(calls[0].variables.at("isCommaVisible"), "true");
}
