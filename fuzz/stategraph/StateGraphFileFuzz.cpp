// Reads arbitrary bytes as a state-graph file: a file the reader accepts whose tree lies inside it has its
// character info taken (converted to the compiled-in layout when its type tag differs), the graph's
// objects made through a token context from the root state machine, their links captured and refreshed,
// parameters set and sampled, events posted and sampled, nodes looked up by path, every node asked for
// poses, root motion, clocks and events (unbound, then bound to a character), the transitions fired and
// sampled through their fades, the state machines stepped, asked for states, saved and restored and
// their conditionals asked, a few edits made, and everything released. Then the info's animation sets
// are bound to an animation file made by the writer and a character is instantiated from every set,
// advanced and sampled over a few steps. The fuzzer's input is a block of exactly its size, so the
// sanitizers see any read outside the file.
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/PosePool.h"
#include "animation/records/FileRootLists.h"
#include "fuzz/BoundedAllocation.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoFile.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/AnimSource.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/EventSource.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/Parameters.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/RuntimeStateBytes.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"

#include <array>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace
{
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();

constexpr std::int32_t SampleRoom = 8;
constexpr float Steps[] = {0.0f, 0.1f, 0.25f};
constexpr std::int32_t MostSets = 2;

void ExerciseKinds(stategraph::node& node)
{
    std::array<stategraph::event, SampleRoom> events{};
    std::int32_t count = 0;
    if (stategraph::parameters* values = node.AsParameters())
    {
        values->SetParameterValue(0, 5.0f);
        values->SetParameterRange(values->GetParameterCount() - 1, 1.0f, 0.0f);
        for (std::int32_t p = 0; p < values->GetParameterCount(); ++p)
            values->ScalarAt(p, 0.0f);
    }
    if (stategraph::event_source* source = node.AsEventSource())
    {
        source->QueueEventByIndex(0);
        source->QueueEvent(source->GetEventName(source->GetPossibleEventCount() - 1));
        source->SampleEventOutput(0, 1.0f, 0.1f, events.data(), SampleRoom, &count);
        source->GetAllEvents(0, events.data(), SampleRoom, &count);
    }
    if (stategraph::anim_source* source = node.AsAnimSource())
        for (std::int32_t output = 0; output < source->GetNumOutputs(); ++output)
        {
            float previous = 0.0f;
            float next = 0.0f;
            source->SampleEventOutput(output, 3.0f, 2.5f, events.data(), SampleRoom, &count);
            source->GetAllEvents(output, events.data(), SampleRoom, &count);
            source->FindEventTimes(output, 1.0f, "Step", &previous, &next);
            source->ScalarAt(output, 1.0f);
            source->CycleBounds(output, 1.0f, &previous, &next);
        }
    if (stategraph::container* holder = node.AsContainer())
        for (const char* path : {"Walk", "*|Walk", "Upper|Hand", "|Broken", "A*|B", "parameters"})
            holder->FindChildRecursively(path);
}

// Every query a parent can make of a node's first output.
void Query(stategraph::node& node, gr2_pose_cache* cache)
{
    std::array<stategraph::event, SampleRoom> events{};
    std::int32_t count = 0;
    float translation[3];
    float rotation[3];
    float previous = 0.0f;
    float next = 0.0f;
    node.PoseAt(0, 0.5f, 0.0f, cache);
    node.RootMotionOver(0, 0.5f, 0.1f, translation, rotation, false);
    node.OutputDuration(0);
    node.LoopedWithin(0, 0.5f, 0.1f);
    node.RestartClockAt(0, 0.25f);
    node.SampleEventOutput(0, 0.5f, 0.1f, events.data(), SampleRoom, &count);
    node.GetAllEvents(0, events.data(), SampleRoom, &count);
    node.GetNextEvent(0, 0.5f, events.data());
    node.FindEventTimes(0, 0.5f, "Jump", &previous, &next);
    track_mask* mask = NewTrackMask(0.0f, 1);
    node.MaskAt(0, 0.5f, mask);
    FreeTrackMask(mask);
    ReturnAllPooledPoses(cache);
}

// Every transition of the node asked to fire, faded through and sampled on the way.
void Fade(stategraph::node& node, gr2_pose_cache* cache)
{
    std::array<stategraph::event, SampleRoom> events{};
    std::int32_t count = 0;
    float translation[3];
    float rotation[3];
    float previous = 0.0f;
    float next = 0.0f;
    for (std::int32_t i = 0; i < node.GetNumTransitions(); ++i)
    {
        stategraph::transition& move = *node.GetTransition(i);
        for (const std::int32_t pass : {0, 1})
            move.ShouldTrigger(pass, 1, 0.5f, 0.1f);
        move.ShouldTrigger(0, 0, 0.5f, 0.0f);
        move.StartFade(0.5f);
        for (const float step : Steps)
        {
            move.AdvanceFade(step);
            ReturnPooledPose(cache, move.SamplePose(0.5f, 0.0f, cache));
            move.RootMotionOver(0.5f, 0.1f, translation, rotation, false);
            move.ScalarAt(0, 0.5f);
            move.SampleEventOutput(0, 0.5f, 0.1f, events.data(), SampleRoom, &count);
            move.FindEventTimes(0, 0.5f, "Jump", &previous, &next);
        }
        move.StopFade();
    }
}

// A state machine's own operations: its conditionals asked over the steps, steps and requests by the
// names of its children and their transitions, its saved state restored, and its outputs and children
// edited (a child removed is added again).
void ExerciseMachine(stategraph::state_machine& machine, gr2_pose_cache* cache)
{
    for (std::int32_t i = 0; i < machine.GetConditionalCount(); ++i)
    {
        stategraph::conditional* test = machine.GetConditional(i);
        test->Reset(0.0f);
        for (const float step : Steps)
            test->GetValue(step);
    }
    machine.GetConditional(machine.GetConditionalCount());
    float t = 0.0f;
    auto step = [&](float dt) {
        t += dt;
        machine.AdvanceTime(t, dt);
        ReturnPooledPose(cache, machine.PoseAt(0, t, 0.0f, cache));
    };
    for (const float dt : Steps)
        step(dt);
    for (std::int32_t c = 0; c < machine.GetChildCount(); ++c)
    {
        stategraph::node* child = machine.GetChild(c);
        machine.RequestState(t, 0.1f, child->GetName());
        if (child->GetNumTransitions() > 0)
            machine.StartTransitionByName(t, child->GetTransition(0)->GetName());
        step(Steps[2]);
        machine.ForceState(t, child->GetName());
        step(Steps[1]);
    }
    RuntimeStateBytes saved;
    std::int32_t offset = 0;
    if (machine.WriteRuntimeState(&saved))
        machine.ReadRuntimeState(&saved, &offset);
    machine.AppendOutputEdge(stategraph::EventEdge, "Steps");
    machine.SetOutputEdgeName(machine.GetNumOutputs() - 1, "Footfalls");
    if (stategraph::node* last = machine.GetChild(machine.GetChildCount() - 1))
    {
        machine.MoveChildToFront(last);
        if (machine.RemoveChild(machine.IndexOfChild(last)))
            machine.AddChild(last);
    }
    step(Steps[2]);
    ReturnAllPooledPoses(cache);
}

void Exercise(const stategraph::character_info& info, const model* character)
{
    stategraph::token_context context(info.NumUniqueTokenized);
    const GraphObjects graph(context, info);
    gr2_pose_cache* cache = MakePosePool();
    stategraph::character_instance instance{};
    instance.SourceModel = instance.TargetModel = character;
    for (stategraph::tokenized* object : graph.Made())
    {
        stategraph::node* node = object->AsNode();
        if (node == nullptr)
            continue;
        node->RefreshLinks();
        ExerciseKinds(*node);
        if (stategraph::state_machine* machine = node->AsStateMachine())
            ExerciseMachine(*machine, cache);
        Query(*node, cache);
        Fade(*node, cache);
        if (node->BindCharacter(&instance))
            Query(*node, cache);
        node->UnbindCharacter();
        node->SetName("Renamed");
        if (node->GetNumInputs() > 0)
            node->DeleteInputEdge(node->GetNumInputs() - 1);
        node->AppendOutputEdge(stategraph::EventEdge, "Events");
        node->DeleteOutputEdge(0);
        if (node->GetNumTransitions() > 0)
            node->RemoveTransition(0);
    }
    DestroyPosePool(cache);
}

// The animation file every source file of a graph binds to, made once by the writer.
struct AnimationShelf
{
    AnimationShelf()
        : bytes(WriteAnimationSetFile({"Idle", "Walk"})),
          file(ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data())),
          info(file != nullptr ? GetFileInfo(file) : nullptr)
    {
    }

    static void* Load(const stategraph::character_info*, const char*, void* shelf)
    {
        return static_cast<AnimationShelf*>(shelf)->info;
    }

    std::vector<std::uint8_t> bytes;
    LoadedFile* file;
    void* info;
};

