// Writes the seed corpus of the state-graph file fuzz target: graphs made with the project's state-graph
// writer in the layout the game's data ships in (32-bit) and in the host layout: the locomotion graph of
// the tests, a graph holding a token of every kind, damaged graphs (a link to a token outside the graph,
// nodes that feed each other, a node that contains itself), and a character with parameters, events,
// nested containers and animation sets whose files the target binds (one as expected, one with another
// CRC, one that records what it gets), and a graph in which every filter kind (time, selection, pose
// storage, mirror, LOD protection, constant velocity, inverse kinematics, event renaming and mixing)
// works on the output of another, a graph of blends and masks mixing one another's outputs, and a state
// machine whose transitions of every kind test its conditionals and sync clocks (by event and by cycle,
// with edges past the nodes' outputs), and the sample character's graph as the data ships it and in the
// host layout.
#include "fuzz/SeedCorpus.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "stategraph/character/AnimationFileSignature.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tests/stategraph/SampleGraphs.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/stategraphwriter/AnimSourceTokens.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/BlendTokens.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/FilterNodeTokens.h"
#include "tools/stategraphwriter/MaskTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <functional>
#include <string>
#include <utility>

using namespace stategraph;
using namespace modelfile;

namespace
{
// Walks the kind table once and makes a token for each kind it can place: nodes and containers
// become children of one state machine, each reading the pose of the one before, conditionals go
// into the machine's list, and transitions lead from the latest node back to the machine. The
// result therefore depends on the order of the table.
void EveryKind(StateGraphTokenBuilder& builder)
{
    unsigned char* machine = builder.AddToken("state_machine");
    builder.AddOutput(machine, stategraph::PoseEdge, "Pose");
    unsigned char* previous = nullptr;
    for (std::int32_t k = 0; k < stategraph::KindCount; ++k)
    {
        const stategraph::kind_description& kind = stategraph::KindDescriptions()[k];
        // A transition needs a node to start from, so a transition kind that comes before the
        // first node or container in the table gets no token.
        if (kind.Family == stategraph::token_family::Transition && previous != nullptr)
            builder.AddTransition(kind.Name, previous, machine);
        if (kind.Family == stategraph::token_family::Conditional)
            builder.AppendTokenToList(machine, "state_machineToken", "Conditionals", builder.AddToken(kind.Name));
        // Transitions and conditionals are finished at this point. Only nodes and containers go on
        // to get edges, a link and a place among the children.
        if (kind.Family != stategraph::token_family::Node && kind.Family != stategraph::token_family::Container)
            continue;
        unsigned char* node = builder.AddToken(kind.Name);
        builder.AddInput(node, stategraph::PoseEdge, "Pose");
        builder.AddOutput(node, stategraph::PoseEdge, "Pose");
        // The first node has nothing before it, so its pose input stays unlinked. For nodes A, B
        // and C in table order, B reads A and C reads B.
        if (previous != nullptr)
            builder.LinkInput(node, 0, previous, 0);
        builder.AddChild(machine, node);
        previous = node;
    }
    builder.AddAnimationSlot("idle");
    builder.SetRoot(machine);
}

// Starts from the complete locomotion graph and then spoils it, because the helpers and links
// below need its tokens to exist already.
void Damaged(StateGraphTokenBuilder& builder)
{
    const LocomotionGraph locomotion(builder);
    LinkBlendToStrayNode(builder, locomotion);
    // The last argument is an output index: input 1 of the blend now asks for output 7 of the walk
    // node.
    builder.LinkInput(locomotion.blend, 1, locomotion.walk, 7);
    AddNodesFeedingEachOther(builder, locomotion, "mirror");
    // Makes the machine its own child, so code that descends through children without a guard
    // would never reach a leaf.
    builder.AddChild(locomotion.machine, locomotion.machine);
}

// The signature of the animation file the target binds every source file to.
AnimationFileSignature TargetAnimations()
{
    // These names must stay the same as those AnimationShelf passes to the writer in
    // StateGraphFileFuzz.cpp. If they differ, the signature recorded for "moves.gr2" no longer
    // describes the file the target loads.
    const std::vector<std::uint8_t> bytes = WriteAnimationSetFile({"Idle", "Walk"});
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    // Signed before the release below, because the info is reached through the loaded file.
    const AnimationFileSignature signature = SignAnimationFile(file != nullptr ? GetFileInfo(file) : nullptr);
    ReleaseFile(file);
    return signature;
}

// Builds the one graph here that carries animation sets, which the target needs to create
// character instances. The names matter as well: ExerciseKinds looks up "Walk" and "Upper|Hand",
// and Query searches for the event "Jump".
void Character(StateGraphTokenBuilder& builder)
{
    unsigned char* machine = builder.AddToken("state_machine");
    AddContainerOutput(builder, machine, stategraph::PoseEdge, "Pose");
    // Lean gives its two bounds in the opposite order to Speed, 1 before -1, so the reader also
    // meets a reversed range.
    unsigned char* inputs = AddParametersToken(builder, {{"Speed", 0.0f, 10.0f, 1.0f}, {"Lean", 1.0f, -1.0f, 0.0f}});
    builder.AddChild(machine, inputs);
    builder.AddChild(machine, AddEventSourceToken(builder, "Signals", {"Jump", "Land"}));
    unsigned char* upper = builder.AddToken("blend_graph");
    builder.SetName(upper, "Upper");
    // The returned index is the input just added, and the link on the next line uses it, so the
    // link stays right if the container gains other inputs first.
    const std::int32_t speed = AddContainerInput(builder, upper, stategraph::ScalarEdge, "Speed");
    builder.LinkInput(upper, speed, inputs, 0);
    unsigned char* hand = builder.AddToken("anim_source");
    builder.SetName(hand, "Hand");
    builder.AddInput(hand, stategraph::ScalarEdge, "Speed");
    // The hand names its own container as the source. Speed thus travels from the parameters node
    // to the input of Upper, and from there to the node nested inside it.
    builder.LinkInput(hand, 0, upper, 0);
    builder.AddChild(upper, hand);
    builder.AddChild(machine, upper);
    // One slot serves both Walk and Jump, so the single spec set for "Base" below supplies the
    // animation of both.
    unsigned char* move = builder.AddAnimationSlot("Move");
    builder.AddChild(machine, AddAnimSourceToken(builder, {"Walk", move, false, 1.5f,
                                                           {{stategraph::EventEdge, "Steps", 0, "Footsteps", 0},
                                                            {stategraph::EventEdge, "Loops", 1, "", 0},
                                                            {stategraph::ScalarEdge, "Stride", 0, "Stride", 7}}}));
    builder.AddChild(machine, AddAnimSourceToken(builder, {"Jump", move, true, -1.0f, {}}));
    const AnimationFileSignature expected = TargetAnimations();
    unsigned char* base = builder.AddAnimationSet("Base");
    // The inner call runs first and its result tells the spec which source file to use. This file
    // records the signature of what the target really loads, so count and CRC both agree.
    builder.SetAnimationSpec(base, 0, builder.AddSourceFile(base, "moves.gr2", expected.AnimationCount, expected.AnimCRC), 1,
                             "Walk");
    // Flipping the lowest bit gives a different CRC whatever the value was, while the animation
    // count still agrees. Only the CRC can then tell the two apart.
    builder.AddSourceFile(base, "renamed.gr2", expected.AnimationCount, expected.AnimCRC ^ 1u);
    // Adds a second set, and since Animate in the target instantiates at most two, both sets made
    // here are played.
    builder.AddSourceFile(builder.AddAnimationSet("Extra"), "any.gr2", 0, 0);
    builder.SetRoot(machine);
}

// Each filter takes the pose of an earlier one: storage, time shift, time select, mirror,
// selection, LOD protection, constant velocity, then the two IK nodes. Sampling the last node
// therefore runs the whole chain. The event nodes form a separate, shorter chain.
void Filters(StateGraphTokenBuilder& builder)
{
    unsigned char* machine = builder.AddToken("state_machine");
    AddContainerOutput(builder, machine, stategraph::PoseEdge, "Pose");
    unsigned char* inputs = AddParametersToken(builder, {{"Scale", 0.0f, 2.0f, 1.0f}, {"Pick", 0.0f, 1.0f, 0.0f}});
    unsigned char* signals = AddEventSourceToken(builder, "Signals", {"Jump", "Land"});
    // The pose chain begins here: this node has no linked input and needs no animation file, so
    // the filters can be sampled without one.
    unsigned char* stored = AddPoseStorageToken(builder, {IdentityTransform});
    unsigned char* shift = AddTimeShiftToken(builder);
    builder.LinkInput(shift, 0, inputs, 0);
    // Input 1 is skipped, which leaves the time shift with one unlinked input between two linked
    // ones.
    builder.LinkInput(shift, 2, stored, 0);
    unsigned char* select = AddTimeSelectToken(builder, true);
    builder.LinkInput(select, 0, inputs, 1);
    builder.LinkInput(select, 1, shift, 0);
    unsigned char* mirror = AddMirrorToken(builder, 0, {"Left", "Right", "L_", "R_"});
    builder.LinkInput(mirror, 0, select, 0);
    // Input 0 takes the Pick parameter and inputs 1 to 3 take the poses to pick from. The second
    // of these is the mirrored form of the first.
    unsigned char* choice = AddSelectionToken(builder, 3);
    builder.LinkInput(choice, 0, inputs, 1);
    builder.LinkInput(choice, 1, select, 0);
    builder.LinkInput(choice, 2, mirror, 0);
    builder.LinkInput(choice, 3, stored, 0);
    unsigned char* lod = AddLodProtectToken(builder);
    builder.LinkInput(lod, 0, choice, 0);
    unsigned char* velocity = AddConstantVelocityToken(builder, {0.0f, 1.0f, 0.0f}, 2.0f);
    builder.LinkInput(velocity, 0, lod, 0);
    unsigned char* leg = AddTwoBoneIKToken(builder, {"Foot", "Knee", "Hip", 7, {0.3f, 0.8f, 0.4f}});
    builder.LinkInput(leg, 0, velocity, 0);
    unsigned char* look = AddAimAtIKToken(builder, {"Head", "Neck", "Spine", 2, 0, 1, {0.0f, 2.0f, 5.0f}});
    builder.LinkInput(look, 0, leg, 0);
    unsigned char* renamer = AddEventRenamerToken(builder, {"Jump", "Hop", "Land", ""});
    builder.LinkInput(renamer, 0, signals, 0);
    // The signals arrive twice, once through the renamer and once directly, so a Jump can reach
    // the mixer both as Hop and under its own name.
    unsigned char* mixer = AddEventMixerToken(builder);
    builder.LinkInput(mixer, 0, renamer, 0);
    builder.LinkInput(mixer, 1, signals, 0);
    // Linking does not put a node into the tree, so each one is also added as a child. A new
    // filter has to be added to this list as well as linked.
    for (unsigned char* child :
         {inputs, signals, stored, shift, select, mirror, choice, lod, velocity, leg, look, renamer, mixer})
        builder.AddChild(machine, child);
    builder.SetRoot(machine);
}

// Makes the nodes first, then the conditionals, then the transitions, because each step refers to
// tokens from the one before.
void Transitions(StateGraphTokenBuilder& builder)
{
    unsigned char* machine = builder.AddToken("state_machine");
    AddContainerOutput(builder, machine, stategraph::PoseEdge, "Pose");
    unsigned char* inputs = AddParametersToken(builder, {{"Speed", 0.0f, 10.0f, 1.0f}});
    unsigned char* signals = AddEventSourceToken(builder, "Signals", {"Jump", "Land"});
    unsigned char* walk = builder.AddToken("anim_source");
    unsigned char* run = builder.AddToken("anim_source");
    unsigned char* upper = builder.AddToken("blend_graph");
    unsigned char* hand = builder.AddToken("anim_source");
    // The order fixes the indexes: output 0 is the pose and output 1 the events. The syncs below
    // refer to the events as output 1.
    for (unsigned char* source : {walk, run, hand})
    {
        builder.AddOutput(source, stategraph::PoseEdge, "Pose");
        builder.AddOutput(source, stategraph::EventEdge, "Events");
    }
    builder.AddChild(upper, hand);
    for (unsigned char* child : {inputs, signals, walk, run, upper})
        builder.AddChild(machine, child);
    // The second comparison has no source node, so the test also covers an operand that is not
    // connected.
    unsigned char* fast = AddScalarCompareToken(builder, machine, "Fast", {{inputs, 0, 1, 2.0f}, {nullptr, 5, 4, 0.0f}});
    unsigned char* jumped = AddEventTriggeredToken(builder, machine, "Jumped", signals, 0, "Jump");
    // The tests belong to the machine's list, which ExerciseMachine walks, and are also referred
    // to by the transitions that use them.
    for (unsigned char* test : {fast, jumped})
        builder.AppendTokenToList(machine, "state_machineToken", "Conditionals", test);
    unsigned char* toRun = AddTransitionToken(builder, "tr_onconditional", walk, run);
    SetTransitionConditionals(builder, toRun, {fast, jumped}, true);
    // The first sync pairs the event outputs of walk and run. The second asks for outputs 9 and
    // -1, though both nodes have only 0 and 1. The third syncs with the event source, which is
    // neither end of this transition.
    SetTransitionSyncs(builder, toRun, {{walk, run, 1, 1, "Step"}, {walk, run, 9, -1, ""}, {run, signals, 0, 0, "Jump"}});
    // The steps in the target's Fade add up to 0.35, which is past this duration, so the fade is
    // sampled both on the way and beyond its end.
    SetTransitionDuration(builder, toRun, 0.3f);
    SetTransitionConditionals(builder, AddTransitionToken(builder, "tr_onrequest", run, walk), {jumped}, false);
    SetTransitionProbability(builder, AddTransitionToken(builder, "tr_onloop", run, upper), 0.5f);
    AddTransitionToken(builder, "tr_lastresort", run, walk);
    // The hand is a child of Upper, the node this transition leaves, so the transition watches a
    // node nested inside its start.
    SetTransitionSubnode(builder, AddTransitionToken(builder, "tr_onsubloop", upper, walk), hand, 0);
    // A duration of zero is the edge case for code that divides the elapsed time by the duration.
    SetTransitionDuration(builder, AddTransitionToken(builder, "tr_onrequest", upper, run), 0.0f);
    builder.SetRoot(machine);
}

// Stacks blends on blends and masks on masks, then joins the two branches in the masked combine.
// One Weight parameter drives all three of the linked blends.
void Mixers(StateGraphTokenBuilder& builder)
{
    unsigned char* machine = builder.AddToken("state_machine");
    AddContainerOutput(builder, machine, stategraph::PoseEdge, "Pose");
    unsigned char* inputs = AddParametersToken(builder, {{"Weight", 0.0f, 1.0f, 0.5f}});
    unsigned char* stored = AddPoseStorageToken(builder, {IdentityTransform});
    unsigned char* walkRun = AddBlendToken(builder, "Walk/Run", BlendOptions{true, true});
    builder.LinkInput(walkRun, 0, inputs, 0);
    builder.LinkInput(walkRun, 1, stored, 0);
    builder.LinkInput(walkRun, 2, stored, 0);
    // Input 0 is the weight and inputs 1 to 3 are the poses. Input 2 is left unlinked, so the
    // blend has a gap between two usable poses.
    unsigned char* speeds = AddNWayBlendToken(builder, "Speeds", 3);
    builder.LinkInput(speeds, 0, inputs, 0);
    builder.LinkInput(speeds, 1, walkRun, 0);
    builder.LinkInput(speeds, 3, stored, 0);
    unsigned char* lean = AddAdditiveBlendToken(builder, "Lean");
    // Input 0 gets the Weight parameter, input 1 the n-way blend, and inputs 2 and 3 the stored
    // pose.
    for (std::int32_t input = 0; input < 4; ++input)
        builder.LinkInput(lean, input, input == 0 ? inputs : input == 1 ? speeds : stored, 0);
    unsigned char* arms = AddMaskSourceToken(builder, "Arms", 0.25f, {{"Character", 1.0f}, {"Tail", 0.5f}});
    unsigned char* legs = AddMaskInvertToken(builder, "Legs");
    builder.LinkInput(legs, 0, arms, 0);
    // Joins a mask with its own inverse, so Arms is reached along two paths, directly and through
    // Legs.
    unsigned char* both = AddMaskUnionToken(builder, "Both");
    builder.LinkInput(both, 0, arms, 0);
    builder.LinkInput(both, 1, legs, 0);
    unsigned char* wave = AddMaskedCombineToken(builder, "Wave");
    builder.LinkInput(wave, 0, lean, 0);
    builder.LinkInput(wave, 1, walkRun, 0);
    builder.LinkInput(wave, 2, both, 0);
    unsigned char* upper = AddBlendGraphToken(builder, "Upper");
    unsigned char* inside = AddBlendToken(builder, "Inside");
    builder.AddChild(upper, inside);
    // Here a container reads from its own child, the reverse of the hand in Character, which reads
    // from its container. Inside has no linked inputs of its own.
    builder.LinkInput(upper, 0, inside, 0);
    for (unsigned char* child : {inputs, stored, walkRun, speeds, lean, arms, legs, both, wave, upper})
        builder.AddChild(machine, child);
    builder.SetRoot(machine);
}

// The name starts the file name and must be unique. The build function runs once for each pointer
// width, so it must put everything it makes into the builder it is given.
struct Seed
{
    const char* name;
    std::function<void(StateGraphTokenBuilder&)> build;
};
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    // The locomotion entry needs only the constructor's effect on the builder. The other entries
    // are plain functions with the same signature.
    const Seed seeds[] = {
        {"locomotion", [](StateGraphTokenBuilder& builder) { const LocomotionGraph graph(builder); }},
        {"every_kind", &EveryKind},
        {"damaged", &Damaged},
        {"character", &Character},
        {"filters", &Filters},
        {"transitions", &Transitions},
        {"mixers", &Mixers},
    };
    for (const Seed& seed : seeds)
        for (const std::int32_t width : {PointerWidth32, PointerWidth64})
        {
            // Each file gets a new builder, so no tokens carry over between widths or seeds. The
            // width at the end of the name keeps the two files of a seed apart.
            StateGraphTokenBuilder builder;
            seed.build(builder);
            const std::vector<std::uint8_t> bytes = builder.Write(width);
            const std::string path = std::string(folder) + "/" + seed.name + "_" + std::to_string(width) + ".gsf";
            if (!WriteSeedFile(path, bytes.data(), bytes.size()))
                return 1;
        }
    // The sample character's graph as the data ships it (32-bit, compressed sections) and in the host layout.
    for (const auto& [suffix, options] :
         {std::pair<const char*, ContainerWriterOptions>{"_shipped", SampleCharacterLayout()}, {"_host", {}}})
    {
        // The same graph is written twice and only the options differ, so a difference in how the
        // two files load comes from the layout.
        const std::vector<std::uint8_t> bytes = WriteSampleCharacterGraph(options);
        if (!WriteSeedFile(std::string(folder) + "/school_teacher" + suffix + ".gsf", bytes.data(), bytes.size()))
            return 1;
    }
    // Reached only when every write succeeded, since each failure above returns at once and leaves
    // the files already written in place.
    return 0;
}
