/*
 * Writes the sample character's state graph: a state machine whose states play or blend the clips
 * of the sample animation file. CharacterGraph holds the token builder and the tokens that the
 * helpers share, namely the machine, its parameters and events and a slot per clip. The writer
 * first adds the states in child order, then the transitions, which need the state tokens at both
 * ends, and last calls Finish, which needs the complete list of children. Child order is a
 * contract: the start state and the output map refer to children by position.
 */
#include "tools/samplecharacter/SampleCharacter.h"

#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/samplecharacter/SampleCharacterGraph.h"
#include "tools/samplecharacter/SampleCharacterSkeleton.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/BlendTokens.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/MaskTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <map>

using namespace stategraph;

namespace
{
namespace names = sample_character_graph;

constexpr std::int32_t Greater = 1;
constexpr std::int32_t Less = 0;
constexpr std::int32_t ThinkingCheersOneTimeInFour = 4;
constexpr float ShortFade = 0.25f;
constexpr float StepFade = 0.3f;
constexpr float SettleFade = 0.4f;
// Stands in the output map for a child that has no pose to give.
constexpr std::int32_t NoOutput = -1;

// The graph under construction: the machine, its parameters and events, and a slot per clip.
class CharacterGraph
{
public:
    CharacterGraph()
    {
        m_machine = m_graph.AddToken("state_machine");
        m_graph.SetName(m_machine, names::Machine);
        AddContainerOutput(m_graph, m_machine, stategraph::PoseEdge, names::PoseOutput);
        // Slots are created in SampleCharacterClips order, the same order in which Finish fills
        // the animation set, so slot 1 and entry 1 both mean "walk".
        for (const SampleClip& clip : SampleCharacterClips())
            m_slots[clip.name] = m_graph.AddAnimationSlot(clip.name);
        m_parameters = AddParametersToken(m_graph, {{names::Speed, 0.0f, 1.0f, 0.0f}});
        m_graph.SetName(m_parameters, names::Parameters);
        m_events = AddEventSourceToken(m_graph, names::Events, {names::WaveEvent});
        // Both tokens must be stored in their members before this point, because AddState compares
        // against them to choose the map entry. Adding them first makes them children 0 and 1 and
        // leaves 2 for the start state.
        AddState(m_parameters);
        AddState(m_events);
    }

    StateGraphTokenBuilder& Graph() { return m_graph; }
    unsigned char* Machine() const { return m_machine; }
    unsigned char* Parameters() const { return m_parameters; }
    unsigned char* Events() const { return m_events; }

    unsigned char* Clip(const std::string& name, const char* clip)
    {
        // The new token has no parent yet: the caller passes it to AddState or adds it to a blend
        // graph. A clip name without a slot makes at() throw std::out_of_range.
        return AddAnimSourceToken(m_graph, {name, m_slots.at(clip), false, 1.0f, {}});
    }

    // A child of the machine; its output 0 carries the machine's pose (none for parameters and events).
    void AddState(unsigned char* child)
    {
        m_graph.AddChild(m_machine, child);
        // One entry is appended per child, so children must be added through this method to keep
        // the map aligned. The finished map is -1, -1 and then six zeros.
        m_outputMap.push_back(child == m_parameters || child == m_events ? NoOutput : 0);
    }

    // A blend graph state with the inputs "Speed" and "Events" from the machine's parameters and events;
    // the inside twin of "Speed".
    unsigned char* AddBlendGraph(const std::string& name, std::int32_t& speedInside)
    {
        unsigned char* blendGraph = AddBlendGraphToken(m_graph, name);
        const std::int32_t speed = AddContainerInput(m_graph, blendGraph, stategraph::ScalarEdge, names::Speed);
        m_graph.LinkInput(blendGraph, speed, m_parameters, 0);
        const std::int32_t events = AddContainerInput(m_graph, blendGraph, stategraph::EventEdge, names::Events);
        m_graph.LinkInput(blendGraph, events, m_events, 0);
        // The container's outputs: its pose, then the inside twins of its inputs in order.
        speedInside = 1;
        // The blend graph becomes a state here, so callers must not add it again, and the order in
        // which they build blend graphs fixes the child order.
        AddState(blendGraph);
        return blendGraph;
    }

