#pragma once

#include "animation/control/Control.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PoseAccumulation.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// A binding kind that records every slot it is called through into a shared call list ("accumulate A",
// "direct A", "root A", "release A"), accumulates one fixed transform into every bone at its control's
// weight, and reports a fixed root motion per second. Its creation argument is its Behaviour, which the
// binding keeps in its kind data.
//
//   RecordingBindingKind::Behaviour walk{"walk", &calls};
//   CreateModelControlBinding(&RecordingBindingKind::Callbacks, control, instance, true, &walk);
namespace instance_testing
{
struct RecordingBindingKind
{
    struct Behaviour
    {
        std::string name;
        std::vector<std::string>* calls = nullptr;
        bool initializes = true;
        modelfile::gr2_transform sampled = modelfile::IdentityTransform;
        float translationPerSecond[3] = {0, 0, 0};
        float rotationPerSecond[3] = {0, 0, 0};
        bool retargeted = false;
        bool mirrored = false;
    };

    // The kind-data word after the marker holds the behaviour.
    static constexpr std::int32_t BehaviourWord = 1;
    static constexpr std::uintptr_t KindMarker = 7;

    static Behaviour& Of(const anim::gr2_model_control_binding& binding)
    {
        return *reinterpret_cast<Behaviour*>(binding.KindData[BehaviourWord]);
    }

    static void Record(const anim::gr2_model_control_binding& binding, const char* slot)
    {
        Behaviour& behaviour = Of(binding);
        behaviour.calls->push_back(std::string(slot) + " " + behaviour.name);
    }

    static float Weight(const anim::gr2_model_control_binding& binding)
    {
        return anim::ControlContribution(*binding.ControlLinks.Control);
    }

    static bool Initialize(anim::gr2_model_control_binding& binding, void* argument)
    {
        auto* behaviour = static_cast<Behaviour*>(argument);
        behaviour->calls->push_back("initialize " + behaviour->name);
        binding.KindData[anim::KindMarkerWord] = KindMarker;
        binding.KindData[BehaviourWord] = reinterpret_cast<std::uintptr_t>(behaviour);
        return behaviour->initializes;
    }

    static void Accumulate(anim::gr2_model_control_binding& binding, std::int32_t first, std::int32_t count, anim::gr2_local_pose& pose,
                           float, const std::int32_t*)
    {
        Record(binding, "accumulate");
        for (std::int32_t i = first; i < first + count; ++i)
            anim::AccumulateLocalTransform(pose, i, i, Weight(binding), *binding.ModelInstance->CachedSkeleton,
                                     anim::QuaternionModeDirect, Of(binding).sampled);
    }

    static void BuildDirect(anim::gr2_model_control_binding& binding, std::int32_t, const float*, anim::gr2_world_pose&, float)
    {
        Record(binding, "direct");
    }

    static void RootMotion(anim::gr2_model_control_binding& binding, float seconds, float& totalWeight, float* translation,
                           float* rotation, bool inverse)
    {
        Record(binding, "root");
        const float weight = Weight(binding) * (inverse ? -1.0f : 1.0f);
        for (int k = 0; k < 3; ++k)
        {
            translation[k] += weight * seconds * Of(binding).translationPerSecond[k];
            rotation[k] += weight * seconds * Of(binding).rotationPerSecond[k];
        }
        totalWeight += Weight(binding);
    }

    static void Release(anim::gr2_model_control_binding& binding) { Record(binding, "release"); }
    static bool IsRetargeted(const anim::gr2_model_control_binding& binding) { return Of(binding).retargeted; }
    static bool IsMirrored(const anim::gr2_model_control_binding& binding) { return Of(binding).mirrored; }

    static constexpr anim::model_control_binding_callbacks Callbacks = {
        nullptr, nullptr, nullptr, &Initialize, &Accumulate, &BuildDirect, &RootMotion, &Release,
        &IsRetargeted, &IsMirrored};
};
} // namespace instance_testing
