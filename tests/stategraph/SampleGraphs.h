#pragma once

#include "stategraph/tokens/TokenRecords.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <cstdint>
#include <utility>

// A small locomotion graph for the state-graph tests and fuzz seeds: a root state machine holding a
// parameters node ("Speed"), two animation sources ("Walk", "Run") and a blend fed by all three, a
// transition from Walk to Run and an event conditional owned by the machine; two animation slots and one
// set. The machine starts in Walk and its pose is the pose of its current state. The blend's UID is 500,
// the largest of the graph.
//
//   StateGraphTokenBuilder builder;
//   const LocomotionGraph graph(builder);

struct LocomotionGraph
{
    static constexpr std::uint32_t LargestUID = 500;

    explicit LocomotionGraph(StateGraphTokenBuilder& builder)
    {
        machine = builder.AddToken("state_machine");
        builder.SetName(machine, "Locomotion");
        builder.AddOutput(machine, stategraph::PoseEdge, "Pose");
        parameters = builder.AddToken("parameters");
        builder.AddOutput(parameters, stategraph::ScalarEdge, "Speed");
        walk = builder.AddToken("anim_source");
        builder.SetName(walk, "Walk");
        builder.AddOutput(walk, stategraph::PoseEdge, "Animation");
        run = builder.AddToken("anim_source");
        builder.SetName(run, "Run");
        builder.AddOutput(run, stategraph::PoseEdge, "Animation");
        blend = builder.AddToken("blend");
        builder.AddInput(blend, stategraph::ScalarEdge, "Parameter");
        builder.AddInput(blend, stategraph::PoseEdge, "From");
        builder.AddInput(blend, stategraph::PoseEdge, "To");
        builder.AddOutput(blend, stategraph::PoseEdge, "Pose");
        builder.LinkInput(blend, 0, parameters, 0);
        builder.LinkInput(blend, 1, walk, 0);
        builder.LinkInput(blend, 2, run, 0);
        for (unsigned char* child : {parameters, walk, run, blend})
            builder.AddChild(machine, child);
        SetStateMachineStart(builder, machine, 1);
        SetStateMachineOutputMaps(builder, machine, {{-1, 0, 0, 0}});
        toRun = AddTransitionToken(builder, "tr_onloop", walk, run);
        conditional = builder.AddToken("event_triggered");
        builder.AppendTokenToList(machine, "state_machineToken", "Conditionals", conditional);
        builder.AddAnimationSlot("walk");
        builder.AddAnimationSlot("run");
        unsigned char* set = builder.AddAnimationSet("Base");
        unsigned char* source = builder.AddSourceFile(set, "walk_run.gr2", 0, 0);
        builder.SetAnimationSpec(set, 0, source, 0, "walk");
        builder.SetAnimationSpec(set, 1, source, 1, "run");
        builder.SetModelHint("Tamo", 0);
        builder.SetRoot(machine);
        builder.SetUID(blend, LargestUID);
    }

    unsigned char* machine;
    unsigned char* parameters;
    unsigned char* walk;
    unsigned char* run;
    unsigned char* blend;
    unsigned char* toRun;
    unsigned char* conditional;
};

// Damage: the blend's To input is fed by a node that is in the file but in no container of the graph.
inline unsigned char* LinkBlendToStrayNode(StateGraphTokenBuilder& builder, const LocomotionGraph& graph)
{
    unsigned char* stray = builder.AddToken("anim_source");
    builder.AddOutput(stray, stategraph::PoseEdge, "Animation");
    builder.LinkInput(graph.blend, 2, stray, 0);
    return stray;
}

// Damage: two pose nodes of the machine that feed each other.
inline std::pair<unsigned char*, unsigned char*> AddNodesFeedingEachOther(StateGraphTokenBuilder& builder,
                                                                         const LocomotionGraph& graph,
                                                                         const char* kind)
{
    unsigned char* a = builder.AddToken(kind);
    unsigned char* b = builder.AddToken(kind);
    for (unsigned char* node : {a, b})
    {
        builder.AddInput(node, stategraph::PoseEdge, "Pose");
        builder.AddOutput(node, stategraph::PoseEdge, "Pose");
        builder.AddChild(graph.machine, node);
    }
    builder.LinkInput(a, 0, b, 0);
    builder.LinkInput(b, 0, a, 0);
    return {a, b};
}
