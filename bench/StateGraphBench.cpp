// A crowd of sample characters, one frame per pass, in characters per millisecond, two ways: through the
// character's state graph (StateGraphAdvanceTime and StateGraphSampleAnimationLOD on its 60-bone skeleton,
// always in the middle of the cross-fade between its walk/run blend and its upper-body wave), and a naive
// reference that plays the same four clips as controlled animations on model instances and blends them
// with the same pose blends, without a graph. The graph should cost at most 1.5 times the reference.
// After a warm-up the graph's frames should not allocate: a few frames run with every allocation of the
// thread counted ("allocations_per_frame"), and the default heap's bytes in use are compared before and
// after those frames ("heap_growth_bytes").
#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2ControlApi.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/PosePool.h"
#include "animation/records/AnimationRecords.h"
#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "modelfile/container/FileReading.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoFile.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/Parameters.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/nodes/Transition.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterGraph.h"
#include "tools/samplecharacter/SampleCharacterSkeleton.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace
{
namespace names = sample_character_graph;
using animation_fixtures::LoadedAnimationFile;

constexpr std::int32_t Characters = 16;
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr std::int32_t WarmUpFrames = 120;
constexpr std::int32_t CountedFrames = 60;
constexpr float Speed = 0.5f;
constexpr float AllowedError = 0.0f;
// The fade between the two states, both ways (the graph's WaveMoving and BackToMoving).
constexpr float FadeSeconds = 0.3f;
// A heap id the program does not use: requests routed to it are counted and served by DEFAULT.
constexpr int CountingHeapId = 9;

std::atomic<std::int64_t> g_allocations{0};

void* CountedAllocate(std::size_t size, std::size_t alignment)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return Memory::AllocateFromHeap(size, alignment, Memory::DefaultHeapId, false, 0);
}

// Runs the frames with every allocation of this thread counted; answers the count.
template <typename Frame>
std::int64_t CountAllocations(std::int32_t frames, Frame&& frame)
{
    // Registered once, and proven to see an allocation, so that a count of 0 means none.
    static const bool counting = [] {
        HeapCallbacks callbacks{};
        callbacks.Allocate = &CountedAllocate;
        if (!Memory::RegisterHeapCallbacks(CountingHeapId, callbacks))
            return false;
        const std::int64_t before = g_allocations.load();
        MemoryHint hint(CountingHeapId, Memory::DefaultHeapId);
        ::operator delete(::operator new(1));
        return g_allocations.load() == before + 1;
    }();
    if (!counting)
        throw std::runtime_error("allocations cannot be counted");
    const std::int64_t before = g_allocations.load();
    {
        MemoryHint hint(CountingHeapId, Memory::DefaultHeapId);
        for (std::int32_t f = 0; f < frames; ++f)
            frame();
    }
    return g_allocations.load() - before;
}

std::size_t HeapBytesInUse()
{
    HeapStatistics statistics{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &statistics);
    return statistics.used;
}

// The character's model and clips, read back from the writers' files.
struct CharacterFiles
{
    LoadedAnimationFile model{WriteSampleCharacterModel()};
    LoadedAnimationFile clips{WriteSampleCharacterAnimations()};

    const ::model* Character() const { return model.Model(0); }
    const animation* Clip(const char* name) const
    {
        for (std::int32_t c = 0; clips.Animation(c) != nullptr; ++c)
            if (std::string(clips.Animation(c)->Name) == name)
                return clips.Animation(c);
        throw std::runtime_error(std::string("no clip ") + name);
    }
};

