/*
 * Turns one animation into a playing control through a short-lived plan. Opening the plan
 * allocates it with one entry per track group. The setters then fill entries by index, and closing
 * makes or adopts the control, binds the entries that have a target instance and frees the plan.
 * The target instance must be set before a track-to-bone map or a mirror, because both are checked
 * against it. The two play functions run this whole sequence for the single group whose name
 * matches the instance's model.
 */
#include "animation/controlled/AnimationPlan.h"

#include "animation/binding/BindingCache.h"
#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlLifetime.h"
#include "animation/control/ControlWeight.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/memory/AggregatePlan.h"
#include "animation/records/AnimationRecords.h"
#include "animation/tracks/TrackGroupValidation.h"
#include "animation/tracks/TrackLookup.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <new>

namespace anim
{
namespace
{
constexpr const char* AnimationPlanSourceFile = "gr2_controlled_animation";
// animation Flags bit 0: the control loops DefaultLoopCount times.
constexpr std::int32_t AnimationUsesDefaultLoopCount = 1 << 0;
// BindEntry applies a scale only when it is 0 or more, so a negative value means "leave the
// errors" while 0 is a real scale.
constexpr float KeepLODErrors = -1.0f;
constexpr float DefaultLODErrorScale = 1.0f;

// Passing null for a %s argument is undefined, so names go through here before they are logged.
const char* NameOrEmpty(const char* name)
{
    return name != nullptr ? name : "";
}

// The entry at the index, or null after a parameter-check failure: no plan, or an index outside it, has
// no entry to write, and writing one would go through null or past the entries.
animation_plan_entry* EntryAt(animation_plan* plan, std::int32_t index)
{
    // Setters skip their write when this answers null, so a bad index leaves the plan unchanged.
    // With three entries, 0 to 2 pass and 3 fails.
    if (plan == nullptr || index < 0 || index >= plan->EntryCount)
    {
        LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
        return nullptr;
    }
    return &plan->Entries[index];
}

void InitializeEntry(animation_plan_entry& entry, const animation* clip, std::int32_t index)
{
    // Clears the target, explicit binding, masks and mirror to null, so an entry that no setter
    // touches is skipped at closing.
    entry = animation_plan_entry{};
    InitAnimationBindingKey(entry.Key, clip, index);
    // A damaged file may leave the group's slot empty: such an entry plays no root motion rather than
    // reading its flags through null.
    const track_group* group = TrackGroupAt(clip, index);
    entry.AccumulationMode = group != nullptr ? RootMotionModeOfTrackGroup(*group) : RootMotionMode::None;
    // The reset above left 0 here, which BindEntry would apply as a scale; the negative value
    // keeps the binding's errors as they are.
    entry.LODErrorScale = KeepLODErrors;
}

// One free releases the entries too, since they share the plan's block. The control, masks, maps
// and instances they point to are left alone.
void FreePlan(animation_plan* plan)
{
    RuntimeFree(AnimationPlanSourceFile, __LINE__, plan);
}

bool MapFitsTarget(const animation_plan& plan, const animation_plan_entry& entry, std::int32_t index,
                   const std::int32_t* map, std::int32_t count)
{
    // Only the upper bound of the index is tested here, because EntryAt has already turned
    // negative ones away.
    if (map == nullptr || entry.TargetInstance == nullptr || plan.Animation == nullptr ||
        index >= plan.Animation->TrackGroupCount)
        return false;
    const skeleton* rig = GetSourceSkeleton(entry.TargetInstance);
    const track_group* group = TrackGroupAt(plan.Animation, index);
    if (rig == nullptr || group == nullptr || count != group->TransformTrackCount)
        return false;
    // -1 leaves a track without a bone. For a skeleton of 20 bones the accepted values are -1 to
    // 19, so -2 or 20 rejects the whole map.
    for (std::int32_t t = 0; t < count; ++t)
        if (map[t] < -1 || map[t] >= rig->BoneCount)
            return false;
    return true;
}

// The plan's control with the animation's loop count, or null (the control freed) when it does not fit.
gr2_control* PrepareControl(const animation_plan& plan)
{
    const animation& clip = *plan.Animation;
    // The start clock and the clip's duration shape only a control made here; a given control
    // keeps its own timing.
    gr2_control* control = plan.Control != nullptr ? plan.Control : MakeControl(plan.StartClock, clip.Duration);
    if (control == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__,
            "Unable to create control");
        return nullptr;
    }
    const bool loopsDefault = (clip.Flags & AnimationUsesDefaultLoopCount) != 0;
    // A negative default count is not stored; the check below refuses it and frees the control.
    if (loopsDefault && clip.DefaultLoopCount >= 0)
        SetControlLoopTotal(*control, clip.DefaultLoopCount);
    const float length = ControlClipLength(*control);
    // Written as a negated range so that a NaN length, which fails every comparison, is refused as
    // well. With a duration of 2.0, a length of 2.0 passes while 2.5 or NaN fails.
    if ((loopsDefault && clip.DefaultLoopCount < 0) || !(length >= 0 && length <= clip.Duration))
    {
        LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
        // This also destroys a control handed in through PlanUseControl, so its owner must drop
        // the pointer when closing answers null.
        DestroyControl(control);
        return nullptr;
    }
    return control;
}

// Hands the entry itself to the binding callbacks as their argument; Initialize in
// ControlledAnimation.cpp casts it back to animation_plan_entry, so the two must agree on that
// type.
void BindEntry(gr2_control* control, animation_plan_entry& entry)
{
    gr2_model_control_binding* binding = CreateModelControlBinding(&ControlledAnimationCallbacks, control,
                                                               entry.TargetInstance, ControlContributes(*control),
                                                               &entry);
    if (binding == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__,
            "Unable to bind track group");
        // Only this entry is lost: the caller goes on with the next one, and the control may come
        // back with fewer bindings than targets, even none.
        return;
    }
    // The scale goes into the shared animation binding rather than this control's own part, so
    // other users of the same binding see it too.
    if (entry.LODErrorScale >= 0)
        SetBindingLODErrorScale(AnimationBindingOfControlBinding(binding), entry.LODErrorScale);
}

