#include "animation/control/ControlBindings.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlLifetime.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "tests/animation/AnimationRecordFixture.h"
#include "tests/animation/instance/RecordingBindingKind.h"
#include "tests/animation/pose/PoseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

using namespace animation_fixtures;
using namespace instance_testing;

namespace
{
class ControlBindingsTest : public ::testing::Test
{
protected:
    ~ControlBindingsTest() override
    {
        FreeModelInstance(first);
        FreeModelInstance(second);
        for (gr2_control* control : controls)
            DestroyControl(control);
    }

    gr2_control* Control(float weight = 1.0f)
    {
        gr2_control* control = MakeControl(0.0f, 1.0f);
        control->BlendWeight = weight;
        controls.push_back(control);
        return control;
    }

    model_control_binding* Bind(gr2_control* control, model_instance* instance, const std::string& name,
                                bool mirrored = false)
    {
        behaviours.push_back({name, &calls});
        behaviours.back().mirrored = mirrored;
        return CreateModelControlBinding(&RecordingBindingKind::Callbacks, control, instance,
                                         ControlContributes(*control), &behaviours.back());
    }

    // The names of the instance's bindings in ring order.
    std::vector<std::string> Ring(const model_instance& instance) const
    {
        std::vector<std::string> names;
        for (model_control_binding* b = FirstModelBinding(instance); b != nullptr; b = NextModelBinding(*b))
            names.push_back(RecordingBindingKind::Of(*b).name);
        return names;
    }

    // Forgets a control the test freed itself.
    void Forget(gr2_control* control) { controls.erase(std::find(controls.begin(), controls.end(), control)); }

    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton(pose_testing::FiveBones());
    model* source = records.Model(rig);
    model_instance* first = InstantiateModel(source);
    model_instance* second = InstantiateModel(source);
    std::vector<gr2_control*> controls;
    std::vector<std::string> calls;
    std::list<RecordingBindingKind::Behaviour> behaviours;
};

TEST_F(ControlBindingsTest, WeightChangesToAndFromZeroMoveTheBindings)
{
    gr2_control* walk = Control(0.5f);
    gr2_control* wave = Control();
    Bind(walk, first, "walk 1");
    Bind(walk, second, "walk 2");
    Bind(wave, first, "wave 1");
    Bind(wave, second, "wave 2");
    ASSERT_EQ(Ring(*first), (std::vector<std::string>{"wave 1", "walk 1"}));

    SetControlBlendWeight(*walk, 0.0f);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"wave 1", "walk 1"}));
    SetControlBlendWeight(*wave, 0.7f);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"wave 1", "walk 1"})) << "still contributing: no move";
    SetControlBlendWeight(*walk, 0.3f);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"walk 1", "wave 1"}));
    EXPECT_EQ(Ring(*second), (std::vector<std::string>{"walk 2", "wave 2"}));
    SetControlBlendWeight(*walk, 0.0f);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"wave 1", "walk 1"}));
    EXPECT_EQ(Ring(*second), (std::vector<std::string>{"wave 2", "walk 2"}));
    EXPECT_FLOAT_EQ(walk->BlendWeight, 0.0f);
}

TEST_F(ControlBindingsTest, StoppingAndRestartingMovesTheBindings)
{
    gr2_control* walk = Control();
    gr2_control* wave = Control();
    Bind(walk, first, "walk");
    Bind(wave, first, "wave");
    EnableControl(*wave, false);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"walk", "wave"}));
    EXPECT_FALSE(ControlEnabled(*wave));
    EnableControl(*walk, true);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"walk", "wave"})) << "already playing: no move";
    EnableControl(*wave, true);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"wave", "walk"}));
}

TEST_F(ControlBindingsTest, FreeingAControlFreesItsBindings)
{
    gr2_control* walk = Control();
    Bind(walk, first, "walk 1");
    Bind(walk, second, "walk 2");
    Bind(Control(), first, "wave");
    Forget(walk);
    DestroyControl(walk);
    EXPECT_EQ(Ring(*first), (std::vector<std::string>{"wave"}));
    EXPECT_TRUE(Ring(*second).empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "release walk 1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "release walk 2"), 1);
}

TEST_F(ControlBindingsTest, AControlMarkedToGoWithItsBindingsGoesWithTheLastOne)
{
    gr2_control* walk = Control();
    Forget(walk);
    Bind(walk, first, "walk 1");
    Bind(walk, second, "walk 2");
    DestroyControlWhenUnbound(walk);
    FreeModelInstance(first);
    first = nullptr;
    bool listed = false;
    for (gr2_control* at = ControlListFirst(); at != ControlListSentinel(); at = ControlListNext(at))
        listed = listed || at == walk;
    EXPECT_TRUE(listed) << "still bound to the second instance";
    FreeModelInstance(second);
    second = nullptr;
    for (gr2_control* at = ControlListFirst(); at != ControlListSentinel(); at = ControlListNext(at))
        EXPECT_NE(at, walk);
}

TEST_F(ControlBindingsTest, QuestionsGoToTheOnlyBinding)
{
    gr2_control* mirrored = Control();
    EXPECT_FALSE(OnlyBindingMirrored(*mirrored)) << "no binding";
    Bind(mirrored, first, "mirrored", true);
    EXPECT_TRUE(OnlyBindingMirrored(*mirrored));
    EXPECT_EQ(OnlyBindingAnimation(*mirrored), nullptr) << "the recording kind has no controlled animation";
    Bind(mirrored, second, "second", true);
    EXPECT_FALSE(OnlyBindingMirrored(*mirrored)) << "two bindings";
}

TEST_F(ControlBindingsTest, ShiftingAnInstancesControlsLeavesOthersAlone)
{
    gr2_control* walk = Control();
    gr2_control* elsewhere = Control();
    Bind(walk, first, "walk");
    Bind(elsewhere, second, "elsewhere");
    ShiftInstanceControlClocks(*first, 5.0f);
    EXPECT_FLOAT_EQ(walk->ControlClock, 5.0f);
    EXPECT_FLOAT_EQ(elsewhere->ControlClock, 0.0f);
}
} // namespace
