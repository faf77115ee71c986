#pragma once

#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PosePool.h"
#include "animation/records/AnimationRecords.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Parameters.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/BlendTokens.h"
#include "tools/stategraphwriter/FilterNodeTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A character driven by a small state machine, for the tests of state machines: a two-bone skeleton
// ("Root", "Hip") and one clip per state, each a constant pose that puts the root at (x, 0, 0) for a
// second and loops, so a sampled pose tells by its root's x which state (or which mix of two) it comes
// from. The graph's root machine "Moves" holds a parameters node "Inputs" (parameter "Go", range [0, 1])
// first and then an animation source per state; its pose output "Pose Output" maps to each state's
// animation. Tests add transitions and conditionals to the graph before Start, which instantiates the
// character (its machine enters the start state at time 0).
//
//   MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}});
//   AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Walk"));
//   hero.Start();
//   hero.Advance(0.1f);
//   EXPECT_EQ(hero.RootX(), 1.0f);
namespace stategraph_fixtures
{
struct MachineStateSpec
{
    std::string name;
    float x;
    // The state is a blend graph of that name whose inside pose is the animation source ("<name> Clip")
    // through a LOD protection node.
    bool nested = false;
};

class MachineCharacter
{
public:
    static constexpr float ClipSeconds = 1.0f;

    explicit MachineCharacter(const std::vector<MachineStateSpec>& states)
    {
        anim::skeleton* rig = m_records.Skeleton({{"Root", -1}, {"Hip", 0}});
        m_model = m_records.Model(rig, "Character");
        machine = graph.AddToken("state_machine");
        graph.SetName(machine, "Moves");
        AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose Output");
        inputs = AddParametersToken(graph, {{"Go", 0.0f, 1.0f, 0.0f}});
        graph.SetName(inputs, "Inputs");
        graph.AddChild(machine, inputs);
        unsigned char* set = graph.AddAnimationSet("Base");
        m_file = graph.AddSourceFile(set, "moves.gr2", static_cast<std::int32_t>(states.size()), 0);
        std::vector<const void*> clips;
        for (std::size_t s = 0; s < states.size(); ++s)
        {
            const MachineStateSpec& state = states[s];
            anim::track_group* group = m_records.Group(
                "Character", {{"Root", m_records.Constant({state.x, 0.0f, 0.0f})}, {"Hip"}});
            clips.push_back(m_records.Animation(state.name, {group}, ClipSeconds));
            const unsigned char* slot = graph.AddAnimationSlot(state.name);
            graph.SetAnimationSpec(set, static_cast<std::int32_t>(s), m_file, static_cast<std::int32_t>(s), state.name);
            unsigned char* clip = AddAnimSourceToken(graph, {state.nested ? state.name + " Clip" : state.name, slot, false,
                                                             1.0f, {}});
            m_states[state.name] = state.nested ? Nest(clip, state.name) : clip;
            graph.AddChild(machine, m_states[state.name]);
        }
        m_fileRoot = m_records.FileRoot({rig}, {m_model}, clips);
        m_cache = anim::MakePosePool();
    }
    ~MachineCharacter()
    {
        StateGraphReleaseCharacterInstance(m_instance);
        anim::DestroyPosePool(m_cache);
    }
    MachineCharacter(const MachineCharacter&) = delete;
    MachineCharacter& operator=(const MachineCharacter&) = delete;

    unsigned char* State(const std::string& name) const { return m_states.at(name); }

    // Instantiates the character with its machine starting in the child given (1: the first state), the
    // pose output mapped to each state's animation.
    void Start(std::int32_t startChild = 1)
    {
        SetStateMachineStart(graph, machine, startChild);
        std::vector<std::int32_t> poseMap(m_states.size() + 1, 0);
        poseMap[0] = -1;
        SetStateMachineOutputMaps(graph, machine, {poseMap});
        graph.SetRoot(machine);
        auto* info = reinterpret_cast<stategraph::character_info*>(graph.CharacterInfo());
        reinterpret_cast<stategraph::source_file_reference*>(m_file)->SourceInfo = m_fileRoot;
        m_instance = StateGraphCreateCharacterInstance(info, 0.0f, 0, m_model);
        if (m_instance == nullptr || Machine() == nullptr)
            throw std::runtime_error("the character was not made");
    }

    stategraph::character_instance* Instance() const { return m_instance; }
    stategraph::state_machine* Machine() const { return StateGraphInstanceStateMachine(m_instance); }
    // The instance's object made from a token of the graph.
    stategraph::tokenized* Object(const unsigned char* token) const { return m_instance->Context->FindByToken(token); }
    float Now() const { return m_instance->CurrentTime; }

    void Advance(float dt) { StateGraphAdvanceTime(m_instance, dt); }
    // The root's x in the pose at the current time; NoPose without a pose.
    float RootX() const
    {
        anim::gr2_local_pose* pose = StateGraphSampleAnimationExact(m_instance, m_cache);
        if (pose == nullptr)
            return NoPose;
        const float x = anim::GetLocalPoseTransform(pose, 0)->Position[0];
        anim::ReturnPooledPose(m_cache, pose);
        return x;
    }
    void SetGo(float value) { Machine()->ChildByName("Inputs")->AsParameters()->SetParameterValue(0, value); }

    static constexpr float NoPose = -1000.0f;

    StateGraphTokenBuilder graph;
    unsigned char* machine;
    unsigned char* inputs;

private:
    unsigned char* Nest(unsigned char* clip, const std::string& name)
    {
        constexpr std::int32_t InsidePoseInput = 0;
        unsigned char* holder = AddBlendGraphToken(graph, name);
        unsigned char* filter = AddLodProtectToken(graph);
        graph.LinkInput(filter, 0, clip, 0);
        graph.AddChild(holder, clip);
        graph.AddChild(holder, filter);
        graph.LinkInput(holder, InsidePoseInput, filter, 0);
        return holder;
    }

    animation_fixtures::AnimationRecordFixture m_records;
    const anim::model* m_model = nullptr;
    unsigned char* m_file = nullptr;
    unsigned char* m_fileRoot = nullptr;
    std::map<std::string, unsigned char*> m_states;
    stategraph::character_instance* m_instance = nullptr;
    anim::gr2_pose_cache* m_cache = nullptr;
};
} // namespace stategraph_fixtures
