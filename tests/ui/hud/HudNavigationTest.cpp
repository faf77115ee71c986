// The widgets' own hotspot navigation: the grid of the check-answer board and the number pad, the
// stacked answers (with their hotspots moved right as registered), and the geometric search of the card
// duel and the suitcase board.
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudCheckAnswers.h"
#include "ui/hud/HudKartenduell.h"
#include "ui/hud/HudKofferpacken.h"
#include "ui/hud/HudNumPad.h"

#include <gmock/gmock.h>

#include <climits>

using ::testing::ElementsAre;

namespace
{
// Plays the movie's part by firing hotspot strings at a widget, then asks NextHotspot where a
// start index leads in a direction and compares the answer with the expected index. Indices follow
// the order of registration, so the order of the strings gives the numbers in the move tables
// their meaning. Hotspots and their disabled state stay in the widget, and a later Register call
// builds on the earlier ones. The moves themselves only ask: each row names its own start, and no
// row depends on the one before.
struct NavigationMove
{
    std::int32_t start;
    std::int32_t direction;
    std::int32_t expected;
};

class HudNavigationTest : public HudFixture
{
protected:
    static void Register(const UiBase& widget, std::initializer_list<const char*> messages)
    {
        for (const char* message : messages)
            Fire(widget, message);
    }

    // The trace names start and direction, since a failure inside the loop would otherwise not
    // tell which row of the table it came from.
    static void ExpectMoves(const UiBase& widget, std::initializer_list<NavigationMove> moves)
    {
        for (const NavigationMove& move : moves)
        {
            SCOPED_TRACE(testing::Message() << "from " << move.start << " in direction " << move.direction);
            EXPECT_EQ(widget.NextHotspot(move.start, move.direction), move.expected);
        }
    }
};
} // namespace

TEST_F(HudNavigationTest, GridWidgetsMoveAlongRowsAndColumnsAndStayWithoutANeighbour)
{
    // 0 1 2      key 6 below key 4 is disabled; key 7 lies on key 0.
    // 3 4 5
    //   6
    const std::vector<std::function<std::unique_ptr<UiBase>()>> widgets = {New<HudNumPad>(true), New<HudCheckAnswers>()};
    // The table holds factories, so each widget is made inside its own round and starts without
    // hotspots.
    for (const auto& make : widgets)
    {
        const std::unique_ptr<UiBase> widget = make();
        SCOPED_TRACE(widget->GetFileName().GetCString());
        Register(*widget, {"RegisterHotspot:100;100", "RegisterHotspot:200;100", "RegisterHotspot:300;100",
                           "RegisterHotspot:100;200", "RegisterHotspot:200;200", "RegisterHotspot:300;200",
                           "RegisterHotspot:200;300", "DisableHotspot:6"});
        // Key 4 stays on the way down because key 6, the only one below it, is disabled. Direction
        // 7 moves nothing. The starts -1 and 7 lie outside the seven registered keys, 0 to 6, and
        // lead to key 0.
        ExpectMoves(*widget, {{0, HOTSPOT_RIGHT, 1}, {1, HOTSPOT_RIGHT, 2}, {2, HOTSPOT_RIGHT, 2}, {2, HOTSPOT_LEFT, 1},
                              {0, HOTSPOT_LEFT, 0}, {4, HOTSPOT_UP, 1}, {1, HOTSPOT_DOWN, 4}, {4, HOTSPOT_DOWN, 4},
                              {3, HOTSPOT_UP, 0}, {0, 7, 0}, {-1, HOTSPOT_DOWN, 0}, {7, HOTSPOT_UP, 0}});
        // The eighth hotspot gets index 7, which makes 7 a real start from here on.
        Register(*widget, {"RegisterHotspot:100;100"});
        // A key at the same place counts in every direction along its row and column.
        ExpectMoves(*widget, {{0, HOTSPOT_RIGHT, 7}, {0, HOTSPOT_LEFT, 7}, {0, HOTSPOT_DOWN, 7}, {7, HOTSPOT_UP, 0}});
    }
}

TEST_F(HudNavigationTest, StackedAnswersStepThroughTheEnabledAnswersWrappingAndOtherwiseStay)
{
    HudAnswers answers(0);
    // With no hotspots registered, the start comes back unchanged, even though 2 is no valid
    // index.
    ExpectMoves(answers, {{2, HOTSPOT_DOWN, 2}, {2, HOTSPOT_UP, 2}});
    Register(answers, {"RegisterHotspot:100;100", "RegisterHotspot:100;200", "RegisterHotspot:100;300",
                       "RegisterHotspot:100;400"});
    ExpectMoves(answers, {{0, HOTSPOT_DOWN, 1}, {3, HOTSPOT_DOWN, 0}, {0, HOTSPOT_UP, 3}, {1, HOTSPOT_LEFT, 1},
                          {1, HOTSPOT_RIGHT, 1}, {1, 9, 1}, {-1, HOTSPOT_DOWN, 0}});
    Register(answers, {"DisableHotspot:1", "DisableHotspot:2", "DisableHotspot:3"});
    // Only answer 0 is left, so a step from it wraps back to itself, and a step from the disabled
    // answer 2 also finds it.
    ExpectMoves(answers, {{0, HOTSPOT_DOWN, 0}, {0, HOTSPOT_UP, 0}, {2, HOTSPOT_DOWN, 0}, {2, HOTSPOT_UP, 0}});
    Register(answers, {"DisableHotspot:0"});
    // With every answer disabled the search ends where it began instead of looping on.
    ExpectMoves(answers, {{1, HOTSPOT_DOWN, 1}, {0, HOTSPOT_UP, 0}});
}

TEST_F(HudNavigationTest, AnswersMoveTheirHotspotsFiftyLayoutUnitsRight)
{
    HudAnswers answers(1);
    Register(answers, {"RegisterHotspot:100;200", "RegisterHotspot:2147483647;300", "DisableHotspot:0"});
    // The first x becomes 100 + 50 = 150. The second is already the largest 32-bit value, so the
    // shift must stop there and not overflow to a negative x.
    EXPECT_THAT(answers.GetHotspots(), ElementsAre(Hotspot{100 + HudAnswers::HOTSPOT_SHIFT_X, 200, false},
                                                   Hotspot{INT32_MAX, 300, true}));
    EXPECT_EQ(HudAnswers::HOTSPOT_SHIFT_X, 50);
}

TEST_F(HudNavigationTest, CardsAndSuitcaseMoveGeometricallyNotInListOrder)
{
    const std::vector<std::function<std::unique_ptr<UiBase>()>> widgets = {New<HudKartenduell>(), New<HudKofferpacken>()};
    for (const auto& make : widgets)
    {
        const std::unique_ptr<UiBase> widget = make();
        SCOPED_TRACE(widget->GetFileName().GetCString());
        // The three points form an L: right of hotspot 0 lies 2, not the next in the list, and
        // below it lies 1.
        Register(*widget, {"RegisterHotspot:100;100", "RegisterHotspot:100;300", "RegisterHotspot:300;100"});
        ExpectMoves(*widget, {{0, HOTSPOT_RIGHT, 2}, {0, HOTSPOT_DOWN, 1}, {2, HOTSPOT_LEFT, 0}, {1, HOTSPOT_DOWN, 1}});
    }
}