AnimationShelf& Shelf()
{
    static AnimationShelf shelf;
    return shelf;
}

const model* ShelfCharacter()
{
    return static_cast<const model*>(GetFileRootList(Shelf().info, "Models").At(0));
}

void Animate(stategraph::character_info* info)
{
    StateGraphBindCharacterFileReferences(info, &AnimationShelf::Load, &Shelf());
    const model* character = ShelfCharacter();
    gr2_pose_cache* cache = MakePosePool();
    for (std::int32_t set = 0; set < info->AnimationSetCount && set < MostSets; ++set)
    {
        stategraph::character_instance* instance = StateGraphCreateCharacterInstance(info, 0.0f, set, character);
        for (const float step : Steps)
        {
            StateGraphAdvanceTime(instance, step);
            ReturnPooledPose(cache, StateGraphSampleAnimationLOD(instance, step, cache));
        }
        StateGraphReleaseCharacterInstance(instance);
    }
    DestroyPosePool(cache);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)g_bounded;
    if (size > 0x7FFFFFFF)
        return 0;
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(size), data);
    if (file == nullptr)
        return 0;
    if (stategraph::character_info* info = StateGraphCharacterInfoFromFile(file))
    {
        StateGraphForgetCharacterFileReferences(info);
        Exercise(*info, ShelfCharacter());
        Animate(info);
    }
    ReleaseFile(file);
    return 0;
}
