#pragma once

#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "tests/animation/instance/RecordingBindingKind.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

// A model instance of the five-bone rig, with controls and recording bindings made on it; the test's
// instance, bindings and controls are freed at its end.
//
//   RecordingBindingKind::Behaviour& walk = Kind("walk");
//   Bind(Control(0.5f), walk);
class InstanceTest : public ::testing::Test
{
protected:
    ~InstanceTest() override
    {
        anim::FreeModelInstance(instance);
        for (anim::gr2_control* control : controls)
            DestroyControl(control);
    }

    anim::gr2_control* Control(float weight = 1.0f)
    {
        anim::gr2_control* control = anim::MakeControl(0.0f, 1.0f);
        control->BlendWeight = weight;
        controls.push_back(control);
        return control;
    }

    instance_testing::RecordingBindingKind::Behaviour& Kind(const std::string& name)
    {
        behaviours.push_back({name, &calls});
        return behaviours.back();
    }

    // A recording binding, at the front of the instance's ring when its control contributes.
    anim::gr2_model_control_binding* Bind(anim::gr2_control* control, instance_testing::RecordingBindingKind::Behaviour& behaviour,
                                anim::gr2_model_instance* target = nullptr)
    {
        return CreateModelControlBinding(&instance_testing::RecordingBindingKind::Callbacks, control,
                                         target != nullptr ? target : instance, anim::ControlContributes(*control),
                                         &behaviour);
    }

    animation_fixtures::AnimationRecordFixture records;
    anim::skeleton* rig = records.Skeleton(pose_testing::FiveBones());
    anim::model* source = records.Model(rig);
    anim::gr2_model_instance* instance = InstantiateModel(source);
    std::vector<anim::gr2_control*> controls;
    std::vector<std::string> calls;
    // Bindings keep their behaviour until the fixture frees them.
    std::list<instance_testing::RecordingBindingKind::Behaviour> behaviours;
};
