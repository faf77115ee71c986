/*
 * Runs one character through its state graph: it builds the node objects from the info's tokens,
 * moves the clock, samples poses and frees everything again. Creation sets up the record, then the
 * retargeter if the models differ, then the token context, and last the root state machine, which
 * is built inside that context. Advancing stores the new time and step in the instance, and
 * sampling reads them back, so a step must come before the first sample. A sampled pose is made on
 * the source skeleton and passes through Retarget only when the instance has a retargeter.
 */
#include "stategraph/character/CharacterInstance.h"

#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"
#include "animation/retarget/Retargeter.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/EntryPointChecks.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"

#include <cmath>

namespace stategraph
{
namespace
{
constexpr std::int32_t RootOutput = 0;

// Shared by creation and by the slot lookup, which checks again because the instance's fields are
// open to change after creation.
bool ValidSetIndex(const stategraph::character_info* info, std::int32_t setIndex)
{
    return setIndex >= 0 && setIndex < stategraph::SetCount(info);
}

// The graph's root built in the instance's context; kept only when it is a state machine, which then is
// linked, bound and entered at the start time.
stategraph::node* BuildRootStateMachine(stategraph::character_instance* instance, float startTime)
{
    const variant_reference root = instance->Info->StateMachine;
    stategraph::tokenized* created = stategraph::CreateFromToken(instance->Context, root.Type, root.Object);
    stategraph::node* machine = created != nullptr ? created->AsNode() : nullptr;
    // Two refusals share this path: no object or node was made, or the node is not a state
    // machine. Only an object that was made needs destroying.
    if (machine == nullptr || machine->AsStateMachine() == nullptr)
    {
        if (created != nullptr)
            stategraph::Destroy(__FILE__, __LINE__, created);
        return nullptr;
    }
    // Links are refreshed once the whole graph exists, since a token may refer to an object that
    // is made later than its own. Entering at the start time comes last, when links and character
    // are in place.
    machine->RefreshLinks();
    machine->BindCharacter(instance);
    machine->RestartClockAt(RootOutput, startTime);
    return machine;
}

const char* ModelName(const model* target)
{
    return target != nullptr && target->Name != nullptr ? target->Name : "";
}

// The pose carried onto the target skeleton in a second pooled pose; the sampled one goes back.
gr2_local_pose* Retarget(const stategraph::character_instance* instance, gr2_local_pose* sampled, gr2_pose_cache* cache)
{
    const std::int32_t boneCount = instance->Retargeter->BoneCount;
    gr2_local_pose* retargeted = Gr2Api::AcquireCachedLocalPose(cache, boneCount);
    const bool done =
        retargeted != nullptr && Gr2Api::RetargetLocalPose(sampled, retargeted, 0, boneCount, instance->Retargeter);
    // The sampled pose is given back whether or not retargeting worked, so the caller must not use
    // it after this call.
    Gr2Api::ReleaseCachedLocalPose(cache, sampled);
    if (done)
        return retargeted;
    // On failure the second pose goes back too, and the null result leaves the caller nothing to
    // release.
    Gr2Api::ReleaseCachedLocalPose(cache, retargeted);
    return nullptr;
}
} // namespace

const animation_spec* GetSpecForCharacterSlot(const stategraph::character_instance* instance,
                                              const animation_slot* slot)
{
    constexpr const char* Function = "stategraph::GetSpecForCharacterSlot";
    // The instance record is open to callers: one put together without an info would be read through null.
    if (stategraph::Fails(instance != nullptr, "Instance is NULL in %s\n", Function) ||
        stategraph::Fails(slot != nullptr, "AnimSlot is NULL in %s\n", Function) ||
        stategraph::Fails(instance->Info != nullptr, "Instance->Info is NULL in %s\n", Function))
        return nullptr;
    const stategraph::character_info* info = instance->Info;
    const std::int32_t slotIndex = slot->SlotIndex;
    // The slot index is held against the info's slot count here and against the set's own spec
    // count below, as the two counts are stored separately in the file.
    if (stategraph::Fails(slotIndex >= 0 && slotIndex < info->AnimationSlotCount,
                          "AnimSlot->Index out of bounds in %s\n", Function) ||
        stategraph::Fails(ValidSetIndex(info, instance->AnimationSet), "Instance->AnimationSet out of bounds in %s\n",
                          Function))
        return nullptr;
    const animation_set* set = ReferenceAt(info->AnimationSets, instance->AnimationSet);
    // A set with fewer specs than the info has slots (a damaged file) has none for the later slots.
    if (set == nullptr || slotIndex >= FileListCount(set->AnimationSpecCount, set->AnimationSpecs))
        return nullptr;
    // Specs lie side by side in the set, so slot index 3 gives the fourth record. The pointer
    // leads into the info's data and is not the caller's to free.
    return set->AnimationSpecs + slotIndex;
}

stategraph::character_instance* StateGraphInstantiateRetargetedCharacter(stategraph::character_info* info,
                                                                         float startTime, std::int32_t setIndex,
                                                                         const model* sourceModel,
                                                                         const model* targetModel)
{
    if (info == nullptr || info->StateMachine.Object == nullptr)
    {
        stategraph::Log(__FILE__, __LINE__, stategraph::LogError, "Invalid arguments to InstantiateCharacter");
        return nullptr;
    }
    // Checked before anything is allocated, so this refusal has nothing to undo.
    if (stategraph::Fails(ValidSetIndex(info, setIndex), "AnimationSet out of bounds in %s\n",
                          "StateGraphInstantiateRetargetedCharacter"))
        return nullptr;
    // The record is filled completely right after it is made, with null for the parts still to
    // come, so that the release function can take an instance that is only partly built.
    auto* instance = stategraph::Create<stategraph::character_instance>(__FILE__, __LINE__);
    if (instance == nullptr)
        return nullptr;
    *instance = {
        targetModel, sourceModel, nullptr, nullptr, info, setIndex, nullptr, startTime, stategraph::NotAdvanced};
    // Models are compared by address: two separate copies of one skeleton still get a retargeter,
    // while the same pointer twice gets none.
    if (sourceModel != targetModel)
    {
        instance->Retargeter = Gr2Api::NewRetargeter(sourceModel, targetModel);
        if (instance->Retargeter == nullptr)
        {
            stategraph::Log(__FILE__, __LINE__, stategraph::LogError,
                            "Unable to create retargeter for Source(%s) -> Target(%s)", ModelName(sourceModel),
                            ModelName(targetModel));
            // Nothing but the record itself exists at this point, so destroying it alone is
            // enough.
            stategraph::Destroy(__FILE__, __LINE__, instance);
            return nullptr;
        }
    }
    const std::int32_t sizeHint = info->NumUniqueTokenized;
    instance->Context = stategraph::Create<stategraph::token_context>(__FILE__, __LINE__, sizeHint);
    if (instance->Context == nullptr)
    {
        // Without a context of its own the graph would land in the shared default one.
        StateGraphReleaseCharacterInstance(instance);
        return nullptr;
    }
    // A root that cannot be built does not fail the creation. The instance is returned with a null
    // state machine, and advancing or sampling it is then logged and refused.
    instance->StateMachine = BuildRootStateMachine(instance, startTime);
    return instance;
}

stategraph::character_instance* StateGraphCreateCharacterInstance(stategraph::character_info* info, float startTime,
                                                                  std::int32_t setIndex, const model* characterModel)
{
    return StateGraphInstantiateRetargetedCharacter(info, startTime, setIndex, characterModel, characterModel);
}

// The order matters: nodes are unbound and destroyed while their token context still exists,
// because objects unregister from it as they are destroyed. The instance goes last, as it holds
// the pointers to the rest. The info and the models are not freed.
void StateGraphReleaseCharacterInstance(stategraph::character_instance* instance)
{
    if (instance == nullptr)
        return;
    Gr2Api::FreeRetargeter(instance->Retargeter);
    if (instance->StateMachine != nullptr)
    {
        instance->StateMachine->UnbindCharacter();
        stategraph::Destroy(__FILE__, __LINE__, instance->StateMachine);
    }
    stategraph::Destroy(__FILE__, __LINE__, instance->Context);
    stategraph::Destroy(__FILE__, __LINE__, instance);
}

stategraph::state_machine* StateGraphInstanceStateMachine(const stategraph::character_instance* instance)
{
    return instance != nullptr && instance->StateMachine != nullptr ? instance->StateMachine->AsStateMachine() : nullptr;
}

const model* StateGraphInstanceSourceModel(const stategraph::character_instance* instance)
{
    return instance != nullptr ? instance->SourceModel : nullptr;
}

void StateGraphAdvanceTime(stategraph::character_instance* instance, float deltaT)
{
    constexpr const char* Function = "StateGraphAdvanceTime";
    // The step test is written as what must hold, so NaN, for which the comparison is false, is
    // refused along with negative steps.
    if (stategraph::Fails(instance != nullptr, "Instance is NULL in %s\n", Function) ||
        stategraph::Fails(instance->StateMachine != nullptr, "Instance->StateMachine is NULL in %s\n", Function) ||
        stategraph::Fails(deltaT >= 0.0f, "DeltaT >= 0 was false in %s\n", Function))
        return;
    // The clock moves first, so the state machine receives the time at the end of the step: from
    // 2.0 with a step of 0.25 it gets 2.25 and 0.25. A step of 0 leaves the time alone but still
    // marks the instance as advanced.
    instance->CurrentTime += deltaT;
    instance->DeltaT = deltaT;
    instance->StateMachine->AdvanceTime(instance->CurrentTime, deltaT);
}

gr2_local_pose* StateGraphSampleAnimationLOD(stategraph::character_instance* instance, float allowedError,
                                         gr2_pose_cache* cache)
{
    constexpr const char* Function = "StateGraphSampleAnimationLOD";
    // DeltaT starts at NotAdvanced, which is -1, so the last check fails until a first step has
    // been accepted.
    if (stategraph::Fails(instance != nullptr, "Instance is NULL in %s\n", Function) ||
        stategraph::Fails(cache != nullptr, "PoseCache is NULL in %s\n", Function) ||
        stategraph::Fails(instance->StateMachine != nullptr, "Instance->StateMachine is NULL in %s\n", Function) ||
        stategraph::Fails(instance->DeltaT >= 0.0f,
                          "Instance->DeltaT >= 0 && \"Must call StateGraphAdvanceTime\" was false in %s\n", Function))
        return nullptr;
    gr2_local_pose* pose = instance->StateMachine->PoseAt(RootOutput, instance->CurrentTime, allowedError, cache);
    // A null pose is returned as it is, without a retargeting attempt.
    if (pose != nullptr && instance->Retargeter != nullptr)
        return Retarget(instance, pose, cache);
    return pose;
}

gr2_local_pose* StateGraphSampleAnimationExact(stategraph::character_instance* instance, gr2_pose_cache* cache)
{
    // All checks happen in the called function, so messages logged for a bad argument carry its
    // name.
    return StateGraphSampleAnimationLOD(instance, 0.0f, cache);
}
} // namespace stategraph
