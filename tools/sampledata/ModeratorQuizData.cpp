/*
 * Builds the presenter's state graph token by token and pairs it with a clip file of the same
 * three names. The machine gets its output, its parameters and one state per clip; transitions,
 * start state and output map follow, since they refer to what was added before. An animation set
 * then ties each slot to a clip by index. Graph and clips are written for the same character
 * layout and must be changed together.
 */
#include "tools/sampledata/ModeratorQuizData.h"

#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* QuizGraphFolder = "DvdPc/Pc/Characters/Animation/Moderator/Quiz/";
constexpr const char* QuizClipsFile = "ModeratorQuiz.gr2";
// The parameters token is added to the machine before the states, so counting children from zero
// it is 0 and "Idle" is 1. Adding another child ahead of "Idle" would shift this number.
constexpr std::int32_t QuizIdleChild = 1;

void AddRequestedQuizTransition(StateGraphTokenBuilder& graph, const char* name, unsigned char* start, unsigned char* end)
{
    unsigned char* transition = AddTransitionToken(graph, "tr_onrequest", start, end);
    // The request name belongs to the "transitionToken" part of the new transition, so that part
    // is looked up first and its "Name" member set.
    graph.Tree().SetString(graph.Part(transition, "transitionToken"), stategraph::TransitionTokenType, "Name", name);
}

std::vector<std::uint8_t> WriteQuizGraph()
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, "ModeratorQuiz");
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    graph.AddChild(machine, AddParametersToken(graph, {{"chinWagWeight", 0.0f, 1.0f, 0.0f}}));
    unsigned char* states[3] = {};
    const char* const names[3] = {"Idle", "WinnerLeft", "WinnerRight"};
    // Same order as the names above and as the list given to WriteAnimationSetFile, because the
    // loop index stands for state, slot and clip alike.
    const char* const clips[3] = {"idle", "winnerLeft", "winnerRight"};
    for (std::int32_t index = 0; index < 3; ++index)
    {
        unsigned char* slot = graph.AddAnimationSlot(clips[index]);
        states[index] = AddAnimSourceToken(graph, {names[index], slot, false, 1.0f, {}});
        graph.AddChild(machine, states[index]);
    }
    // Both transitions start at "Idle"; no transition leads from a winner state back or across to
    // the other one.
    AddRequestedQuizTransition(graph, "to_winnerLeft", states[0], states[1]);
    AddRequestedQuizTransition(graph, "to_winnerRight", states[0], states[2]);
    SetStateMachineStart(graph, machine, QuizIdleChild);
    SetStateMachineOutputMaps(graph, machine, {{-1, 0, 0, 0}});
    unsigned char* base = graph.AddAnimationSet("Base");
    unsigned char* source = graph.AddSourceFile(base, QuizClipsFile, 0, 0);
    // Slot and clip use the same index, for example 1 for "winnerLeft" in both.
    for (std::int32_t index = 0; index < 3; ++index)
        graph.SetAnimationSpec(base, index, source, index, clips[index]);
    graph.SetModelHint("Moderator", 0);
    graph.SetRoot(machine);
    return graph.Write(SampleCharacterLayout());
}
} // namespace

bool WriteModeratorQuizData(const SampleFolder& folder)
{
    const std::vector<std::uint8_t> graph = WriteQuizGraph();
    const std::vector<std::uint8_t> clips = WriteAnimationSetFile({"idle", "winnerLeft", "winnerRight"}, SampleCharacterLayout());
    const std::string root = QuizGraphFolder;
    // The clip file is written only once the graph has been stored.
    return folder.WriteBytes(root + "ModeratorQuiz.gsf", graph) &&
           folder.WriteBytes(root + QuizClipsFile, clips);
}
