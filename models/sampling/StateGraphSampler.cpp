/*
 * Drives one character instance through a state graph and turns its sampled pose into a local or
 * world pose. Update only records the step and moves the time; the next SampleLocal or Sample
 * spends that step, draws a pose from the cache, mirrors it if asked and gives it back after
 * copying or building. State requests go straight to a state machine, stamped with the sampler's
 * current time. Rebind replaces the instance while the time runs on.
 */
#include "models/sampling/StateGraphSampler.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"
#include "foundation/diagnostics/Log.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/gr2/StateGraphData.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphTransition.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/StateMachineNode.h"

#include <cstring>

namespace
{
// The request's result; a refusal is logged with the name.
bool ReportRefusal(bool done, const char* format, const char* name)
{
    // A null name is replaced because passing null for %s is undefined.
    if (!done)
        Log(format, name != nullptr ? name : "");
    return done;
}

stategraph::character_instance* CreateInstance(StateGraphData& data, const ModelData& target, const char* setName,
                                               float startTime)
{
    // A name the data does not hold gives -1, which instantiation reports and refuses.
    const std::int32_t setIndex = setName != nullptr ? data.FindAnimationSet(setName) : 0;
    return StateGraphCreateCharacterInstance(data.GetCharacterInfo(), startTime, setIndex, target.Get());
}
} // namespace

StateGraphSampler::StateGraphSampler(StateGraphData& data, const ModelData& target, const char* animationSetName)
    : m_data(&data), m_model(target)
{
    m_data->AddReference();
    m_instance = CreateInstance(data, target, animationSetName, m_time);
}

StateGraphSampler::~StateGraphSampler()
{
    // The instance was made from the data's character info, so it goes before the reference that
    // keeps the data alive.
    StateGraphReleaseCharacterInstance(m_instance);
    m_data->Release();
}

void StateGraphSampler::Update(float seconds)
{
    // The step replaces an unspent one, while the time adds up. After Update(0.1) at time 2.0, a
    // ChangeState before the next sample passes time 2.1 and pending step 0.1.
    m_pendingStep = seconds;
    m_time += seconds;
}

const anim::skeleton* StateGraphSampler::Skeleton() const
{
    return m_model.IsValid() ? m_model->Skeleton : nullptr;
}

stategraph::gr2_local_pose* StateGraphSampler::AdvanceAndSample(PoseCache& cache, const MirrorSpecification* mirror)
{
    // Without an instance the runtime reports each call and does nothing.
    StateGraphAdvanceTime(m_instance, m_pendingStep);
    // Clearing the step makes a second sample without an Update in between advance by 0, so one
    // frame's step is not spent twice.
    m_pendingStep = 0.0f;
    stategraph::gr2_local_pose* pose = cache.Sample(*this);
    // Mirroring rewrites the cache's pose in place, so both callers copy or build from the
    // mirrored result.
    if (pose != nullptr && mirror != nullptr)
        Gr2Api::MirrorLocalPose(mirror->GetGr2Specification(), Skeleton(), pose);
    return pose;
}

void StateGraphSampler::SampleLocal(LocalPose& pose, PoseCache& cache, const MirrorSpecification* mirror)
{
    stategraph::gr2_local_pose* sampled = AdvanceAndSample(cache, mirror);
    if (sampled == nullptr)
        return;
    Gr2Api::CopyLocalPose(sampled, pose.GetGr2Pose());
    // The pose belongs to the cache, so it goes back only after the copy has been made.
    cache.Release(sampled);
}

void StateGraphSampler::Sample(WorldPose& world, PoseCache& cache, const MirrorSpecification* mirror)
{
    stategraph::gr2_local_pose* sampled = AdvanceAndSample(cache, mirror);
    if (sampled == nullptr)
        return;
    // The world pose is built by walking the model's skeleton, which a model without one (a damaged file)
    // would read through null: there is no bone to build, and the world pose keeps what it held.
    if (const anim::skeleton* rig = Skeleton())
        Gr2Api::BuildWorldPoseRange(rig, 0, rig->BoneCount, sampled, nullptr, world.GetGr2Pose());
    // This stands outside the skeleton test so that the pose is also given back when no world pose
    // was built.
    cache.Release(sampled);
}