// Plays the group named like the instance's model, with the binding when one is given.
gr2_control* PlayMatchingGroup(float startClock, const animation* clip, animation_binding* binding,
                               gr2_model_instance* instance)
{
    const model* target = instance != nullptr ? GetSourceModel(instance) : nullptr;
    // The track-group search reads the clip's groups and the model's name: a null clip or an instance
    // without a model would be read through null, so both are refused before the search.
    if (clip == nullptr || target == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
        return nullptr;
    }
    std::int32_t group = 0;
    if (!FindTrackGroupByName(clip, target->Name, group))
    {
        Log(RuntimeLogType::Warning, LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__,
            "Unable to find matching track_group for Model: \"%s\" in Animation: \"%s\"\n",
            NameOrEmpty(target->Name), NameOrEmpty(clip->Name));
        // Nothing has been allocated yet, so this return has no plan to free.
        return nullptr;
    }
    animation_plan* plan = OpenAnimationPlan(startClock, clip);
    if (plan == nullptr)
        return nullptr;
    // The search supplied a valid index. The other entries keep a null target, so closing binds
    // just this group.
    PlanTargetInstance(plan, group, instance);
    if (binding != nullptr)
        PlanExplicitBinding(plan, group, binding);
    // Replaces the -1 default with 1, so the group's errors are scaled into the binding instead of
    // being left alone.
    PlanLODErrorScale(plan, group, true, DefaultLODErrorScale);
    return ClosePlanToControl(plan);
}
} // namespace

animation_plan* OpenAnimationPlan(float startClock, const animation* clip)
{
    // A null clip has no groups to read; a damaged file's negative group count would size the entry array
    // below zero.
    if (clip == nullptr || clip->TrackGroupCount < 0)
    {
        LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
        return nullptr;
    }
    // Plan and entries are laid out in a single block, which is what lets FreePlan release both
    // with one call.
    AggregatePlan layout;
    const std::size_t planOffset = layout.Add(1, sizeof(animation_plan), alignof(animation_plan));
    const std::size_t entriesOffset =
        layout.Add(clip->TrackGroupCount, sizeof(animation_plan_entry), alignof(animation_plan_entry));
    auto* block = layout.Failed() ? nullptr
                                  : static_cast<unsigned char*>(RuntimeAllocate(AnimationPlanSourceFile, __LINE__, layout.Alignment(),
                                                                                layout.Size(), Gr2AllocationBuilder));
    // Running out of memory answers null without a log line from here.
    if (block == nullptr)
        return nullptr;
    auto* plan = new (block + planOffset) animation_plan{};
    plan->StartClock = startClock;
    plan->Animation = clip;
    plan->EntryCount = clip->TrackGroupCount;
    // This form of new leaves plain fields unset, so the loop below must fill each entry before it
    // is read. A clip without groups gives a plan that accepts no index but can still be closed.
    plan->Entries = new (block + entriesOffset) animation_plan_entry[plan->EntryCount];
    for (std::int32_t i = 0; i < plan->EntryCount; ++i)
        InitializeEntry(plan->Entries[i], clip, i);
    return plan;
}

