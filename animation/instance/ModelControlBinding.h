#pragma once

#include "animation/AnimNamespace.h"
#include "animation/control/ControlBindingLinks.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct gr2_model_instance;
struct gr2_model_control_binding;
struct gr2_world_pose;

// The tie between one control and one model instance it drives. A binding sits in two circular, doubly
// linked rings at once: its control's (headed by the control itself) and its instance's (headed by the
// instance's sentinel binding). In an instance's ring the bindings whose control contributes (plays with a
// weight other than 0) stand before all others, so every walk over them stops at the first that does not.
// What a binding does is its kind's: controlled animations and controlled poses each supply a table of
// callbacks and keep their own fields in the binding's kind data. Bindings come from a fixed-size
// allocator that takes the animation-runtime lock (instances are made on loader threads); an instance
// with its bindings and controls is used by one thread at a time.
//
//   gr2_model_control_binding* binding =
//       CreateModelControlBinding(AnimationCallbacks, control, instance, ControlContributes(*control), &entry);

struct model_control_binding_callbacks
{
    // Slots 0-2: the kind's own part, or null when the binding is not of that kind.
    void* (*GetControlledAnimation)(gr2_model_control_binding& binding);
    void* (*GetControlledPose)(gr2_model_control_binding& binding);
    void* (*GetThirdKind)(gr2_model_control_binding& binding);
    // Slot 3: sets the kind data up from the creation argument; false undoes the binding.
    bool (*Initialize)(gr2_model_control_binding& binding, void* argument);
    // Slot 4: adds the binding's weighted bone transforms to an open accumulation pass.
    void (*AccumulateLocalPose)(gr2_model_control_binding& binding, std::int32_t firstBone, std::int32_t boneCount,
                                gr2_local_pose& pose, float allowedError, const std::int32_t* sparseBones);
    // Slot 5: writes the world pose straight from the binding alone (offset: 16-byte aligned 4x4 matrix).
    void (*BuildWorldPoseDirect)(gr2_model_control_binding& binding, std::int32_t boneCount, const float* offset,
                                 gr2_world_pose& pose, float allowedError);
    // Slot 6: adds the weighted root motion over the seconds and the binding's weight to the running sums.
    void (*AccumulateRootMotion)(gr2_model_control_binding& binding, float seconds, float& totalWeight,
                                 float* translation, float* rotation, bool inverse);
    // Slot 7: releases what the kind data holds.
    void (*Release)(gr2_model_control_binding& binding);
    // Slots 8 and 9: true when the binding cannot build a world pose directly.
    bool (*IsRetargeted)(const gr2_model_control_binding& binding);
    bool (*IsMirrored)(const gr2_model_control_binding& binding);
};

// Words of kind data: enough for the largest kind (controlled animations). The kinds keep pointers here, so
// each word is pointer-sized and the count is what the largest kind's fields take at this width rather
// than nine 32-bit words.
inline constexpr std::int32_t ModelControlBindingKindWords = 8;
// KindData[KindMarkerWord]: which kind the binding is (0 until its Initialize says otherwise).
inline constexpr std::int32_t KindMarkerWord = 0;

struct gr2_model_control_binding
{
    // The binding's place in its control's ring; ControlLinks.Control is the driving control.
    ControlBindingLinks ControlLinks;
    gr2_model_instance* ModelInstance;
    gr2_model_control_binding* ModelPrev;
    gr2_model_control_binding* ModelNext;
    const model_control_binding_callbacks* Callbacks;
    std::uintptr_t KindData[ModelControlBindingKindWords];
};

// The binding a control ring's links belong to (not the ring's head).
inline gr2_model_control_binding* ModelControlBindingOf(ControlBindingLinks* links)
{
    return reinterpret_cast<gr2_model_control_binding*>(links);
}

// Links a new binding newest first into the control's ring and at the front (activeFirst) or back of the
// instance's, then initialises it. Null when no binding can be allocated, or when Initialize fails: then
// the error "CreateModelControlBinding: unable to initialize binding" is logged and both rings are as
// they were.
gr2_model_control_binding* CreateModelControlBinding(const model_control_binding_callbacks* callbacks,
                                                 gr2_control* control, gr2_model_instance* instance, bool activeFirst,
                                                 void* argument);
// Moves the binding to the front (activeFirst) or back of its instance's ring.
void RelinkModelControlBinding(gr2_model_control_binding* binding, bool activeFirst);

// Unlinks the binding from both rings, releases its kind, frees its control when that was marked to go
// with its last binding, and frees the binding.
void DestroyControlBinding(gr2_model_control_binding* binding);
// The same for every binding of the control / of the instance.
void FreeControlBindings(gr2_control* control);
void FreeModelInstanceBindings(gr2_model_instance* instance);

// The instance's bindings in ring order: the first, and the one after a binding; null past the last.
gr2_model_control_binding* FirstModelBinding(const gr2_model_instance& instance);
gr2_model_control_binding* NextModelBinding(const gr2_model_control_binding& binding);
// The same, stopping at the first binding whose control does not contribute.
gr2_model_control_binding* FirstActiveModelBinding(const gr2_model_instance& instance);
gr2_model_control_binding* NextActiveModelBinding(const gr2_model_control_binding& binding);

// The empty ring of a new instance: the sentinel without control or callbacks, linked to itself.
void InitializeBindingSentinel(gr2_model_control_binding& sentinel, gr2_model_instance* instance);
} // namespace anim
