/*
 * Writes the state graph of the character selection: one state machine with three clip-playing
 * states, joined by request-driven transitions, and an animation set that ties the states to clips
 * in the sample's clip file. The order of SelectStates runs through everything: it gives the
 * machine's children, the animation slots and the clip indices, so the clip file has to keep the
 * same order.
 */
#include "tools/samplecharacter/SampleCharacter.h"

#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacterClipTree.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

using namespace stategraph;

namespace
{
// The states in child order, each playing the clip of its name (the clip file's order too).
constexpr const char* SelectStates[] = {"selectEnter", "selectIdle", "selected"};
// These index SelectStates and the states array; reordering the names means changing them too.
constexpr std::int32_t SelectEnter = 0;
constexpr std::int32_t SelectIdle = 1;
constexpr std::int32_t Selected = 2;
constexpr float SelectFade = 0.3f;

void AddSelectTransition(StateGraphTokenBuilder& graph, unsigned char* const states[], std::int32_t from,
                         std::int32_t to)
{
    // Both states must already exist. The name is made from theirs, such as
    // "selectEnter_to_selectIdle".
    unsigned char* transition = AddTransitionToken(graph, "tr_onrequest", states[from], states[to]);
    const std::string name = std::string(SelectStates[from]) + "_to_" + SelectStates[to];
    graph.Tree().SetString(graph.Part(transition, "transitionToken"), stategraph::TransitionTokenType, "Name", name);
    SetTransitionDuration(graph, transition, SelectFade);
}
} // namespace

std::vector<std::uint8_t> WriteSampleSelectGraph(const std::string& characterId, const ContainerWriterOptions& options)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, "select" + characterId);
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    unsigned char* states[std::size(SelectStates)] = {};
    for (std::size_t s = 0; s < std::size(SelectStates); ++s)
    {
        states[s] = AddAnimSourceToken(graph, {SelectStates[s], graph.AddAnimationSlot(SelectStates[s]), false, 1.0f, {}});
        graph.AddChild(machine, states[s]);
    }
    // The entry state is left once and has no way back; after that the machine moves between idle
    // and selected.
    AddSelectTransition(graph, states, SelectEnter, SelectIdle);
    AddSelectTransition(graph, states, SelectIdle, Selected);
    AddSelectTransition(graph, states, Selected, SelectIdle);
    SetStateMachineStart(graph, machine, SelectEnter);
    // One list for the single Pose output, holding a 0 for each state: {0, 0, 0}.
    SetStateMachineOutputMaps(graph, machine, {std::vector<std::int32_t>(std::size(SelectStates), 0)});

    // The set expects the animation file it was made with: its clip count and the CRC of their names.
    unsigned char* set = graph.AddAnimationSet("Base");
    // This tree is built only to be signed; it is not written here. Signing the same clip root
    // keeps count and CRC in step with the clips.
    CharacterTreeWriter clips;
    const AnimationFileSignature signature = SignAnimationFile(AddSampleSelectClipRoot(clips));
    unsigned char* source =
        graph.AddSourceFile(set, SampleSelectAnimationFile, signature.AnimationCount, signature.AnimCRC);
    for (std::size_t s = 0; s < std::size(SelectStates); ++s)
        graph.SetAnimationSpec(set, static_cast<std::int32_t>(s), source, static_cast<std::int32_t>(s), SelectStates[s]);
    // The hint and root are set last, just before the tokens are serialised.
    graph.SetModelHint(SampleCharacterName, 0);
    graph.SetRoot(machine);
    return graph.Write(options);
}