// The plan's start clock then goes unused. Passing null returns to making a new control at
// closing.
void PlanUseControl(animation_plan* plan, gr2_control* control)
{
    // No plan to give the control to: storing it would write through null.
    if (plan == nullptr)
        return LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
    plan->Control = control;
}

// Target and key model change together, so a binding looked up by key belongs to the instance's
// model. A null instance clears both and takes the entry out of play.
void PlanTargetInstance(animation_plan* plan, std::int32_t index, gr2_model_instance* instance)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
    {
        entry->TargetInstance = instance;
        entry->Key.Model = instance != nullptr ? GetSourceModel(instance) : nullptr;
    }
}

// An explicit binding bypasses the key, so name patterns, the track-to-bone map and retarget
// models set on the same entry have no effect.
void PlanExplicitBinding(animation_plan* plan, std::int32_t index, animation_binding* binding)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
        entry->ExplicitBinding = binding;
}

// The pointers are stored, not the characters, so both strings must last at least until the plan
// is closed.
void PlanNamePatterns(animation_plan* plan, std::int32_t index, const char* trackPattern, const char* bonePattern)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
    {
        entry->Key.TrackNamePattern = trackPattern;
        entry->Key.BoneNamePattern = bonePattern;
    }
}

void PlanTrackToBoneMap(animation_plan* plan, std::int32_t index, const std::int32_t* map, std::int32_t count)
{
    animation_plan_entry* entry = EntryAt(plan, index);
    if (entry == nullptr)
        return;
    // A refused map leaves the key's earlier map in place.
    if (!MapFitsTarget(*plan, *entry, index, map, count))
        return LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
    entry->Key.TrackToBoneMap = map;
}

void PlanRetargetModels(animation_plan* plan, std::int32_t index, const model* source, const model* target)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
    {
        entry->Key.RebaseFromModel = source;
        entry->Key.RebaseToModel = target;
    }
}

// Overrides the mode that InitializeEntry derived from the group's flags. The value is stored
// unchecked, so pass a RootMotionMode constant.
void PlanRootMotionMode(animation_plan* plan, std::int32_t index, std::int32_t mode)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
        entry->AccumulationMode = mode;
}

// The pointer is carried into the controlled animation and read while it plays, so the mask must
// outlive the binding, not just the plan. The same holds for the bone mask and the mirror.
void PlanTrackMask(animation_plan* plan, std::int32_t index, track_mask* mask)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
        entry->TrackMask = mask;
}

void PlanBoneMask(animation_plan* plan, std::int32_t index, track_mask* mask)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
        entry->BoneMask = mask;
}

void PlanMirror(animation_plan* plan, std::int32_t index, const gr2_mirror_specification* mirror)
{
    animation_plan_entry* entry = EntryAt(plan, index);
    if (entry == nullptr)
        return;
    if (entry->TargetInstance == nullptr)
        return LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
    entry->Mirror = mirror;
    // The buffer belongs to the instance, so a target changed afterwards needs this call again.
    CreateMirrorTransformCache(entry->TargetInstance);
}

// An enabled negative scale acts like a disabled one, because BindEntry tests only the sign.
void PlanLODErrorScale(animation_plan* plan, std::int32_t index, bool enabled, float scale)
{
    if (animation_plan_entry* entry = EntryAt(plan, index))
        entry->LODErrorScale = enabled ? scale : KeepLODErrors;
}

gr2_control* ClosePlanToControl(animation_plan* plan)
{
    // No plan has no entries to bind: reading them would go through null.
    if (plan == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::ControlledAnimation, AnimationPlanSourceFile, __LINE__);
        return nullptr;
    }
    gr2_control* control = PrepareControl(*plan);
    if (control != nullptr)
        for (std::int32_t i = 0; i < plan->EntryCount; ++i)
            if (plan->Entries[i].TargetInstance != nullptr)
                BindEntry(control, plan->Entries[i]);
    // Must come after the loop, since binding reads the entries. It also runs when no control
    // could be prepared.
    FreePlan(plan);
    return control;
}

gr2_control* PlayAnimationOnInstance(float startClock, const animation* clip, gr2_model_instance* instance)
{
    return PlayMatchingGroup(startClock, clip, nullptr, instance);
}

// A null binding makes this the same as PlayAnimationOnInstance.
gr2_control* PlayBindingOnInstance(float startClock, const animation* clip, animation_binding* binding,
                                   gr2_model_instance* instance)
{
    return PlayMatchingGroup(startClock, clip, binding, instance);
}
} // namespace anim
