#include "tests/ui/base/UiTestElements.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/flash/FlashManager.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace UiTestElements;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UiBaseTest : public FlashFixture
{
protected:
    // The file must exist before an element's Init, which loads it by path.
    UiBaseTest() { WriteMovie(WIDGET_FILE, WIDGET); }

    // Counts the recorded calls of one script function for one movie, matched by player number,
    // since several elements can run the same widget.
    static std::int32_t Calls(const FlashFile* movie, const std::string& name)
    {
        const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
        return static_cast<std::int32_t>(std::count_if(calls.begin(), calls.end(), [&](const SwfScriptCallRecord& call) {
            return call.player == Number(movie) && call.name == name;
        }));
    }

    static std::int32_t VisibleCount(const FlashFile* movie)
    {
        // Counting the entries instead of looking for one also shows a movie listed twice.
        const std::vector<FlashFile*>& visible = GetFlashManager().visible;
        return static_cast<std::int32_t>(std::count(visible.begin(), visible.end(), movie));
    }
};

TEST_F(UiBaseTest, SetsInOneFrameMakeOneUpdateAndAFailedSetLeavesTheElementClean)
{
    Element element;
    element.Init(WIDGET_PATH, false, false);
    ASSERT_TRUE(element.HasMovie());
    EXPECT_TRUE(element.SetInt("points", 1));
    EXPECT_TRUE(element.SetInt("points", 2));
    EXPECT_TRUE(element.SetIntElement("values", 2, 3));
    element.Update();
    // The first Update cleared the dirty mark, so this one calls nothing.
    element.Update();
    EXPECT_EQ(Calls(element.GetMovie(), UiBase::UPDATE_FUNCTION), 1);
    EXPECT_EQ(SwfStandIn::GetVariables(element.GetMovie()->GetPlayer()).at("values[2]"), "3");

    EXPECT_FALSE(element.SetInt("missing", 1));
    EXPECT_FALSE(element.IsDirty());
    std::int32_t points = 0;
    EXPECT_TRUE(element.GetInt("points", points));
    EXPECT_EQ(points, 2);
    // A direct call runs the function at once without marking the element dirty, so the total of 2
    // below is one Update and this call.
    EXPECT_TRUE(element.CallFunction(UiBase::UPDATE_FUNCTION));
    EXPECT_FALSE(element.IsDirty());
    element.Update();
    EXPECT_EQ(Calls(element.GetMovie(), UiBase::UPDATE_FUNCTION), 2);
}

TEST_F(UiBaseTest, InitCallsInitWhoseHotspotsRegisterAndShowsTheMovieOnlyWhenAsked)
{
    Element shown;
    shown.Init(WIDGET_PATH, true, true);
    EXPECT_EQ(Calls(shown.GetMovie(), UiBase::INIT_FUNCTION), 1);
    // The movie's script registers these while its Init runs; without that call, as for the hidden
    // element, the list stays empty.
    EXPECT_THAT(shown.GetHotspots(), ElementsAre(Hotspot{100, 200, true}, Hotspot{300, 200, true}));
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_EQ(VisibleCount(shown.GetMovie()), 1);
    EXPECT_EQ(std::string(shown.GetFileName().GetCString()), WIDGET_PATH);
    // Init shows without a visibility change of the element's own.
    EXPECT_EQ(shown.shows, 0);

    Element hidden;
    hidden.Init(WIDGET_PATH, false, false);
    EXPECT_EQ(Calls(hidden.GetMovie(), UiBase::INIT_FUNCTION), 0);
    EXPECT_THAT(hidden.GetHotspots(), IsEmpty());
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_EQ(VisibleCount(hidden.GetMovie()), 0);
}

TEST_F(UiBaseTest, VisibilityChangesOnceAndTellsOnShowEachTime)
{
    Element element;
    element.Init(WIDGET_PATH, false, false);
    element.SetVisible(true);
    element.SetVisible(true);
    EXPECT_EQ(element.shows, 1);
    EXPECT_EQ(VisibleCount(element.GetMovie()), 1);
    element.SetVisible(false);
    element.SetVisible(false);
    // One call for showing and one for hiding; the repeated calls changed nothing.
    EXPECT_EQ(element.shows, 2);
    EXPECT_EQ(VisibleCount(element.GetMovie()), 0);
}

TEST_F(UiBaseTest, PlacementAndDrawOrderReachTheDraw)
{
    Element lower;
    Element upper;
    // The upper one is loaded first, so only its draw order can put it second.
    upper.Init(WIDGET_PATH, true, false);
    lower.Init(WIDGET_PATH, true, false);
    upper.SetDrawOrder(5);
    upper.SetPosition(640, 360);
    upper.SetSize(640, 360);
    ClearLogs();
    Draw();
    const std::vector<SwfDrawRecord> draws = SwfStandIn::GetDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].player, Number(lower.GetMovie()));
    EXPECT_EQ(draws[0].width, 1920u);
    EXPECT_EQ(draws[1].player, Number(upper.GetMovie()));
    // Placement is given on a 1280 by 720 layout and drawn 1.5 times as large: 640 becomes 960 and
    // 360 becomes 540.
    EXPECT_EQ(draws[1].tileX, 960);
    EXPECT_EQ(draws[1].tileY, 540);
    EXPECT_EQ(draws[1].width, 960u);
    EXPECT_EQ(draws[1].height, 540u);
}

