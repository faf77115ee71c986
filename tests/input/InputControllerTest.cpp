/*
 * Checks how InputController picks the mapper that answers an input id. Mappers are registered by
 * name and asked in order of priority until one returns something other than INPUT_VALUE_UNMAPPED,
 * so the tests cover the order, its changes, disabling and replacing. FamilyMapper stands in for
 * real mappers and can log its calls to a list owned by the test.
 */
#include "input/InputController.h"
#include "input/mappers/InputMapperHeldActions.h"
#include "tests/input/InputTestEnvironment.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace
{
// Claims every id of one family and answers a fixed value; records the order in which it was asked.
class FamilyMapper : public InputMapper
{
public:
    FamilyMapper(std::uint32_t family, float value, std::vector<std::string>* calls = nullptr, std::string name = {})
        : m_family(family), m_value(value), m_calls(calls), m_name(std::move(name))
    {
    }

    float GetValue(std::uint32_t id, std::int32_t, std::int32_t) override
    {
        // Logged before the id is compared, so the list also shows mappers that were asked and
        // passed the id on.
        if (m_calls != nullptr)
            m_calls->push_back(m_name);
        // The unmapped value sends the id on to the next mapper; any other value, even 0, would
        // end the search here.
        return InputIdFamily(id) == m_family ? m_value : INPUT_VALUE_UNMAPPED;
    }

    void Update(float) override
    {
        if (m_calls != nullptr)
            m_calls->push_back("update " + m_name);
    }

private:
    std::uint32_t m_family;
    float m_value;
    std::vector<std::string>* m_calls;
    std::string m_name;
};

class InputControllerTest : public InputTest
{
protected:
    InputController& controller = *InputController::GetInstance();

    // Collects the priorities in a map sorted by name, so the comparisons do not depend on the
    // controller's current order.
    std::map<std::string, std::int32_t> Priorities() const
    {
        std::map<std::string, std::int32_t> priorities;
        InputController::EnabledStates states;
        controller.GetEnabledStates(states);
        for (const auto& state : states)
            priorities[state.first.GetCString()] = controller.FindMapper(state.first)->GetPriority();
        return priorities;
    }
};
} // namespace

TEST_F(InputControllerTest, FirstClaimingMapperDecidesAndDisabledMapperHidesItsIds)
{
    controller.RegisterInputMapper("front", new FamilyMapper(0x4001, 5.0f));
    controller.RegisterInputMapper("back", new FamilyMapper(0x4001, 7.0f));
    controller.RegisterInputMapper("other", new FamilyMapper(0x4002, 3.0f));
    // With equal priorities the names decide, and "back" would come before "front"; the move makes
    // "front" answer first.
    controller.MoveToFront("front");
    controller.Update(0.0f); // the new order holds from the next update on

    // The upper half of the id is its family: 0x40014001 belongs to 0x4001, so "front" answers
    // with 5 and hides the 7 of "back".
    EXPECT_EQ(controller.GetValue(0x40014001u, 0, 0), 5.0f);
    EXPECT_EQ(controller.GetValue(0x40024001u, 0, 0), 3.0f);
    EXPECT_EQ(controller.GetValue(0x40FF4001u, 0, 0), 0.0f) << "an id no mapper claims";

    controller.SetEnabled("front", false);
    // The value is 0 and not the 7 of "back": a disabled mapper blocks its ids and does not let
    // them through.
    EXPECT_EQ(controller.GetValue(0x40014001u, 0, 0), 0.0f) << "the disabled mapper still claims the id";
    EXPECT_FALSE(controller.IsEnabled("front"));

    controller.UnregisterInputMapper("front");
    EXPECT_EQ(controller.GetValue(0x40014001u, 0, 0), 7.0f);
}

TEST_F(InputControllerTest, EqualPrioritiesKeepNameOrderAndUpdateRunsInPriorityOrder)
{
    std::vector<std::string> calls;
    controller.RegisterInputMapper("b", new FamilyMapper(0x4001, 1.0f, &calls, "b"));
    controller.RegisterInputMapper("c", new FamilyMapper(0x4001, 1.0f, &calls, "c"));
    controller.RegisterInputMapper("a", new FamilyMapper(0x4002, 1.0f, &calls, "a"));
    // No mapper claims family 0x40FF, so the search runs through all three and records the whole
    // order.
    controller.GetValue(0x40FF0000u, 0, 0);
    EXPECT_THAT(calls, ElementsAre("a", "b", "c"));

    calls.clear();
    controller.FindMapper("c")->SetPriority(200);
    // The priority was changed on the mapper itself; the same Update already sorts by it and calls
    // "c" first.
    controller.Update(0.1f);
    EXPECT_THAT(calls, ElementsAre("update c", "update a", "update b"));
}

