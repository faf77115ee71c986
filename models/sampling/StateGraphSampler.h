#pragma once

#include "foundation/core/NonCopyable.h"
#include "models/gr2/ModelData.h"

class LocalPose;
class MirrorSpecification;
class PoseCache;
class StateGraphData;
class StateGraphMachine;
class StateGraphNode;
class WorldPose;
namespace anim
{
struct gr2_local_pose;
struct skeleton;
} // namespace anim

namespace stategraph
{
class state_machine;
struct character_instance;
}

// One character's running state graph on one model: a character instance of the shared StateGraphData
// (its own node objects, state and clock) that the owner advances and samples once per frame, and asks
// for state changes between frames. Several samplers on one data run independently. The sampler holds a
// reference on the data and on the model's file; it belongs to the thread that animates it.
//
//   StateGraphSampler hans(*data, hansModel, "Base");
//   hans.Update(frameSeconds);
//   hans.Sample(*world, *cache, mirrored ? mirror : nullptr);
class StateGraphSampler : public NonCopyable
{
public:
    // An instance of the named animation set (the first set without a name) starting at time 0. A name
    // the data does not hold (compared byte for byte) makes no instance: every later call does nothing
    // (sampling goes on asking the runtime, which logs the missing instance).
    StateGraphSampler(StateGraphData& data, const ModelData& target, const char* animationSetName);
    virtual ~StateGraphSampler();

    // The step the next sample advances the graph by (the last one given wins); the sampler's time moves
    // on at once.
    void Update(float seconds);

    // Advances the graph by the pending step and samples its root pose into the local pose (which needs
    // the model's bone count), mirrored when a `MirrorSpecification` is given. When the graph yields no
    // pose (a state without animation) the local pose keeps what it held.
    void SampleLocal(LocalPose& pose, PoseCache& cache, const MirrorSpecification* mirror);
    // The same, building the world pose of all the model's bones from the sampled pose instead; the world
    // pose keeps what it held when the graph yields no pose.
    void Sample(WorldPose& world, PoseCache& cache, const MirrorSpecification* mirror);

    // A new instance of the named set, starting at the sampler's time in its start state.
    void Rebind(const char* animationSetName);

    // The root state machine; empty without an instance.
    StateGraphMachine GetStateMachine() const;

    // State changes at the sampler's time, in the given machine (null: the root machine). The names of
    // states and transitions compare as the graph compares them, letter case ignored, except where said.
    // A request the graph refuses (also every request while a transition runs) changes nothing, is
    // logged and answers false.
    // Through the first transition of the current state to the state that may fire now.
    bool ChangeState(const char* stateName, const StateGraphMachine* machine = nullptr);
    // Through a direct transition of the current state when there is one, else by a jump.
    bool ForceState(const char* stateName, const StateGraphMachine* machine = nullptr);
    // The current state's transition of that name, if it may fire now.
    bool StartTransition(const char* transitionName, const StateGraphMachine* machine = nullptr);
    // The owner's transition whose name equals the name byte for byte becomes current without asking its
    // conditions (nothing changes when it already is); false when the owner has none of that name.
    bool PlayTransition(const char* transitionName, const StateGraphNode& owner, const StateGraphMachine* machine = nullptr);
    // The same, stopping a running transition first.
    bool ForceTransition(const char* transitionName, const StateGraphNode& owner,
                         const StateGraphMachine* machine = nullptr);
    // The machine's first child whose name equals the name byte for byte becomes current at once: a running
    // transition ends, nothing blends. False when no child has the name.
    bool SetStateImmediately(const char* stateName, const StateGraphMachine* machine = nullptr);

    // Seconds since the sampler was made.
    float GetTime() const { return m_time; }
    StateGraphData& GetData() const { return *m_data; }
    const ModelData& GetModel() const { return m_model; }
    // Null when the set name matched nothing.
    stategraph::character_instance* GetInstance() const { return m_instance; }

private:
    // Advances the graph by the pending step and samples it into a pose of the cache, mirrored on
    // request; null when it yields none.
    anim::gr2_local_pose* AdvanceAndSample(PoseCache& cache, const MirrorSpecification* mirror);
    // The target model's skeleton; null without a model or a skeleton.
    const anim::skeleton* Skeleton() const;
    // The given machine, or the root's; null without either.
    stategraph::state_machine* MachineOf(const StateGraphMachine* machine) const;
    // The owner's transition of that exact name made current, a running one stopped first on request.
    bool MakeTransitionCurrent(const char* transitionName, const StateGraphNode& owner, const StateGraphMachine* machine,
                               bool stopRunning);

    float m_time = 0.0f;
    float m_pendingStep = 0.0f;
    StateGraphData* m_data;
    ModelData m_model;
    stategraph::character_instance* m_instance = nullptr;
};
