/*
 * Defines the model control binding kind that plays one track group, as a callback table plus a
 * small part built inside the binding's kind data. Initialize copies a plan entry into that part
 * and takes one use of an animation binding; Release gives the use back. The accessors reach the
 * part through the table, so they also work on bindings of other kinds, answering null where the
 * slot is empty.
 */
#include "animation/controlled/ControlledAnimation.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/controlled/ControlledAnimationSlots.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/records/AnimationRecords.h"

#include <new>

namespace anim
{
namespace
{
// The controlled animation stands in the kind data behind the kind marker.
constexpr std::int32_t PartWord = KindMarkerWord + 1;
// The part is built in place, so a field too many must stop the build rather than write past the
// kind data.
static_assert(sizeof(controlled_animation) <= sizeof(std::uintptr_t) * (ModelControlBindingKindWords - PartWord),
              "a controlled animation fits the binding's kind data");

// Track-group AccumulationFlags bits.
constexpr std::int32_t FixedLoopMotionFlag = 1 << 0;
constexpr std::int32_t SampledRootDeltaFlag = 1 << 2;

controlled_animation* Part(gr2_model_control_binding& binding)
{
    // The storage is declared as words but holds an object made by placement new; launder makes
    // reading it through the cast pointer valid.
    return std::launder(reinterpret_cast<controlled_animation*>(&binding.KindData[PartWord]));
}

const controlled_animation* Part(const gr2_model_control_binding& binding)
{
    return std::launder(reinterpret_cast<const controlled_animation*>(&binding.KindData[PartWord]));
}

void* GetControlledAnimation(gr2_model_control_binding& binding)
{
    return Part(binding);
}

bool Initialize(gr2_model_control_binding& binding, void* argument)
{
    const auto& entry = *static_cast<const animation_plan_entry*>(argument);
    // Either way exactly one use is taken, which Release later returns.
    animation_binding* shared = entry.ExplicitBinding != nullptr ? AddAnimationBindingUse(entry.ExplicitBinding)
                                                                 : AcquireAnimationBinding(entry.Key);
    // Built before the failure test, so even a failed binding holds a valid part with a null
    // Binding.
    auto* part = new (&binding.KindData[PartWord]) controlled_animation{};
    if (shared == nullptr)
        return false;
    part->Binding = shared;
    part->AccumulationMode = entry.AccumulationMode;
    part->TrackMask = entry.TrackMask;
    part->BoneMask = entry.BoneMask;
    part->Mirror = entry.Mirror;
    binding.KindData[KindMarkerWord] = ControlledAnimationKindMarker;
    return true;
}

void Release(gr2_model_control_binding& binding)
{
    ReleaseAnimationBinding(Part(binding)->Binding);
    // IsRetargeted and IsMirrored test this null and answer false after release.
    Part(binding)->Binding = nullptr;
}

bool IsRetargeted(const gr2_model_control_binding& binding)
{
    const animation_binding* shared = Part(binding)->Binding;
    return shared != nullptr && shared->Rebasing != nullptr;
}

bool IsMirrored(const gr2_model_control_binding& binding)
{
    return Part(binding)->Binding != nullptr && Part(binding)->Mirror != nullptr;
}
} // namespace

// Slots are filled by position, so their order must follow the members of the table's type.
const model_control_binding_callbacks ControlledAnimationCallbacks = {
    &GetControlledAnimation,
    nullptr,
    nullptr,
    &Initialize,
    &AccumulateControlledAnimation,
    &BuildControlledAnimationWorldPose,
    &AccumulateControlledRootMotion,
    &Release,
    &IsRetargeted,
    &IsMirrored,
};

controlled_animation* ControlledAnimationOf(const gr2_model_control_binding& binding)
{
    if (binding.Callbacks == nullptr || binding.Callbacks->GetControlledAnimation == nullptr)
        return nullptr;
    return static_cast<controlled_animation*>(
        binding.Callbacks->GetControlledAnimation(const_cast<gr2_model_control_binding&>(binding)));
}

animation_binding* AnimationBindingOfControlBinding(const gr2_model_control_binding* binding)
{
    const controlled_animation* part = binding != nullptr ? ControlledAnimationOf(*binding) : nullptr;
    return part != nullptr ? part->Binding : nullptr;
}

std::int32_t RootMotionModeOfTrackGroup(const track_group& group)
{
    // Bit 0 wins when both are set: flags 5 give FixedLoopMotion, 4 gives SampledRootDelta and 2
    // gives None.
    if ((group.AccumulationFlags & FixedLoopMotionFlag) != 0)
        return RootMotionMode::FixedLoopMotion;
    if ((group.AccumulationFlags & SampledRootDeltaFlag) != 0)
        return RootMotionMode::SampledRootDelta;
    return RootMotionMode::None;
}
} // namespace anim