// Characters driven by the sample graph, fading between Locomotion and Wave again whenever a fade ends.
class GraphCrowd
{
public:
    GraphCrowd()
        : m_graphBytes(WriteSampleCharacterGraph()),
          m_graphFile(ReadEntireFileFromBuffer(static_cast<std::int32_t>(m_graphBytes.size()), m_graphBytes.data())),
          m_info(StateGraphCharacterInfoFromFile(m_graphFile)), m_cache(MakePosePool())
    {
        if (m_info == nullptr || !StateGraphBindCharacterFileReferences(m_info, &AnimationFile, &m_files.clips))
            throw std::runtime_error("the sample graph does not bind");
        for (std::int32_t c = 0; c < Characters; ++c)
        {
            stategraph::character_instance* character =
                StateGraphCreateCharacterInstance(m_info, 0.0f, 0, m_files.Character());
            stategraph::state_machine* machine = StateGraphInstanceStateMachine(character);
            if (machine == nullptr || !machine->ForceState(0.0f, names::Locomotion))
                throw std::runtime_error("the sample graph has no machine");
            machine->GetChild(0)->AsParameters()->SetParameterValue(0, Speed);
            m_characters.push_back({character, machine, names::Wave});
        }
    }
    ~GraphCrowd()
    {
        for (const Character& character : m_characters)
            StateGraphReleaseCharacterInstance(character.instance);
        DestroyPosePool(m_cache);
        ReleaseFile(m_graphFile);
    }
    GraphCrowd(const GraphCrowd&) = delete;
    GraphCrowd& operator=(const GraphCrowd&) = delete;

    void Frame()
    {
        for (Character& character : m_characters)
        {
            StateGraphAdvanceTime(character.instance, FrameSeconds);
            // Refused while a fade runs; once it ended, the next one starts.
            if (character.machine->RequestState(character.instance->CurrentTime, 0.0f, character.next))
                character.next = character.next == names::Wave ? names::Locomotion : names::Wave;
            m_fadingSamples += character.machine->CurrentTransition() != nullptr ? 1 : 0;
            ++m_samples;
            gr2_local_pose* pose = StateGraphSampleAnimationLOD(character.instance, AllowedError, m_cache);
            benchmark::DoNotOptimize(pose);
            ReturnPooledPose(m_cache, pose);
        }
    }

    // The share of the sampled poses that were taken during a fade.
    double FadingShare() const { return m_samples > 0 ? static_cast<double>(m_fadingSamples) / m_samples : 0.0; }

private:
    struct Character
    {
        stategraph::character_instance* instance;
        stategraph::state_machine* machine;
        const char* next;
    };

    static void* AnimationFile(const stategraph::character_info*, const char*, void* clips)
    {
        return static_cast<LoadedAnimationFile*>(clips)->Root();
    }

    CharacterFiles m_files;
    std::vector<std::uint8_t> m_graphBytes;
    LoadedFile* m_graphFile;
    stategraph::character_info* m_info;
    gr2_pose_cache* m_cache;
    std::vector<Character> m_characters;
    std::int64_t m_fadingSamples = 0;
    std::int64_t m_samples = 0;
};

// The same poses without a graph: per character one model instance per clip, each playing its clip, the
// walk and run clocks locked to one cycle, and the poses blended as the graph's nodes blend them.
class ReferenceCrowd
{
public:
    ReferenceCrowd() : m_upperBody(NewTrackMask(0.0f, SampleCharacterBoneCount))
    {
        for (const std::string& bone : SampleCharacterUpperBody())
            SetTrackMaskBoneWeight(m_upperBody, SampleCharacterBoneIndex(bone), 1.0f);
        m_walkSeconds = m_files.Clip("walk")->Duration;
        m_runSeconds = m_files.Clip("run")->Duration;
        for (std::int32_t c = 0; c < Characters; ++c)
        {
            Character character{};
            for (std::size_t clip = 0; clip < ClipCount; ++clip)
            {
                character.instances[clip] = Gr2Api::InstantiateModel(m_files.Character());
                character.controls[clip] =
                    PlayAnimationOnInstance(0.0f, m_files.Clip(ClipNames[clip]), character.instances[clip]);
                character.poses[clip] = Gr2Api::NewLocalPose(SampleCharacterBoneCount);
                if (character.controls[clip] == nullptr)
                    throw std::runtime_error("a clip does not play on the model");
            }
            m_characters.push_back(character);
        }
    }
    ~ReferenceCrowd()
    {
        for (const Character& character : m_characters)
            for (std::size_t clip = 0; clip < ClipCount; ++clip)
            {
                Gr2Api::FreeControl(character.controls[clip]);
                Gr2Api::FreeModelInstance(character.instances[clip]);
                Gr2Api::FreeLocalPose(character.poses[clip]);
            }
        FreeTrackMask(m_upperBody);
    }
    ReferenceCrowd(const ReferenceCrowd&) = delete;
    ReferenceCrowd& operator=(const ReferenceCrowd&) = delete;