TEST_F(UiBaseTest, TheMoviesMessagesRunTheCommonCommandsAndStillReachTheElement)
{
    SilentSounds sounds;
    // A message that names no hotspot, or lacks its second number or its colon, must leave the
    // list as it was: RegisterHotspot:500 adds nothing, and EnableHotspot1 counts as an unknown
    // message.
    const struct
    {
        const char* message;
        std::vector<Hotspot> hotspots;
        const char* logLine;
    } cases[] = {
        {"RegisterHotspot:500;-20", {{100, 200, true}, {300, 200, true}, {500, -20, true}}, nullptr},
        {"RegisterHotspot:500", {{100, 200, true}, {300, 200, true}}, nullptr},
        {"DisableHotspot:1", {{100, 200, true}, {300, 200, false}}, nullptr},
        {"EnableHotspot:0", {{100, 200, true}, {300, 200, true}}, nullptr},
        {"DisableHotspot:7", {{100, 200, true}, {300, 200, true}}, "UiBase::SetHotspotEnabled: no hotspot 7"},
        {"EnableHotspot:-1", {{100, 200, true}, {300, 200, true}}, "UiBase::SetHotspotEnabled: no hotspot -1"},
        {"EnableHotspot1", {{100, 200, true}, {300, 200, true}}, "Unhandled FlashCallback in UiBase Element (EnableHotspot1)!"},
        {"playOnOverSfx", {{100, 200, true}, {300, 200, true}}, "Sound 'sfx_buttonrollover'"},
        {"playOnClickSfx", {{100, 200, true}, {300, 200, true}}, "Sound 'sfx_buttonpress'"},
        {"ownMessage", {{100, 200, true}, {300, 200, true}}, nullptr},
        {"somethingElse", {{100, 200, true}, {300, 200, true}}, "Unhandled FlashCallback in UiBase Element (somethingElse)!"},
    };
    for (const auto& row : cases)
    {
        // A new element for each row, so a hotspot added or disabled by one message cannot affect
        // the next.
        Element element;
        element.Init(WIDGET_PATH, true, true);
        // The registration messages sent during Init have already reached the element and would be
        // listed with the row's own.
        element.handled.clear();
        CapturedLog log;
        SwfStandIn::FireExternalCall(element.GetMovie()->GetPlayer(), row.message);
        EXPECT_EQ(element.GetHotspots(), row.hotspots) << row.message;
        EXPECT_THAT(element.handled, ElementsAre(row.message));
        // A row without a log line still demands that its message was not reported as unhandled.
        if (row.logLine != nullptr)
            EXPECT_TRUE(log.Contains(row.logLine)) << row.message;
        else
            EXPECT_FALSE(log.Contains("Unhandled FlashCallback")) << row.message;
    }
}

// A bound delegate hears every message after the element; a message that neither the common commands nor
// the element handled is reported, whatever the delegate does with it.
TEST_F(UiBaseTest, TheCallbackDelegateHearsEveryMessageAndTheElementsUnhandledOnesAreReported)
{
    struct Listener
    {
        std::vector<std::string> heard;
        void Take(const String& message) { heard.emplace_back(message.GetCString()); }
    };
    SilentSounds sounds;
    const struct
    {
        const char* message;
        bool reported;
    } cases[] = {{"sfx_click", true}, {"ownMessage", false}, {"playOnClickSfx", false}, {"somethingElse", true}};
    for (const auto& row : cases)
    {
        Element element;
        element.Init(WIDGET_PATH, true, false);
        Listener listener;
        // Bound after Init, so the listener hears just the message fired below.
        element.SetCallbackDelegate(UiBase::CallbackDelegate(&listener, &Listener::Take));
        CapturedLog log;
        SwfStandIn::FireExternalCall(element.GetMovie()->GetPlayer(), row.message);
        EXPECT_THAT(listener.heard, ElementsAre(row.message));
        EXPECT_EQ(log.Contains(std::string("Unhandled FlashCallback in UiBase Element (") + row.message + ")!"), row.reported)
            << row.message;
    }
}

TEST_F(UiBaseTest, AnElementWithoutItsMovieLogsOnceAndDoesNothing)
{
    CapturedLog log;
    Element element;
    element.Init("[CP]/Gui/hud/Missing.swf", true, true);
    EXPECT_FALSE(element.HasMovie());
    EXPECT_TRUE(log.Contains("UiBase: could not load the movie [CP]/Gui/hud/Missing.swf"));
    // Cleared so that the check at the end proves the later calls silent.
    log.Clear();

    EXPECT_FALSE(element.SetInt("points", 1));
    EXPECT_FALSE(element.IsDirty());
    // Starts as true, so the false below shows that a failed read still writes the variable.
    bool flag = true;
    EXPECT_FALSE(element.GetBool("flag", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(element.CallFunction("Init"));
    element.Update();
    // Without a movie there is nothing to show: the element stays hidden and its show count does
    // not move.
    element.SetVisible(true);
    EXPECT_FALSE(element.IsVisible());
    EXPECT_EQ(element.shows, 0);
    element.SetPosition(10, 10);
    element.SetDrawOrder(3);
    element.SetFocused();
    EXPECT_TRUE(element.GetFileName().IsEmpty());
    EXPECT_THAT(log.Messages(), IsEmpty());
}