TEST_F(InputControllerTest, MovingShiftsEveryPriorityWithinOneTo255)
{
    for (const char* name : {"default", "game", "vantorel"})
        controller.RegisterInputMapper(name, new FamilyMapper(0x4001, 1.0f));

    controller.MoveToFront("game");
    // The moved mapper takes its new priority as given, here 256; the limits of 1 and 255 apply to
    // the others.
    EXPECT_EQ(Priorities(), (std::map<std::string, std::int32_t>{{"default", 120}, {"game", 256}, {"vantorel", 120}}));
    controller.MoveToFront("vantorel");
    // The others lose 8: 120 becomes 112 and 256 becomes 248.
    EXPECT_EQ(Priorities(), (std::map<std::string, std::int32_t>{{"default", 112}, {"game", 248}, {"vantorel", 256}}));

    controller.MoveToBack("default");
    // Moving back raises the others, and both stop at 255.
    EXPECT_EQ(Priorities(), (std::map<std::string, std::int32_t>{{"default", 0}, {"game", 255}, {"vantorel", 255}}));
    controller.MoveInputMapper("game", 40, -300);
    // 0 - 300 and 255 - 300 are both below the limit, so both become 1, while "game" gets the 40
    // asked for.
    EXPECT_EQ(Priorities(), (std::map<std::string, std::int32_t>{{"default", 1}, {"game", 40}, {"vantorel", 1}}));
}

TEST_F(InputControllerTest, UnknownNamesAreReported)
{
    CapturedLog log;
    controller.UnregisterInputMapper("ghost");
    EXPECT_FALSE(controller.IsEnabled("ghost"));
    controller.SetEnabled("ghost", true);
    // Reported under the name MoveInputMapper, which does the work for MoveToFront.
    controller.MoveToFront("ghost");
    EXPECT_THAT(log.Messages(), ElementsAre("InputController::UnregisterInputMapper: Could not find InputMapper ghost",
                                            "Input mapper 'ghost' does not exist!",
                                            "InputController::SetEnabled: Mapper 'ghost' could not be found!",
                                            "InputController::MoveInputMapper: Mapper 'ghost' could not be found!"));
}

TEST_F(InputControllerTest, EnabledStatesRoundTripAndIgnoreUnknownNames)
{
    controller.RegisterInputMapper("game", new FamilyMapper(0x4054, 1.0f));
    controller.RegisterInputMapper("default", new FamilyMapper(0x4001, 1.0f));
    controller.SetEnabled("game", false);

    InputController::EnabledStates saved;
    controller.GetEnabledStates(saved);
    // The states come in name order, although "game" was registered first.
    EXPECT_THAT(saved, ElementsAre(Pair(String("default"), true), Pair(String("game"), false)));

    controller.SetAllEnabled(false);
    EXPECT_FALSE(controller.IsEnabled("default"));
    // An unknown name in the saved list must not keep the other entries from being restored.
    saved.emplace_back("unknown", true);
    controller.SetEnabledStates(saved);
    EXPECT_TRUE(controller.IsEnabled("default"));
    EXPECT_FALSE(controller.IsEnabled("game"));
}

TEST_F(InputControllerTest, RegisteringUnderAUsedNameReplacesTheMapper)
{
    controller.RegisterInputMapper("default", new FamilyMapper(0x4001, 1.0f));
    controller.RegisterInputMapper("default", new FamilyMapper(0x4001, 2.0f));
    EXPECT_EQ(controller.GetValue(0x40014001u, 0, 0), 2.0f);
    // The second registration took the place of the first, so one mapper remains.
    EXPECT_EQ(controller.GetOrderedMappers().size(), 1u);

    // The stored mapper registered again under its own name stays alive.
    controller.RegisterInputMapper("default", controller.FindMapper("default"));
    // Replacing a mapper by itself must not delete it, or this call would use a freed object.
    EXPECT_EQ(controller.GetValue(0x40014001u, 0, 0), 2.0f);
}

TEST_F(InputControllerTest, BooleanQueriesAreAnsweredByNoMapper)
{
    // Registered so that the false answers below do not merely come from an empty controller.
    controller.RegisterInputMapper("default", new FamilyMapper(0x4001, 1.0f));
    EXPECT_FALSE(controller.QueryFirst(1));
    EXPECT_FALSE(controller.QuerySecond(1));
    EXPECT_TRUE(controller.Initialize());
    EXPECT_FALSE(controller.Shutdown());
}

TEST_F(InputControllerTest, HeldActionsAnswerTheirControllerAndLeaveEveryOtherIdToTheMappersBehind)
{
    controller.RegisterInputMapper("family", new FamilyMapper(0x4057u, 0.25f));
    auto* held = new InputMapperHeldActions();
    controller.RegisterInputMapper(InputMapperHeldActions::NAME, held);
    // A held action belongs to an id and a controller together, so the same id on controller 0
    // stays unheld.
    held->Hold(0x40574015u, 1, 0.5f);
    held->Hold(0x40014005u, 0, -12.0f);
    EXPECT_EQ(controller.GetValue(0x40574015u, 1, 0), 0.5f);
    EXPECT_EQ(controller.GetValue(0x40574015u, 0, 0), 0.25f) << "not held on controller 0: the mapper behind answers";
    EXPECT_EQ(controller.GetValue(0x40014005u, -1, 0), -12.0f) << "-1 asks controller 0";
    held->Clear();
    // After Clear the id is unmapped for the held actions again, and the family mapper's 0.25
    // comes through.
    EXPECT_EQ(controller.GetValue(0x40574015u, 1, 0), 0.25f);
    controller.UnregisterInputMapper(InputMapperHeldActions::NAME);
    controller.UnregisterInputMapper("family");
}
