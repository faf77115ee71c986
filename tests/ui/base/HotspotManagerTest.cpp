/*
 * Tests the manager that moves a selection between hotspots and can put the pointer on the chosen
 * one. It works on a list of its own when that has entries, and otherwise on the hotspots of the
 * active element, and the two are stepped through by different rules. Pointer moves go through a
 * registered input mapper, and the one here records them in the fixture's vector. The expected
 * values follow from the fixture's three hotspots and the order of calls within a test.
 */
#include "input/InputController.h"
#include "input/mappers/InputMapperGameBase.h"
#include "tests/ui/base/UiTestElements.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/base/HotspotManager.h"

#include <gmock/gmock.h>

#include <utility>

using namespace UiTestElements;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The "game" mapper as the navigation sees it: keeps where it was asked to put the pointer.
class PointerMapper final : public InputMapperGameBase
{
public:
    explicit PointerMapper(std::vector<std::pair<float, float>>& placements) : m_placements(placements) {}

    // Answers unmapped to each query, so this mapper contributes no input values.
    float GetValue(std::uint32_t, std::int32_t, std::int32_t) override { return INPUT_VALUE_UNMAPPED; }
    void SetPointerPosition(float x, float y) override { m_placements.emplace_back(x, y); }

private:
    std::vector<std::pair<float, float>>& m_placements;
};
} // namespace

// A manager of the test's own beside a shown widget with three hotspots: (100, 200), (300, 200) and
// (300, 400).
class HotspotManagerTest : public FlashFixture
{
protected:
    HotspotManagerTest()
    {
        WriteMovie(WIDGET_FILE, WIDGET);
        InputController::GetInstance()->RegisterInputMapper(HotspotManager::POINTER_MAPPER,
                                                            new PointerMapper(placements));
        // Init runs the movie's own Init, which registers the first two hotspots; the message
        // after it adds the third at index 2.
        element.Init(WIDGET_PATH, true, true);
        element.OnFlashCallback("RegisterHotspot:300;400");
    }

    ~HotspotManagerTest() override
    {
        // The mapper writes into placements, so it has to leave the controller before that member
        // is destroyed.
        InputController::GetInstance()->UnregisterInputMapper(HotspotManager::POINTER_MAPPER);
    }

    std::vector<std::pair<float, float>> placements;
    Element element;
    HotspotManager manager;
};

TEST_F(HotspotManagerTest, ListSteppingOverTheActiveElementStartsAtTheFirstHotspotAndPlacesThePointer)
{
    manager.SetActiveElement(&element);
    EXPECT_EQ(manager.GetSelectedIndex(), HotspotManager::NO_SELECTION);
    // With no selection the step counts from index 0, so down lands on 1, not 0.
    EXPECT_EQ(manager.FindHotspot(HOTSPOT_DOWN, false), (Hotspot{300, 200, true}));
    EXPECT_EQ(manager.GetSelectedIndex(), 1);
    EXPECT_EQ(manager.FindHotspot(HOTSPOT_UP, true), (Hotspot{100, 200, true}));
    EXPECT_EQ(manager.GetSelectedIndex(), 0);
    // One placement only, from the call that passed true, as fractions of a 1280 by 720 screen:
    // 100/1280 is about 0.078.
    EXPECT_THAT(placements, ElementsAre(std::make_pair(100.0f / 1280.0f, 200.0f / 720.0f)));

    manager.SetHotspotEnabled(1, false);
    EXPECT_EQ(manager.FindHotspot(HOTSPOT_RIGHT, false), (Hotspot{300, 400, true}));
    // The hotspot straight above (300, 400) is the disabled one, so the search settles for the one
    // up and to the left.
    EXPECT_EQ(manager.FindHotspotInDirection(HOTSPOT_UP, false), (Hotspot{100, 200, true}));
    EXPECT_EQ(manager.GetEnabledHotspotCount(), 2);
    EXPECT_EQ(manager.GetHotspotCount(), 3);
}

TEST_F(HotspotManagerTest, OwnHotspotsReplaceTheElementsAndAreSteppedThroughAsTheyAre)
{
    manager.SetActiveElement(&element);
    manager.AddHotspot({10, 10, true});
    manager.AddHotspot({20, 20, false});
    manager.AddHotspot({30, 30, true});
    manager.SetSelectedIndex(2);
    EXPECT_EQ(manager.FindHotspot(HOTSPOT_DOWN, false), (Hotspot{10, 10, true}));
    // Own hotspots are stepped by list position even here: right from 0 is 1, and a disabled entry
    // is not skipped.
    EXPECT_EQ(manager.FindHotspotInDirection(HOTSPOT_RIGHT, false), (Hotspot{20, 20, false}));
    EXPECT_EQ(manager.GetEnabledHotspotCount(), 2);

    manager.RemoveHotspot(20, 20);
    manager.RegisterHotspots(element);
    EXPECT_EQ(manager.GetHotspotCount(), 5);
    manager.UnregisterHotspots(element);
    EXPECT_EQ(manager.GetHotspotCount(), 2);
    // Emptying the own list uncovers the element's three hotspots again.
    manager.ClearHotspots();
    EXPECT_EQ(manager.GetHotspotCount(), 3);
}

