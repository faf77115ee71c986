/*
 * Turns a plain description of states and steps into the bytes of a state graph, and makes
 * matching clip files that hold a bone still. WriteRequestGraph adds the machine's children first,
 * then the transitions that refer to the states by name, and last the start state, the output maps
 * and the clip file's entries. Positions tie the parts together: a child's place in the machine
 * selects its output map entry, and a clip's place in the layout is both its slot and its index in
 * the clip file.
 */
#include "tools/sampledata/RequestGraphData.h"

#include "animation/curves/CurveFormatId.h"
#include "modelfile/schema/FileInfoType.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/samplecharacter/CharacterTreeWriter.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <algorithm>
#include <map>

namespace
{
constexpr float kRequestFade = 0.1f;
constexpr std::int32_t kNoPoseOutput = -1;
constexpr float kRestClipSeconds = 1.0f;
constexpr float kRestFrameStep = 1.0f / 30.0f;
} // namespace

std::vector<std::uint8_t> WriteRequestGraph(const RequestGraphLayout& layout)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, layout.machine);
    AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose");
    // Runs parallel to layout.clips: slots[i] is the slot that clip i fills.
    std::vector<unsigned char*> slots;
    for (const std::string& clip : layout.clips)
        slots.push_back(graph.AddAnimationSlot(clip));
    unsigned char* parameters = AddParametersToken(graph, layout.parameters);
    graph.SetName(parameters, "Parameters");
    graph.AddChild(machine, parameters);
    // Holds one entry per child of the machine, in the order of the AddChild calls, so each new
    // child needs its push_back. The parameters give no pose and take -1.
    std::vector<std::int32_t> outputMap = {kNoPoseOutput};
    unsigned char* events = nullptr;
    if (!layout.eventSource.empty())
    {
        events = AddEventSourceToken(graph, layout.eventSource, layout.events);
        graph.AddChild(machine, events);
        outputMap.push_back(kNoPoseOutput);
    }
    // The index of the first state among the machine's children: 1 with the parameters alone, 2
    // with an event source as well. For states "Stand" and "Roll" without events the map ends as
    // {-1, 0, 0}.
    const auto firstState = static_cast<std::int32_t>(outputMap.size());
    std::map<std::string, unsigned char*> states;
    for (const std::string& name : layout.states)
    {
        // Slot 0 serves all states unless they play their own clips. A name not among the clips
        // gives the index clips.size(), and slots.at then throws, as it does for an empty clip
        // list.
        std::size_t clip = 0;
        if (layout.statesPlayOwnClips)
            clip = static_cast<std::size_t>(std::find(layout.clips.begin(), layout.clips.end(), name) - layout.clips.begin());
        unsigned char* state = AddAnimSourceToken(graph, {name, slots.at(clip), false, 1.0f, {}});
        graph.AddChild(machine, state);
        outputMap.push_back(0);
        // State names must be unique: a repeated name replaces the earlier pointer, and steps
        // would reach only the later state.
        states[name] = state;
    }
    for (const RequestGraphStep& step : layout.transitions)
    {
        // An unknown state name in a step throws from at() rather than adding an empty entry.
        unsigned char* transition = AddTransitionToken(graph, "tr_onrequest", states.at(step.from), states.at(step.to));
        graph.Tree().SetString(graph.Part(transition, "transitionToken"), stategraph::TransitionTokenType, "Name", step.name);
        SetTransitionDuration(graph, transition, kRequestFade);
    }
    for (const RequestGraphStep& step : layout.eventSteps)
    {
        // The state's name is part of the condition's name, so one event can leave several states:
        // "Go" from "Stand" is called "Go Stand". Event steps need an event source in the layout,
        // because events is null without one.
        unsigned char* heard = AddEventTriggeredToken(graph, machine, step.name + " " + step.from, events, 0, step.name);
        // The condition is listed on the machine as well as attached to its transition below.
        graph.AppendTokenToList(machine, "state_machineToken", "Conditionals", heard);
        unsigned char* transition = AddTransitionToken(graph, "tr_onconditional", states.at(step.from), states.at(step.to));
        SetTransitionConditionals(graph, transition, {heard}, true);
        SetTransitionDuration(graph, transition, 0.0f);
    }
    SetStateMachineStart(graph, machine, firstState);
    SetStateMachineOutputMaps(graph, machine, {outputMap});
    unsigned char* set = graph.AddAnimationSet("Base");
    unsigned char* source = graph.AddSourceFile(set, layout.clipFile, layout.clipCount, layout.clipCrc);
    // The same index names the slot and the clip within the file, so layout.clips must be in the
    // file's order: clips[1] fills slot 1 from the file's clip 1.
    for (std::size_t index = 0; index < layout.clips.size(); ++index)
        graph.SetAnimationSpec(set, static_cast<std::int32_t>(index), source, static_cast<std::int32_t>(index),
                               layout.clips[index]);
    graph.SetModelHint(layout.model, 0);
    graph.SetRoot(machine);
    return graph.Write(SampleCharacterLayout());
}

std::vector<std::uint8_t> WriteRestClips(const std::string& model, const std::string& bone,
                                         const std::vector<std::string>& clips)
{
    CharacterTreeWriter records;
    // One constant curve of three zeros, made once and used by the bone's track in every clip.
    const anim::curve2* rest = records.Curve(anim::CurveFormatId::D3Constant32f, 0, 3, {0.0f}, {0.0f, 0.0f, 0.0f});
    std::vector<const void*> made;
    for (const std::string& clip : clips)
        made.push_back(records.Clip(clip, records.Group(model, {{bone, rest, nullptr}}), kRestClipSeconds, kRestFrameStep));
    return WriteContainer(modelfile::FileInfoType, records.FileRoot({}, {}, made), SampleCharacterLayout());
}