    unsigned char* AddTransition(const char* name, const char* kind, unsigned char* start, unsigned char* end, float fade)
    {
        // The token is returned so that callers can attach what the kind needs: conditionals, a
        // subnode or a probability.
        unsigned char* transition = AddTransitionToken(m_graph, kind, start, end);
        m_graph.Tree().SetString(m_graph.Part(transition, "transitionToken"), stategraph::TransitionTokenType, "Name", name);
        SetTransitionDuration(m_graph, transition, fade);
        return transition;
    }

    // A conditional the machine owns and lists.
    void Own(unsigned char* conditional)
    {
        m_graph.AppendTokenToList(m_machine, "state_machineToken", "Conditionals", conditional);
    }

    void Finish(std::int32_t startState)
    {
        SetStateMachineStart(m_graph, m_machine, startState);
        // One map for the machine's one output, with an entry per child; a state added after this
        // call would have none.
        SetStateMachineOutputMaps(m_graph, m_machine, {m_outputMap});
        unsigned char* set = m_graph.AddAnimationSet("Base");
        // The set expects the animation file it was made with: its clip count and the CRC of their names.
        CharacterTreeWriter clips;
        // The clip tree is built again in a temporary writer just to be signed, so the expected
        // count and CRC follow the motion table without being kept by hand.
        const AnimationFileSignature signature = SignAnimationFile(AddSampleCharacterClipRoot(clips));
        unsigned char* source =
            m_graph.AddSourceFile(set, SampleCharacterAnimationFile, signature.AnimationCount, signature.AnimCRC);
        // Entry c of the set plays clip c of the file. That is right as long as the file's clips
        // are written in SampleCharacterClips order, which holds because both come from the same
        // table.
        for (std::size_t c = 0; c < SampleCharacterClips().size(); ++c)
            m_graph.SetAnimationSpec(set, static_cast<std::int32_t>(c), source, static_cast<std::int32_t>(c),
                                     SampleCharacterClips()[c].name);
        m_graph.SetModelHint(SampleCharacterName, 0);
        m_graph.SetRoot(m_machine);
    }

private:
    StateGraphTokenBuilder m_graph;
    unsigned char* m_machine;
    unsigned char* m_parameters;
    unsigned char* m_events;
    std::map<std::string, unsigned char*> m_slots;
    std::vector<std::int32_t> m_outputMap;
};

// Walking blends into running as Speed goes from 0 to 1, the two clips' cycles locked together.
unsigned char* AddLocomotion(CharacterGraph& character)
{
    StateGraphTokenBuilder& graph = character.Graph();
    std::int32_t speed = 0;
    unsigned char* locomotion = character.AddBlendGraph(names::Locomotion, speed);
    unsigned char* walk = character.Clip(names::Walk, "walk");
    unsigned char* run = character.Clip(names::Run, "run");
    unsigned char* walkRun = AddBlendToken(graph, names::WalkRun, BlendOptions{true, false});
    for (unsigned char* child : {walk, run, walkRun})
        graph.AddChild(locomotion, child);
    // Linking from the container itself reads the inside twin of its input, here "Speed" at output
    // 1. It drives the blend through input 0, while inputs 1 and 2 take the poses at the low and
    // high ends.
    graph.LinkInput(walkRun, 0, locomotion, speed);
    graph.LinkInput(walkRun, 1, walk, 0);
    graph.LinkInput(walkRun, 2, run, 0);
    // Input 0 of the container is where its own pose is fed from inside.
    graph.LinkInput(locomotion, 0, walkRun, 0);
    return locomotion;
}

// The upper body waves while the lower body keeps standing.
unsigned char* AddWave(CharacterGraph& character, unsigned char*& waving)
{
    StateGraphTokenBuilder& graph = character.Graph();
    std::int32_t speed = 0;
    unsigned char* wave = character.AddBlendGraph(names::Wave, speed);
    unsigned char* standing = character.Clip(names::Standing, "idle");
    // Handed back to the caller because "WaveDone" watches this inner clip, not the whole blend
    // graph, for its loop.
    waving = character.Clip(names::Waving, "wave");
    std::vector<NamedBoneWeight> upper;
    for (const std::string& bone : SampleCharacterUpperBody())
        upper.push_back({bone, 1.0f});
    // Bones not listed fall back to weight 0 and so keep the standing pose.
    unsigned char* mask = AddMaskSourceToken(graph, names::UpperBody, 0.0f, upper);
    unsigned char* combine = AddMaskedCombineToken(graph, names::WaveUpperBody);
    for (unsigned char* child : {standing, waving, mask, combine})
        graph.AddChild(wave, child);
    // The order of the inputs matters: the base pose, the pose laid over it, then the mask that
    // says where.
    graph.LinkInput(combine, 0, standing, 0);
    graph.LinkInput(combine, 1, waving, 0);
    graph.LinkInput(combine, 2, mask, 0);
    graph.LinkInput(wave, 0, combine, 0);
    return wave;
}

void AddConditionalTransitions(CharacterGraph& character, unsigned char* idle, unsigned char* locomotion,
                               unsigned char* wave)
{
    StateGraphTokenBuilder& graph = character.Graph();
    // This test and the next share one threshold, so a change to MovingSpeed moves starting and
    // stopping together.
    unsigned char* moving = AddScalarCompareToken(graph, character.Machine(), "Moving",
                                                  {{character.Parameters(), 0, Greater, names::MovingSpeed}});
    unsigned char* still = AddScalarCompareToken(graph, character.Machine(), "Standing Still",
                                                 {{character.Parameters(), 0, Less, names::MovingSpeed}});
    unsigned char* waveRequested =
        AddEventTriggeredToken(graph, character.Machine(), "Wave Requested", character.Events(), 0, names::WaveEvent);
    // Creating a conditional and listing it on the machine are separate steps, so a new
    // conditional has to be added to this loop as well.
    for (unsigned char* conditional : {moving, still, waveRequested})
        character.Own(conditional);
    SetTransitionConditionals(graph, character.AddTransition("StartMoving", "tr_onconditional", idle, locomotion, StepFade),
                              {moving}, false);
    SetTransitionConditionals(graph, character.AddTransition("StopMoving", "tr_onconditional", locomotion, idle, StepFade),
                              {still}, false);
    SetTransitionConditionals(graph, character.AddTransition("WaveOnEvent", "tr_onconditional", idle, wave, ShortFade),
                              {waveRequested}, false);
}
} // namespace