    void Frame()
    {
        for (Character& character : m_characters)
        {
            character.time += FrameSeconds;
            character.cycles += FrameSeconds / ((1.0f - Speed) * m_walkSeconds + Speed * m_runSeconds);
            character.fade = character.fade + FrameSeconds >= FadeSeconds ? 0.0f : character.fade + FrameSeconds;
            Sample(character, Walk, character.cycles * m_walkSeconds);
            Sample(character, Run, character.cycles * m_runSeconds);
            Gr2Api::BlendLocalPoses(character.poses[Walk], character.poses[Walk], character.poses[Run], Speed);
            Sample(character, Standing, character.time);
            Sample(character, Waving, character.time);
            Gr2Api::BlendLocalPoseMasked(character.poses[Standing], 0.0f, 1.0f, m_upperBody, character.poses[Waving]);
            Gr2Api::BlendLocalPoses(character.poses[Walk], character.poses[Walk], character.poses[Standing],
                                    character.fade / FadeSeconds);
            benchmark::DoNotOptimize(character.poses[Walk]);
        }
    }

private:
    enum Clip : std::size_t
    {
        Walk,
        Run,
        Standing,
        Waving,
        ClipCount
    };
    static constexpr const char* ClipNames[ClipCount] = {"walk", "run", "idle", "wave"};

    struct Character
    {
        gr2_model_instance* instances[ClipCount];
        gr2_control* controls[ClipCount];
        gr2_local_pose* poses[ClipCount];
        float time;
        float cycles;
        float fade;
    };

    static void Sample(Character& character, Clip clip, float seconds)
    {
        Gr2Api::SetModelClock(character.instances[clip], seconds);
        Gr2Api::SampleModelAnimations(character.instances[clip], 0, SampleCharacterBoneCount, character.poses[clip]);
    }

    CharacterFiles m_files;
    track_mask* m_upperBody;
    float m_walkSeconds = 0.0f;
    float m_runSeconds = 0.0f;
    std::vector<Character> m_characters;
};

template <typename Crowd>
void CrowdFrames(benchmark::State& state)
{
    Crowd crowd;
    for (std::int32_t f = 0; f < WarmUpFrames; ++f)
        crowd.Frame();
    const std::size_t heapBefore = HeapBytesInUse();
    const std::int64_t allocations = CountAllocations(CountedFrames, [&crowd] { crowd.Frame(); });
    const std::size_t heapAfter = HeapBytesInUse();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        crowd.Frame();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["characters_per_ms"] = static_cast<double>(state.iterations()) * Characters / elapsed.count();
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / CountedFrames;
    state.counters["heap_growth_bytes"] =
        static_cast<double>(static_cast<std::int64_t>(heapAfter) - static_cast<std::int64_t>(heapBefore));
    if constexpr (requires { crowd.FadingShare(); })
        state.counters["fading_share"] = crowd.FadingShare();
}

void StateGraphCrowd(benchmark::State& state)
{
    CrowdFrames<GraphCrowd>(state);
}
BENCHMARK(StateGraphCrowd);

void ReferenceBlendCrowd(benchmark::State& state)
{
    CrowdFrames<ReferenceCrowd>(state);
}
BENCHMARK(ReferenceBlendCrowd);
} // namespace