TEST_F(HotspotManagerTest, AHiddenElementCountsNoEnabledHotspotsAndNoListAnswersTheEmptyHotspot)
{
    manager.SetActiveElement(&element);
    element.SetVisible(false);
    EXPECT_EQ(manager.GetEnabledHotspotCount(), 0);
    EXPECT_EQ(manager.GetHotspotCount(), 3);

    manager.SetActiveElement(nullptr);
    manager.SetSelectedIndex(1);
    EXPECT_EQ(manager.GetHotspotCount(), 0);
    EXPECT_EQ(manager.GetEnabledHotspotCount(), 0);
    EXPECT_EQ(manager.GetHotspot(true), Hotspot());
    EXPECT_EQ(manager.PointAtHotspot(1, true), Hotspot());
    EXPECT_EQ(manager.FindHotspot(HOTSPOT_DOWN, false), Hotspot());
    EXPECT_EQ(manager.FindHotspotInDirection(HOTSPOT_DOWN, false), Hotspot());
    EXPECT_EQ(manager.FindNearestHotspot({0, 0}), -1);
    // GetHotspot places the pointer on its answer, the empty hotspot too.
    EXPECT_THAT(placements, ElementsAre(std::make_pair(0.0f, 0.0f)));
}

TEST_F(HotspotManagerTest, IndicesThatNameNoHotspotAreIgnoredWithALogLine)
{
    CapturedLog log;
    manager.SetActiveElement(&element);
    EXPECT_EQ(manager.GetHotspotAt(3), Hotspot());
    EXPECT_EQ(manager.PointAtHotspot(-2, true), Hotspot());
    manager.SetSelectedIndex(9);
    EXPECT_EQ(manager.GetHotspot(false), Hotspot());
    manager.SetHotspotEnabled(3, false);
    // With one own hotspot the element's list no longer counts, so index 1, valid a moment ago,
    // names nothing.
    manager.AddHotspot({1, 1, true});
    manager.SetHotspotEnabled(1, false);
    EXPECT_THAT(placements, IsEmpty());
    EXPECT_TRUE(log.Contains("HotspotManager: no hotspot 3 among 3"));
    EXPECT_TRUE(log.Contains("HotspotManager: no hotspot -2 among 3"));
    EXPECT_TRUE(log.Contains("UiBase::SetHotspotEnabled: no hotspot 3"));
    EXPECT_TRUE(log.Contains("HotspotManager: no hotspot 1 among 1"));
}

TEST_F(HotspotManagerTest, NearestHotspotSkipsDisabledOnesAndKeepsTheEarlierOfATie)
{
    manager.SetActiveElement(&element);
    // (200, 200) lies 100 from both hotspots 0 and 1, and the lower index wins.
    EXPECT_EQ(manager.FindNearestHotspot({200, 200}), 0);
    EXPECT_EQ(manager.FindNearestHotspot({290, 390}), 2);
    manager.SetHotspotEnabled(0, false);
    EXPECT_EQ(manager.FindNearestHotspot({200, 200}), 1);
}

TEST_F(HotspotManagerTest, PopRestoresThePushedStateExactlyAndWithoutOneOnlyEmptiesTheOwnHotspots)
{
    Element popup;
    manager.AddHotspot({5, 5, true});
    manager.SetActiveElement(&element);
    // Index 2 lies outside the single own hotspot, yet it is saved and restored unchanged.
    manager.SetSelectedIndex(2);
    manager.PushState();
    manager.ClearHotspots();
    manager.SetActiveElement(&popup);
    manager.SetSelectedIndex(0);
    manager.PopState();
    EXPECT_EQ(manager.GetActiveElement(), &element);
    EXPECT_EQ(manager.GetSelectedIndex(), 2);
    EXPECT_EQ(manager.GetHotspotAt(0), (Hotspot{5, 5, true}));

    // No state is left to pop: the active element and selection stay, and the count of 3 is the
    // element's, as the own list is now empty.
    manager.PopState();
    EXPECT_EQ(manager.GetActiveElement(), &element);
    EXPECT_EQ(manager.GetSelectedIndex(), 2);
    EXPECT_EQ(manager.GetHotspotCount(), 3);
}