void StateGraphSampler::Rebind(const char* animationSetName)
{
    // The old instance goes first, so a name the data does not hold leaves the sampler without an
    // instance rather than on the old one. Machine handles fetched earlier do not follow to the
    // new instance and must be fetched again.
    StateGraphReleaseCharacterInstance(m_instance);
    m_instance = CreateInstance(*m_data, m_model, animationSetName, m_time);
}

StateGraphMachine StateGraphSampler::GetStateMachine() const
{
    return {m_instance != nullptr ? m_instance->StateMachine : nullptr, m_data->GetFile()};
}

stategraph::state_machine* StateGraphSampler::MachineOf(const StateGraphMachine* machine) const
{
    // A handle that is given but empty yields null; it does not fall back to the root machine.
    return machine != nullptr ? machine->GetMachine() : StateGraphInstanceStateMachine(m_instance);
}

bool StateGraphSampler::ChangeState(const char* stateName, const StateGraphMachine* machine)
{
    stategraph::state_machine* target = MachineOf(machine);
    // Without a machine the request is not made and counts as refused, so it is logged too.
    const bool changed = target != nullptr && target->RequestState(m_time, m_pendingStep, stateName);
    return ReportRefusal(changed, "Could not change state to: %s", stateName);
}

bool StateGraphSampler::ForceState(const char* stateName, const StateGraphMachine* machine)
{
    stategraph::state_machine* target = MachineOf(machine);
    const bool changed = target != nullptr && target->ForceState(m_time, stateName);
    return ReportRefusal(changed, "Could not force change state to: %s", stateName);
}

bool StateGraphSampler::StartTransition(const char* transitionName, const StateGraphMachine* machine)
{
    stategraph::state_machine* target = MachineOf(machine);
    const bool started = target != nullptr && target->StartTransitionByName(m_time, transitionName);
    return ReportRefusal(started, "Could not start transition: %s", transitionName);
}

bool StateGraphSampler::PlayTransition(const char* transitionName, const StateGraphNode& owner,
                                       const StateGraphMachine* machine)
{
    return MakeTransitionCurrent(transitionName, owner, machine, false);
}

bool StateGraphSampler::ForceTransition(const char* transitionName, const StateGraphNode& owner,
                                        const StateGraphMachine* machine)
{
    return MakeTransitionCurrent(transitionName, owner, machine, true);
}

bool StateGraphSampler::MakeTransitionCurrent(const char* transitionName, const StateGraphNode& owner,
                                              const StateGraphMachine* machine, bool stopRunning)
{
    stategraph::state_machine* target = MachineOf(machine);
    // The transition is looked up in the owner, not in the machine that will run it. A missing one
    // answers false without going through ReportRefusal, unlike the requests by name above.
    stategraph::transition* found = owner.FindTransition(transitionName).GetTransition();
    if (target == nullptr || found == nullptr)
        return false;
    if (stopRunning)
        target->ForceTransition(m_time, found);
    else
        target->ActivateTransition(m_time, found);
    return true;
}

bool StateGraphSampler::SetStateImmediately(const char* stateName, const StateGraphMachine* machine)
{
    stategraph::state_machine* target = MachineOf(machine);
    if (target == nullptr || stateName == nullptr)
        return false;
    for (std::int32_t c = 0; c < target->GetChildCount(); ++c)
    {
        stategraph::node* child = target->GetChild(c);
        const char* childName = child != nullptr ? child->GetName() : nullptr;
        // The comparison respects letter case, so "walk" does not find "Walk"; among children of
        // the same name the lowest index wins.
        if (childName != nullptr && std::strcmp(childName, stateName) == 0)
        {
            target->SetCurrentState(m_time, child);
            return true;
        }
    }
    return false;
}
