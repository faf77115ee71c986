#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
class conditional;
class transition;
struct kind_description;

// The container that drives a character: its children are states (any node, nested machines and blend
// graphs among them), parameters and event sources. At any moment one object is current: a state, or a
// transition that cross-fades from one state into the next; the machine's outputs are the current
// object's outputs. Every step the current state's transitions decide in two passes whether one fires
// (the first that answers true wins: a pass-0 transition beats a last-resort one), a finished transition
// hands over to its end state, and every child advances. The machine owns the conditionals its
// transitions test and resets them whenever the current object changes.
//
// The game asks for states by name (RequestState honours the transitions' conditions, ForceState jumps,
// StartTransitionByName fires a named transition); requests are refused while a transition runs. State
// and transition names compare ignoring letter case. The token's output maps record, per machine output
// and child, which output of the child carries it; adding an output gives every state child a matching
// one, and only the first output may be a pose.
//
// Pose and root-motion requests on an inside output (the twin of a machine input) are answered from the
// current object like the outside outputs; a request that comes back to the same output while it is
// being answered (a child that feeds its own input from the machine) answers no pose or false.
//
//   state_machine* machine = StateGraphInstanceStateMachine(instance);
//   if (!machine->RequestState(t, dt, "Run")) machine->ForceState(t, "Run");
//   gr2_local_pose* pose = machine->PoseAt(0, t, allowedError, cache);
class state_machine : public kind_node<state_machine, container, state_machine_part>
{
public:
    static constexpr const char* KindName = "state_machine";
    // A fresh token: the node's default part, a zeroed container part and StartState -1.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    state_machine(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~state_machine() override;

    state_machine* AsStateMachine() override { return this; }

    // Requests by name (all at the global time t); false when refused, with nothing changed.
    // Fires the first transition of the current state to the named state that may fire now (two passes).
    bool RequestState(float t, float dt, const char* stateName);
    // Goes to the named state now: through a direct transition of the current state if there is one
    // (without asking it), else by a jump without blending. Resets the conditionals even when it fails.
    bool ForceState(float t, const char* stateName);
    // Fires the current state's transition of that name if it may fire now (two passes).
    bool StartTransitionByName(float t, const char* transitionName);

    // Direct changes of the current object.
    // Makes the node current at once (a running transition stops) and restarts its clock at t.
    void SetCurrentState(float t, node* state);
    // Makes the transition current and starts its fade, unless it already is current.
    void ActivateTransition(float t, transition* move);
    // Makes the transition current and starts its fade; a current transition stops first.
    void ForceTransition(float t, transition* move);

    // The current object: a state (CurrentState), a transition (CurrentTransition), or none (both null).
    tokenized* CurrentObject() const { return m_current; }
    node* CurrentState() const;
    transition* CurrentTransition() const;

    // StartState: the child entered first, -1 for none.
    std::int32_t GetStartState() const;
    // StartState = the first child that is neither parameters nor an event source, or -1.
    void SelectStartState();

    // The conditionals the machine owns, in token order; null (logged) for an index outside them.
    std::int32_t GetConditionalCount() const { return m_conditionalCount; }
    conditional* GetConditional(std::int32_t index) const;

    // The output map of a machine output (in external-number order): per child, the child's output
    // that carries it, or -1. Null outside the maps.
    const state_machine_output_map* GetOutputMap(std::int32_t externalNumber) const;
    std::int32_t GetOutputMapCount() const;

    // Node operations.
    // Whether an object is current (4 bytes), then the current object's UID (4 bytes) when one is.
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;
    bool BindCharacter(character_instance* instance) override;
    void AdvanceTime(float t, float dt) override;
    // The container's (every child's), then one note per state child and machine output it carries: the
    // machine output's number, the child's name and the child's output that carries it.
    void LogState() override;
    // Output 0 enters the start state; any other output does nothing.
    void RestartClockAt(std::int32_t output, float t) override;
    float ScalarAt(std::int32_t output, float t) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;

    // Editing keeps the output maps, the children's matching outputs and the inputs of nested graphs
    // in step.
    std::int32_t AppendInputEdge(std::int32_t edgeType, const char* name) override;
    bool DeleteInputEdge(std::int32_t index) override;
    // -1 for a pose (or mask) output once the machine has any output, the inside twins of its inputs
    // included: only output 0 carries a pose.
    std::int32_t AppendOutputEdge(std::int32_t edgeType, const char* name) override;
    bool DeleteOutputEdge(std::int32_t index) override;
    bool SetOutputEdgeName(std::int32_t index, const char* name) override;
    bool MoveChildToFront(node* child) override;
    std::int32_t AddChild(node* child) override;
    bool RemoveChild(std::int32_t index) override;
    bool ChildLoopedWithin(node* child, std::int32_t output, float t, float dt) override;
    void ChildOutputRemoving(node* child, std::int32_t output) override;
    void ChildOutputRemoved(node* child, bool wasExternal) override;
    void ChildOutputAdded(node* child, std::int32_t output) override;
    // Told by a child before it removes one of its transitions: the current transition going away hands
    // over to its end node (at time 0).
    void ChildTransitionRemoving(node* child, transition* removed);

protected:
    void OwnPartData(state_machine_part& part) override;

private:
    void CreateConditionals();
    bool RemoveConditionalToken(std::int32_t index);
    void UpgradeOldStyleToken();
    void ResetConditionals(float t);
    void MakeCurrent(float t, tokenized* object);
    void StartTransition(float t, transition* move);
    // The first transition of the current state, in two passes, that the test accepts and that fires;
    // an accepted transition that starts elsewhere refuses the request.
    template <typename Accept>
    bool FireFirst(float t, float dt, std::int32_t automatic, Accept accept);
    // The query's answer, or none while the output is already being answered (a request that came
    // back to it through the current object).
    template <typename Answer, typename Query>
    Answer Guarded(std::int32_t output, Answer none, Query query);
    void SizeOutputGuards();
    bool IsStateChild(const node* child) const;
    // The node and output that answer the machine's output as an outside output would; false when none.
    bool CurrentStateOutput(std::int32_t output, node** state, std::int32_t* stateOutput) const;
    // Where a scalar or event query goes: the node (and its output) linked to an inside output's input,
    // or the current state's output for an outside one; null without one, or while a transition runs
    // (which is given then).
    node* SourceOf(std::int32_t output, std::int32_t* sourceOutput, transition** running) const;
    // The node linked to the outside input paired with an inside output; null when none.
    node* LinkedToInside(std::int32_t output, std::int32_t* linkedOutput) const;

    // Output maps (in the machine's own copy of its part; null when it cannot have one).
    state_machine_part* PartForEditing();
    std::int32_t MapEntry(std::int32_t externalNumber, std::int32_t child) const;
    // A map for the new output: each state child's first outside output for the first output, a new
    // matching output of each state child for the others.
    void AppendMap(std::int32_t output);
    void RemoveMap(std::int32_t externalNumber);
    // An entry for a child appended last, in every map.
    void AppendMapEntries(std::int32_t entry);
    void RemoveMapEntries(std::int32_t child);
    // Nested machines and blend graphs get an input linked to every inside output of the machine and
    // every output of its parameters and event sources (inputs linked to nothing go first).
    void RefreshSubContainerInputs();
    void FreeOwnPartData();

    tokenized* m_current = nullptr;
    conditional** m_conditionals = nullptr;
    std::int32_t m_conditionalCount = 0;
    // One busy flag per output while it is being answered.
    bool* m_busyOutputs = nullptr;
    std::int32_t m_busyCapacity = 0;
    std::int32_t m_answering = 0;
};
} // namespace stategraph
