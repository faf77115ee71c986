/*
 * Checks how a control and the bindings that tie it to model instances affect each other. An
 * instance keeps its bindings in a ring with contributing ones ahead of silent ones, so a weight
 * crossing zero, a stop or a restart moves the control's bindings. Destroying a control releases
 * its bindings, and a control marked for it goes when its last binding does. The tests read the
 * ring as a list of names and count releases in the recorded calls.
 */
#include "animation/control/ControlBindings.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlLifetime.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "tests/animation/instance/InstanceTestFixture.h"
#include "tests/animation/instance/RecordingBindingKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace anim;

using namespace instance_testing;

namespace
{
// Two instances of the rig: the fixture's own and a second one.
class ControlBindingsTest : public InstanceTest
{
protected:
    ~ControlBindingsTest() override { FreeModelInstance(second); }

    gr2_model_control_binding* Bind(gr2_control* control, gr2_model_instance* target, const std::string& name,
                                bool mirrored = false)
    {
        RecordingBindingKind::Behaviour& behaviour = Kind(name);
        behaviour.mirrored = mirrored;
        return InstanceTest::Bind(control, behaviour, target);
    }

    // The names of the instance's bindings in ring order.
    std::vector<std::string> Ring(const gr2_model_instance& target) const
    {
        std::vector<std::string> names;
        for (gr2_model_control_binding* b = FirstModelBinding(target); b != nullptr; b = NextModelBinding(*b))
            names.push_back(RecordingBindingKind::Of(*b).name);
        return names;
    }

    // Forgets a control the test freed itself.
    void Forget(gr2_control* control) { controls.erase(std::find(controls.begin(), controls.end(), control)); }

    // Initialised after the base class is constructed, so source must be set by then. A test that
    // frees this instance sets the pointer to null, which keeps the destructor from freeing it
    // twice.
    gr2_model_instance* second = InstantiateModel(source);
};

TEST_F(ControlBindingsTest, AWeightCrossingZeroMovesTheBindings)
{
    gr2_control* walk = Control(0.5f);
    gr2_control* wave = Control();
    // A new binding of a contributing control goes to the front, so binding walk before wave gives
    // wave, walk on both instances.
    Bind(walk, instance, "walk 1");
    Bind(walk, second, "walk 2");
    Bind(wave, instance, "wave 1");
    Bind(wave, second, "wave 2");
    ASSERT_EQ(Ring(*instance), (std::vector<std::string>{"wave 1", "walk 1"}));

    SetControlBlendWeight(*walk, 0.8f);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"wave 1", "walk 1"})) << "still contributing: not moved";
    EXPECT_EQ(Ring(*second), (std::vector<std::string>{"wave 2", "walk 2"}));
    EXPECT_FLOAT_EQ(walk->BlendWeight, 0.8f);
    // Reaching zero sends walk's bindings to the back, where they already are, so the order looks
    // unchanged. Wave's drop to zero below then puts it behind walk.
    SetControlBlendWeight(*walk, 0.0f);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"wave 1", "walk 1"}));
    SetControlBlendWeight(*wave, 0.0f);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"walk 1", "wave 1"})) << "both silent, wave moved last";
    SetControlBlendWeight(*walk, 0.0f);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"walk 1", "wave 1"})) << "still silent: no move";
    // Leaving zero puts a binding at the front: walk first, then wave ahead of it, which restores
    // the starting order.
    SetControlBlendWeight(*walk, 0.3f);
    SetControlBlendWeight(*wave, 0.7f);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"wave 1", "walk 1"}));
    EXPECT_EQ(Ring(*second), (std::vector<std::string>{"wave 2", "walk 2"}));
    EXPECT_FLOAT_EQ(walk->BlendWeight, 0.3f);
}

TEST_F(ControlBindingsTest, StoppingAndRestartingMovesTheBindings)
{
    gr2_control* walk = Control();
    gr2_control* wave = Control();
    Bind(walk, instance, "walk");
    Bind(wave, instance, "wave");
    EnableControl(*wave, false);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"walk", "wave"}));
    EXPECT_FALSE(ControlEnabled(*wave));
    EnableControl(*walk, true);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"walk", "wave"})) << "already playing: no move";
    EnableControl(*wave, true);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"wave", "walk"}));
}

TEST_F(ControlBindingsTest, FreeingAControlFreesItsBindings)
{
    gr2_control* walk = Control();
    Bind(walk, instance, "walk 1");
    Bind(walk, second, "walk 2");
    Bind(Control(), instance, "wave");
    // The fixture must drop its pointer before the control is destroyed here, or it would destroy
    // the control again at teardown.
    Forget(walk);
    DestroyControl(walk);
    EXPECT_EQ(Ring(*instance), (std::vector<std::string>{"wave"}));
    EXPECT_TRUE(Ring(*second).empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "release walk 1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "release walk 2"), 1);
}

TEST_F(ControlBindingsTest, AControlMarkedToGoWithItsBindingsGoesWithTheLastOne)
{
    gr2_control* walk = Control();
    // The last binding will free this control, so the fixture must not hold it.
    Forget(walk);
    Bind(walk, instance, "walk 1");
    Bind(walk, second, "walk 2");
    DestroyControlWhenUnbound(walk);
    FreeModelInstance(instance);
    instance = nullptr;
    bool listed = false;
    for (gr2_control* at = ControlListFirst(); at != ControlListSentinel(); at = ControlListNext(at))
        listed = listed || at == walk;
    EXPECT_TRUE(listed) << "still bound to the second instance";
    FreeModelInstance(second);
    second = nullptr;
    // The pointer walk is dangling by now; its address is compared but not dereferenced.
    for (gr2_control* at = ControlListFirst(); at != ControlListSentinel(); at = ControlListNext(at))
        EXPECT_NE(at, walk);
}

TEST_F(ControlBindingsTest, QuestionsGoToTheOnlyBinding)
{
    gr2_control* mirrored = Control();
    EXPECT_FALSE(OnlyBindingMirrored(*mirrored)) << "no binding";
    Bind(mirrored, instance, "mirrored", true);
    EXPECT_TRUE(OnlyBindingMirrored(*mirrored));
    EXPECT_EQ(OnlyBindingAnimation(*mirrored), nullptr) << "the recording kind has no controlled animation";
    // This binding is mirrored as well, so the false below comes from the number of bindings and
    // not from the answer of one of them.
    Bind(mirrored, second, "second", true);
    EXPECT_FALSE(OnlyBindingMirrored(*mirrored)) << "two bindings";
}

TEST_F(ControlBindingsTest, ShiftingAnInstancesControlsLeavesOthersAlone)
{
    gr2_control* walk = Control();
    gr2_control* elsewhere = Control();
    Bind(walk, instance, "walk");
    Bind(elsewhere, second, "elsewhere");
    // Reaches the controls through the instance's bindings: walk goes from 0 to 5, while elsewhere
    // is bound to second alone and stays at 0.
    ShiftInstanceControlClocks(*instance, 5.0f);
    EXPECT_FLOAT_EQ(walk->ControlClock, 5.0f);
    EXPECT_FLOAT_EQ(elsewhere->ControlClock, 0.0f);
}
} // namespace
