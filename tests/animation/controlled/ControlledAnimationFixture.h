#pragma once

#include "animation/binding/BindingCache.h"
#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <vector>

// A three-bone character "Hero" (root, spine, arm) and its instance, with a walk clip of two seconds whose
// track group "hero" moves the spine along x (0 to 2 over the clip) and turns the arm; controls made by a
// test are freed with the instance at its end, and idle bindings are flushed.
//
//   gr2_control* control = Keep(PlayAnimationOnInstance(0.0f, walk, instance));
class ControlledAnimationTest : public ::testing::Test
{
protected:
    ~ControlledAnimationTest() override
    {
        anim::FreeModelInstance(instance);
        for (anim::gr2_control* control : controls)
            DestroyControl(control);
        anim::FlushIdleAnimationBindings();
    }

    anim::gr2_control* Keep(anim::gr2_control* control)
    {
        if (control != nullptr)
            controls.push_back(control);
        return control;
    }

    // The controlled animation of the instance's first binding.
    anim::controlled_animation* FirstPlayed() const
    {
        const anim::gr2_model_control_binding* binding = FirstModelBinding(*instance);
        return binding != nullptr ? anim::ControlledAnimationOf(*binding) : nullptr;
    }

    animation_fixtures::AnimationRecordFixture records;
    anim::skeleton* rig = records.Skeleton({{"Root", -1, animation_fixtures::MakeTransform({0, 0, 0}, {0, 0, 0, 1})},
                                      {"Spine", 0, animation_fixtures::MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
                                      {"Arm", 1, animation_fixtures::MakeTransform({1, 0, 0}, {0, 0, 0, 1})}},
                                     anim::NoSkeletonLOD, "HeroRig");
    anim::model* hero = records.Model(rig, "Hero");
    anim::gr2_model_instance* instance = InstantiateModel(hero);
    anim::track_group* heroGroup =
        records.Group("hero",
                      {{"Spine", records.Position({0, 2}, {0, 1, 0, 2, 1, 0})},
                       {"Arm", nullptr, records.Orientation({0, 2}, {0, 0, 0, 1, 0, 0, 0.6f, 0.8f})}},
                      0, {0.25f, 0.5f});
    anim::track_group* otherGroup = records.Group("Villain", {{"Spine", records.Position({0}, {5, 5, 5})}});
    anim::animation* walk = records.Animation("Walk", {otherGroup, heroGroup}, 2.0f, 1.0f / 30.0f);
    std::vector<anim::gr2_control*> controls;
};
