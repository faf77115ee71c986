#include "stategraph/character/CharacterInstance.h"

#include "animation/pose/PoseCache.h"
#include "animation/records/ModelRecords.h"
#include "animation/retarget/Retargeter.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenContext.h"
#include "stategraph/tokens/TokenFactories.h"

#include <cmath>

using namespace stategraph;

namespace
{
constexpr std::int32_t RootOutput = 0;

bool ValidSetIndex(const character_info* info, std::int32_t setIndex)
{
    return setIndex >= 0 && setIndex < info->AnimationSetCount;
}

// The graph's root built in the instance's context; kept only when it is a state machine, which then is
// linked, bound and entered at the start time.
node* BuildRootStateMachine(character_instance* instance, float startTime)
{
    const variant_reference root = instance->Info->StateMachine;
    tokenized* created = CreateFromToken(instance->Context, root.Type, root.Object);
    node* machine = created != nullptr ? created->AsNode() : nullptr;
    if (machine == nullptr || machine->AsStateMachine() == nullptr)
    {
        if (created != nullptr)
            Destroy(__FILE__, __LINE__, created);
        return nullptr;
    }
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
local_pose* Retarget(const character_instance* instance, local_pose* sampled, pose_cache* cache)
{
    const std::int32_t boneCount = instance->Retargeter->BoneCount;
    local_pose* retargeted = TakePooledPose(cache, boneCount);
    const bool done = retargeted != nullptr && RetargetPoseRange(sampled, retargeted, 0, boneCount, instance->Retargeter);
    ReturnPooledPose(cache, sampled);
    if (done)
        return retargeted;
    ReturnPooledPose(cache, retargeted);
    return nullptr;
}
} // namespace

namespace stategraph
{
const animation_spec* GetSpecForCharacterSlot(const character_instance* instance, const animation_slot* slot)
{
    constexpr const char* Function = "stategraph::GetSpecForCharacterSlot";
    if (instance == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "Instance is NULL in %s\n", Function);
        return nullptr;
    }
    if (slot == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "AnimSlot is NULL in %s\n", Function);
        return nullptr;
    }
    const character_info* info = instance->Info;
    if (slot->SlotIndex < 0 || slot->SlotIndex >= info->AnimationSlotCount)
    {
        Log(__FILE__, __LINE__, LogError, "AnimSlot->Index out of bounds in %s\n", Function);
        return nullptr;
    }
    if (!ValidSetIndex(info, instance->AnimationSet))
    {
        Log(__FILE__, __LINE__, LogError, "Instance->AnimationSet out of bounds in %s\n", Function);
        return nullptr;
    }
    const animation_set* set = ReferenceAt(info->AnimationSets, instance->AnimationSet);
    if (set == nullptr || slot->SlotIndex >= set->AnimationSpecCount)
        return nullptr;
    return set->AnimationSpecs + slot->SlotIndex;
}
} // namespace stategraph

character_instance* StateGraphInstantiateRetargetedCharacter(character_info* info, float startTime, std::int32_t setIndex,
                                                             const model* sourceModel, const model* targetModel)
{
    if (info == nullptr || info->StateMachine.Type == nullptr || info->StateMachine.Object == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "Invalid arguments to InstantiateCharacter");
        return nullptr;
    }
    if (!ValidSetIndex(info, setIndex))
    {
        Log(__FILE__, __LINE__, LogError, "AnimationSet out of bounds in %s\n", "StateGraphInstantiateRetargetedCharacter");
        return nullptr;
    }
    auto* instance = Create<character_instance>(__FILE__, __LINE__);
    if (instance == nullptr)
        return nullptr;
    *instance = {targetModel, sourceModel, nullptr, nullptr, info, setIndex, nullptr, startTime, NotAdvanced};
    if (sourceModel != targetModel)
    {
        instance->Retargeter = ObtainRetargeter(sourceModel, targetModel);
        if (instance->Retargeter == nullptr)
        {
            Log(__FILE__, __LINE__, LogError, "Unable to create retargeter for Source(%s) -> Target(%s)",
                ModelName(sourceModel), ModelName(targetModel));
            Destroy(__FILE__, __LINE__, instance);
            return nullptr;
        }
    }
    instance->Context = Create<token_context>(__FILE__, __LINE__, info->NumUniqueTokenized);
    instance->StateMachine = BuildRootStateMachine(instance, startTime);
    return instance;
}

character_instance* StateGraphCreateCharacterInstance(character_info* info, float startTime, std::int32_t setIndex,
                                                      const model* characterModel)
{
    return StateGraphInstantiateRetargetedCharacter(info, startTime, setIndex, characterModel, characterModel);
}

void StateGraphReleaseCharacterInstance(character_instance* instance)
{
    if (instance == nullptr)
        return;
    DropRetargeter(instance->Retargeter);
    if (instance->StateMachine != nullptr)
    {
        instance->StateMachine->UnbindCharacter();
        Destroy(__FILE__, __LINE__, instance->StateMachine);
    }
    Destroy(__FILE__, __LINE__, instance->Context);
    Destroy(__FILE__, __LINE__, instance);
}

state_machine* StateGraphInstanceStateMachine(const character_instance* instance)
{
    return instance != nullptr && instance->StateMachine != nullptr ? instance->StateMachine->AsStateMachine() : nullptr;
}

const model* StateGraphInstanceSourceModel(const character_instance* instance)
{
    return instance != nullptr ? instance->SourceModel : nullptr;
}

void StateGraphAdvanceTime(character_instance* instance, float deltaT)
{
    constexpr const char* Function = "StateGraphAdvanceTime";
    if (instance == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "Instance is NULL in %s\n", Function);
        return;
    }
    if (instance->StateMachine == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "Instance->StateMachine is NULL in %s\n", Function);
        return;
    }
    if (!(deltaT >= 0.0f))
    {
        Log(__FILE__, __LINE__, LogError, "DeltaT >= 0 was false in %s\n", Function);
        return;
    }
    instance->CurrentTime += deltaT;
    instance->DeltaT = deltaT;
    instance->StateMachine->AdvanceTime(instance->CurrentTime, deltaT);
}

local_pose* StateGraphSampleAnimationLOD(character_instance* instance, float allowedError, pose_cache* cache)
{
    constexpr const char* Function = "StateGraphSampleAnimationLOD";
    if (instance == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "Instance is NULL in %s\n", Function);
        return nullptr;
    }
    if (cache == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "PoseCache is NULL in %s\n", Function);
        return nullptr;
    }
    if (instance->StateMachine == nullptr)
    {
        Log(__FILE__, __LINE__, LogError, "Instance->StateMachine is NULL in %s\n", Function);
        return nullptr;
    }
    if (!(instance->DeltaT >= 0.0f))
    {
        Log(__FILE__, __LINE__, LogError,
            "Instance->DeltaT >= 0 && \"Must call StateGraphAdvanceTime\" was false in %s\n", Function);
        return nullptr;
    }
    local_pose* pose = instance->StateMachine->PoseAt(RootOutput, instance->CurrentTime, allowedError, cache);
    if (pose != nullptr && instance->Retargeter != nullptr)
        return Retarget(instance, pose, cache);
    return pose;
}

local_pose* StateGraphSampleAnimationExact(character_instance* instance, pose_cache* cache)
{
    return StateGraphSampleAnimationLOD(instance, 0.0f, cache);
}