std::vector<std::uint8_t> WriteSampleCharacterGraph(const ContainerWriterOptions& options)
{
    CharacterGraph character;
    StateGraphTokenBuilder& graph = character.Graph();
    unsigned char* idle = character.Clip(names::Idle, "idle");
    // Must be the first state added, since StartChild is 2 and the parameters and events already
    // took 0 and 1.
    character.AddState(idle);
    unsigned char* locomotion = AddLocomotion(character);
    unsigned char* waving = nullptr;
    unsigned char* wave = AddWave(character, waving);
    unsigned char* cheer = character.Clip(names::Cheer, "cheer");
    unsigned char* think = character.Clip(names::Think, "think");
    unsigned char* lose = character.Clip(names::Lose, "lose");
    // Locomotion and Wave were added to the machine while they were built; these plain clips still
    // have to be, in the order Cheer, Think, Lose.
    for (unsigned char* state : {cheer, think, lose})
        character.AddState(state);

    AddConditionalTransitions(character, idle, locomotion, wave);
    character.AddTransition("WaveMoving", "tr_onrequest", locomotion, wave, StepFade);
    character.AddTransition("BackToMoving", "tr_onrequest", wave, locomotion, StepFade);
    // The subnode is what ties this transition to the loop of "Waving" inside the blend graph.
    SetTransitionSubnode(graph, character.AddTransition("WaveDone", "tr_onsubloop", wave, idle, ShortFade), waving, 0);
    character.AddTransition(names::Cheer, "tr_onrequest", idle, cheer, ShortFade);
    character.AddTransition(names::Think, "tr_onrequest", idle, think, ShortFade);
    character.AddTransition(names::Lose, "tr_onrequest", idle, lose, ShortFade);
    character.AddTransition("CheerDone", "tr_onloop", cheer, idle, SettleFade);
    // The float numerator gives 0.25, where an integer division would give 0. "ThinkDone" is the
    // other way out of Think.
    SetTransitionProbability(graph, character.AddTransition("CheerAfterThinking", "tr_onloop", think, cheer, StepFade),
                             1.0f / ThinkingCheersOneTimeInFour);
    character.AddTransition("ThinkDone", "tr_lastresort", think, idle, SettleFade);
    character.AddTransition("LoseDone", "tr_lastresort", lose, idle, SettleFade);
    character.AddTransition("CheerWave", "tr_onrequest", cheer, wave, ShortFade);

    // Has to come after the last state and before Write, because it also sets the root.
    character.Finish(names::StartChild);
    return graph.Write(options);
}
