#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_retargeter;
struct gr2_local_pose;
struct model;
struct gr2_pose_cache;
} // namespace anim

namespace stategraph
{
struct animation_slot;
struct animation_spec;
struct character_info;
class node;
class state_machine;
class token_context;

// One animated character driven by a state graph: its own node objects built from the shared tokens of
// the character info (registered in a token context of its own), its own clock and, when its animations
// were made for another model's skeleton, a retargeter onto its own. Per frame the owner advances the
// instance once and then samples poses at the new time.
//
//   character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, set, heroModel);
//   StateGraphAdvanceTime(hero, dt);
//   gr2_local_pose* pose = StateGraphSampleAnimationLOD(hero, allowedError, cache);
//   ... Gr2Api::ReleaseCachedLocalPose(cache, pose);
//   StateGraphReleaseCharacterInstance(hero);
struct character_instance
{
    // The model whose skeleton receives the pose.
    const model* TargetModel;
    // The model the animations are bound to (the target when not retargeting).
    const model* SourceModel;
    // Source onto target, or null when they are the same model.
    gr2_retargeter* Retargeter;
    token_context* Context;
    character_info* Info;
    std::int32_t AnimationSet;
    // The root state machine (as a node), or null when the graph's root is none.
    node* StateMachine;
    // Global seconds.
    float CurrentTime;
    // The last step; NotAdvanced until the first StateGraphAdvanceTime.
    float DeltaT;
};

inline constexpr float NotAdvanced = -1.0f;

// The `animation_spec` record of the instance's set for the slot, or null (logged) for a null instance or slot, a
// slot index outside the info's slots or a set index outside its sets.
const animation_spec* GetSpecForCharacterSlot(const character_instance* instance, const animation_slot* slot);

// An instance whose animations were made for the source model and whose pose is carried onto the target
// model's skeleton (no retargeter when both are the same model), its clock at the start time and its root
// state machine in its start state. Null (logged) for a null info or a graph without a root, a set index
// outside the sets, or models no retargeter can join.
stategraph::character_instance* StateGraphInstantiateRetargetedCharacter(stategraph::character_info* info,
                                                                         float startTime, std::int32_t setIndex,
                                                                         const model* sourceModel,
                                                                         const model* targetModel);
// The same for one model.
stategraph::character_instance* StateGraphCreateCharacterInstance(stategraph::character_info* info, float startTime,
                                                                  std::int32_t setIndex, const model* characterModel);
// Unbinds and frees the node objects, the token context and the instance; null is allowed.
void StateGraphReleaseCharacterInstance(stategraph::character_instance* instance);

stategraph::state_machine* StateGraphInstanceStateMachine(const stategraph::character_instance* instance);
const model* StateGraphInstanceSourceModel(const stategraph::character_instance* instance);

// Moves the clock on by deltaT (which must be at least 0) and advances the state machine to the new time.
// A null instance, one without a state machine and a negative or NaN step are logged and change nothing.
void StateGraphAdvanceTime(stategraph::character_instance* instance, float deltaT);

// The pose at the current time, within the allowed error, in a pose taken from the cache (the caller
// returns it), carried onto the target skeleton when retargeting; null (logged) for a null instance or
// cache, an instance without a state machine, or one never advanced.
gr2_local_pose* StateGraphSampleAnimationLOD(stategraph::character_instance* instance, float allowedError,
                                         gr2_pose_cache* cache);
// The same with allowed error 0.
gr2_local_pose* StateGraphSampleAnimationExact(stategraph::character_instance* instance, gr2_pose_cache* cache);
} // namespace stategraph
