/*
 * Builds a small animation state graph as a tree of tokens and saves it with the animation file it
 * refers to. One StateGraphTokenBuilder is passed through the helpers, and each adds a node to it
 * and returns that node for the caller to attach to the state machine. The machine's start state
 * and output map refer to children by position, so they are set to match the order of attachment.
 * Both files are turned into bytes in memory before either is written.
 */
#include "tools/sampledata/SampleStateGraphs.h"

#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/ScalarTypes.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <string>
#include <vector>

using namespace stategraph;
using namespace modelfile;

namespace
{
constexpr const char* GraphFolder = "DvdPc/Common/Characters/Animation/Moderator/General/";
constexpr const char* GraphName = "ModeratorGeneral";
constexpr std::int32_t Lz1Compression = 2;
// Zero-based position of the idle node among the machine's children: parameters 0, events 1, idle
// 2. It must change if the order of the child list in WriteIdleStateGraph changes.
constexpr std::int32_t IdleChild = 2;

unsigned char* AddParameters(StateGraphTokenBuilder& graph)
{
    unsigned char* node = graph.AddToken("parameters");
    graph.SetName(node, "Parameters");
    graph.AddOutput(node, stategraph::ScalarEdge, "chinWagWeight");
    TreeBuilder& tree = graph.Tree();
    // One range record for the node's one output; another output would need its own record and a
    // higher count here.
    unsigned char* range = tree.AddArray(stategraph::ParameterType, 1);
    tree.SetReal32(range, stategraph::ParameterType, "MaxValue", {1.0f});
    tree.SetArray(graph.KindPart(node), graph.KindPartType(node), "Parameters", range, 1);
    return node;
}

unsigned char* AddEvents(StateGraphTokenBuilder& graph)
{
    unsigned char* node = graph.AddToken("event_source");
    graph.SetName(node, "Events");
    graph.AddOutput(node, stategraph::EventEdge, "Events");
    TreeBuilder& tree = graph.Tree();
    unsigned char* names = tree.AddArray(StringType, 1);
    tree.SetString(names, StringType, StringType[0].Name(), "talk");
    tree.SetArray(graph.KindPart(node), graph.KindPartType(node), "PossibleEvents", names, 1);
    return node;
}

unsigned char* AddIdle(StateGraphTokenBuilder& graph, unsigned char* slot)
{
    unsigned char* node = graph.AddToken("anim_source");
    graph.SetName(node, "idle");
    graph.AddOutput(node, stategraph::PoseEdge, "Animation");
    TreeBuilder& tree = graph.Tree();
    tree.SetReference(graph.KindPart(node), graph.KindPartType(node), "AnimationSlot", slot);
    tree.SetReal32(graph.KindPart(node), graph.KindPartType(node), "Speed", {1.0f});
    return node;
}

// The machine's output is carried by the idle node's pose output; the other children carry none.
void SetStartAndOutputMap(StateGraphTokenBuilder& graph, unsigned char* machine)
{
    TreeBuilder& tree = graph.Tree();
    unsigned char* part = graph.KindPart(machine);
    const DataTypeMember* type = graph.KindPartType(machine);
    tree.SetInt32(part, type, "StartState", IdleChild);
    // One entry per child, in child order: -1 for parameters and events, 0 for the idle node,
    // whose first and only output is its pose. A new child needs an entry here and a larger count
    // below.
    const std::int32_t entries[] = {-1, -1, 0};
    unsigned char* map = tree.AddArray(stategraph::OutputMapType, 1);
    tree.SetArray(map, stategraph::OutputMapType, "Entries", tree.AddBytes(entries, sizeof(entries)), 3);
    tree.SetArray(part, type, "OutputMaps", map, 1);
}
} // namespace

bool WriteIdleStateGraph(const SampleFolder& folder, const std::string& graphFolder, const std::string& name,
                         const std::string& modelHint)
{
    const std::string animationFile = name + ".gr2";
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, name);
    graph.AddOutput(machine, stategraph::PoseEdge, "Pose");
    unsigned char* slot = graph.AddAnimationSlot("idle");
    // A braced list is evaluated left to right, so the nodes are created and attached in the order
    // that IdleChild and the output map rely on.
    for (unsigned char* child : {AddParameters(graph), AddEvents(graph), AddIdle(graph, slot)})
        graph.AddChild(machine, child);
    SetStartAndOutputMap(graph, machine);
    unsigned char* set = graph.AddAnimationSet("Base");
    unsigned char* source = graph.AddSourceFile(set, animationFile, 0, 0);
    graph.SetAnimationSpec(set, 0, source, 0, "idle");
    graph.SetModelHint(modelHint, 0);
    graph.SetRoot(machine);

    ContainerWriterOptions options;
    options.pointerWidth = PointerWidth32;
    options.sectionCompression = {Lz1Compression, Lz1Compression, Lz1Compression};
    const std::vector<std::uint8_t> bytes = graph.Write(options);
    // The name "idle" matches the one given to SetAnimationSpec, and the shared options give both
    // files the same pointer width and compression.
    const std::vector<std::uint8_t> animations = WriteAnimationSetFile({"idle"}, options);
    // The folder is joined as it stands, so it must end in a slash. If the graph cannot be
    // written, the animation file is not attempted.
    return folder.WriteBytes(graphFolder + name + ".gsf", bytes) &&
           folder.WriteBytes(graphFolder + animationFile, animations);
}

bool WriteSampleStateGraphs(const SampleFolder& folder)
{
    return WriteIdleStateGraph(folder, GraphFolder, GraphName, "Moderator");
}
