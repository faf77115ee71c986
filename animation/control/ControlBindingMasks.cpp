/*
 * Finds the mask pointer stored inside one of a control's bound objects, then reads or replaces
 * it. Two search helpers walk the control's circular binding list and return the address of the
 * field, not the mask, so a setter and its getter share one search and one idea of what counts as
 * found. The public functions check their arguments first and search only when the check passes,
 * which is why the helpers can take the control by reference.
 */
#include "animation/control/ControlBindingMasks.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/control/Control.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledPose.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/records/AnimationRecords.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr const char* ControlBindingMasksSourceFile = "gr2_control";

// The bone-mask field of the first binding of the control on the instance, or null.
track_mask** BoneMaskField(gr2_control& control, const gr2_model_instance* instance)
{
    // The head belongs to the control and not to a binding, so the walk starts after it and stops
    // on coming back to it. In an empty list head->Next is head itself and the body never runs.
    ControlBindingLinks* head = &GetControlBindingListHead(control);
    for (ControlBindingLinks* links = head->Next; links != head; links = links->Next)
    {
        const gr2_model_control_binding& binding = *ModelControlBindingOf(links);
        if (binding.ModelInstance != instance)
            continue;
        if (controlled_animation* played = ControlledAnimationOf(binding))
            return &played->BoneMask;
        // The first binding on the instance settles the answer: if it holds neither kind of object
        // the result is null, and later bindings on the same instance are not tried.
        controlled_pose* posed = ControlledPoseOf(binding);
        return posed != nullptr ? &posed->BoneMask : nullptr;
    }
    return nullptr;
}

// The track-mask field of the first controlled animation bound for the group, or null.
track_mask** TrackMaskField(gr2_control& control, const animation* clip, std::int32_t trackGroupIndex)
{
    ControlBindingLinks* head = &GetControlBindingListHead(control);
    for (ControlBindingLinks* links = head->Next; links != head; links = links->Next)
    {
        controlled_animation* played = ControlledAnimationOf(*ModelControlBindingOf(links));
        // Bindings that hold no controlled animation are passed over, and Binding is tested before
        // its key is read. The clip is compared by address, so an equal copy of it does not match.
        if (played != nullptr && played->Binding != nullptr && played->Binding->Key.Animation == clip &&
            played->Binding->Key.TrackGroupIndex == trackGroupIndex)
            return &played->TrackMask;
    }
    return nullptr;
}

bool InstanceGiven(const gr2_control* control, const gr2_model_instance* instance)
{
    if (control != nullptr && instance != nullptr)
        return true;
    LogParameterCheckFailed(LogOrigin::Control, ControlBindingMasksSourceFile, __LINE__);
    return false;
}

bool GroupGiven(const gr2_control* control, const animation* clip, std::int32_t trackGroupIndex)
{
    // The clip is tested before its count is read. With a TrackGroupCount of 2, indexes 0 and 1
    // pass, while -1 and 2 are logged and refused.
    if (control != nullptr && clip != nullptr && trackGroupIndex >= 0 && trackGroupIndex < clip->TrackGroupCount)
        return true;
    LogParameterCheckFailed(LogOrigin::Control, ControlBindingMasksSourceFile, __LINE__);
    return false;
}
} // namespace

bool SetControlBindingBoneMask(gr2_control* control, const gr2_model_instance* instance, track_mask* mask)
{
    track_mask** field = InstanceGiven(control, instance) ? BoneMaskField(*control, instance) : nullptr;
    // A null mask is stored like any other: it clears the field and the call still answers true.
    if (field != nullptr)
        *field = mask;
    return field != nullptr;
}

track_mask* ControlBindingBoneMask(gr2_control* control, const gr2_model_instance* instance)
{
    track_mask** field = InstanceGiven(control, instance) ? BoneMaskField(*control, instance) : nullptr;
    return field != nullptr ? *field : nullptr;
}

bool SetControlBindingTrackMask(gr2_control* control, const animation* clip, std::int32_t trackGroupIndex,
                                track_mask* mask)
{
    track_mask** field = GroupGiven(control, clip, trackGroupIndex) ? TrackMaskField(*control, clip, trackGroupIndex)
                                                                     : nullptr;
    if (field != nullptr)
        *field = mask;
    return field != nullptr;
}

track_mask* ControlBindingTrackMask(gr2_control* control, const animation* clip, std::int32_t trackGroupIndex)
{
    track_mask** field = GroupGiven(control, clip, trackGroupIndex) ? TrackMaskField(*control, clip, trackGroupIndex)
                                                                     : nullptr;
    // Null can mean that no field was found or that the field holds no mask.
    return field != nullptr ? *field : nullptr;
}

bool SetControlBindingThirdKindMask(gr2_control* control, const gr2_model_instance* instance, track_mask*)
{
    // Called for its log entry alone; the answer is the same either way.
    InstanceGiven(control, instance);
    return false;
}

track_mask* ControlBindingThirdKindMask(gr2_control* control, const gr2_model_instance* instance)
{
    InstanceGiven(control, instance);
    return nullptr;
}
} // namespace anim
