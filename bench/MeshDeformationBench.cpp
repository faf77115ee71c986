// Eight sample characters (60 bones, one skinned mesh of 1416 vertices each) per frame, as the main
// thread of the game runs them: pose each character, deform its mesh, update the scene's other animated
// objects, then draw (every mesh's vertex buffer is joined). Deformed on the main thread (Gr2Deformer)
// the vertex work waits for the draw and the main thread does it there; through the worker (AsyncDeformer on a task dispatcher) it only
// hands it over and meets it again at the draw, so the other objects' update overlaps the skinning.
// The argument is the number of other 60-bone objects posed per frame; the time is the main thread's
// wall time per frame, and the counters split it: "pose_us" posing the characters, "deform_us" the
// Deform calls (leaving the skinning to the draw, or the hand-over on the worker), "others_us" the other
// objects' update and "join_us" the vertex-buffer join (the skinning on the main thread, the wait for
// the worker). With about 48 other objects their update
// takes as long as the eight skinnings, as in a full scene; with fewer the main thread has too little of
// its own work to hide the worker behind (it waits at the join), with more the worker idles. Run pinned
// to two cores that are not hyperthread siblings (taskset -c 4,5) to see what a two-core machine gets;
// on a shared machine add --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true and
// compare medians, or read the side-by-side rows, which run both variants on the same characters in
// alternating turns and give "worker_share", the worker's frame time over the one deformed at once. The
// stand-in device keeps no call log meanwhile, as a real one keeps none.
#include "bench/AlternatingTurns.h"
#include "bench/HeadlessDevice.h"
#include "data/files/FileBlock.h"
#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "models/deformation/AsyncDeformer.h"
#include "models/deformation/ModelMeshBinding.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/MeshData.h"
#include "models/gr2/ModelData.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "render/device/VertexBuffer.h"
#include "tools/samplecharacter/SampleCharacter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kCharacters = 8;
constexpr float kSwayPerFrame = 0.01f;

using Clock = std::chrono::steady_clock;

// Where the main thread's frame goes: posing the characters and updating the other objects (the
// scene's own work, the same in both variants), the Deform calls (the skinning itself at once, the
// hand-over to the worker otherwise) and the wait at the vertex-buffer join before the draw.
struct FrameParts
{
    Clock::duration pose{};
    Clock::duration deform{};
    Clock::duration others{};
    Clock::duration join{};
};

// One posed model: a local pose that sways every bone about its rest place, and its world pose.
class PosedModel
{
public:
    PosedModel(const ModelData& model, float phase)
        : m_model(model), m_local(new LocalPose(model.GetBoneCount())), m_world(new WorldPose(model.GetBoneCount())),
          m_phase(phase)
    {
        for (std::int32_t b = 0; b < model.GetBoneCount(); ++b)
        {
            Matrix4 rest;
            model.GetBoneLocalRestMatrix(b, rest);
            m_restPositions.push_back(rest.GetTranslation());
        }
    }
    ~PosedModel()
    {
        m_local->Release();
        m_world->Release();
    }
    PosedModel(const PosedModel&) = delete;
    PosedModel& operator=(const PosedModel&) = delete;

    void Update(std::int64_t frame)
    {
        const float angle = m_phase + kSwayPerFrame * static_cast<float>(frame % 628);
        const Quaternion sway(Vector3(0, 0, 1), angle);
        for (std::int32_t b = 0; b < static_cast<std::int32_t>(m_restPositions.size()); ++b)
            m_local->SetBoneTransform(b, Transform(m_restPositions[static_cast<std::size_t>(b)], sway, Vector3(1, 1, 1)));
        m_world->Build(m_model, *m_local);
    }

    WorldPose& World() { return *m_world; }

private:
    const ModelData& m_model;
    LocalPose* m_local;
    WorldPose* m_world;
    std::vector<Vector3> m_restPositions;
    float m_phase;
};

// The characters' skinned meshes, deformed at once or through the worker, with their vertex buffers.
struct SkinnedMeshes
{
    std::vector<std::unique_ptr<ModelMeshBinding>> bindings;
    std::vector<VertexBuffer*> buffers;
};

// The sample character's model file, loaded once per benchmark run, and the characters made from it.
class CharacterCrowd
{
public:
    explicit CharacterCrowd(std::int32_t otherObjects)
    {
        InitializeGr2();
        Gr2Conversion::InitTables();
        const std::vector<std::uint8_t> bytes = WriteSampleCharacterModel();
        m_file = Gr2ResourceManager::GetInstance()->GetFileStub("Bench/SchoolTeacher.gr2");
        void* block = AllocateFileBlock(static_cast<std::uint32_t>(bytes.size()));
        std::memcpy(block, bytes.data(), bytes.size());
        Gr2ResourceManager::GetInstance()->LoadFromMemory(block, static_cast<std::int32_t>(bytes.size()), *m_file, true);
        m_model = m_file->GetModel(0);
        for (int c = 0; c < kCharacters; ++c)
            m_characters.push_back(std::make_unique<PosedModel>(m_model, 0.1f * static_cast<float>(c)));
        for (std::int32_t o = 0; o < otherObjects; ++o)
            m_others.push_back(std::make_unique<PosedModel>(m_model, 0.05f * static_cast<float>(o)));
        // The stand-in's record of every buffer lock, unlock and stream binding is a test instrument
        // that no real device has; kept on, it would be timed as the engine's own work in both variants.
        D3D9StandIn::GetCallLog().SetEnabled(false);
    }
    ~CharacterCrowd()
    {
        D3D9StandIn::GetCallLog().SetEnabled(true);
        m_characters.clear();
        m_others.clear();
        m_model = ModelData();
        m_file->Release();
        RestoreGr2RuntimeDefaults();
    }
    CharacterCrowd(const CharacterCrowd&) = delete;
    CharacterCrowd& operator=(const CharacterCrowd&) = delete;

    // One skinned mesh per character, deformed at once or through the worker. The meshes must be
    // destroyed before the crowd.
    SkinnedMeshes MakeMeshes(bool onWorker) const
    {
        const MeshData body = m_model.GetMesh(0);
        MeshLoadOptions options;
        options.vertexBufferMode = 1;
        options.asyncDeform = onWorker;
        SkinnedMeshes meshes;
        for (int c = 0; c < kCharacters; ++c)
        {
            MaterialShaderAssembly::Description description;
            Mesh* mesh = body.Instantiate(description, &options);
            meshes.bindings.push_back(std::make_unique<ModelMeshBinding>(mesh, body, m_model, &options));
            meshes.buffers.push_back(mesh->GetVertexBuffer());
            mesh->Release();
        }
        return meshes;
    }

    // One frame of the main thread, its time added to the parts of the frame.
    void Frame(std::int64_t frame, SkinnedMeshes& meshes, FrameParts& parts)
    {
        for (int c = 0; c < kCharacters; ++c)
        {
            const auto poseStart = Clock::now();
            m_characters[static_cast<std::size_t>(c)]->Update(frame);
            const auto deformStart = Clock::now();
            meshes.bindings[static_cast<std::size_t>(c)]->Deform(m_characters[static_cast<std::size_t>(c)]->World());
            const auto deformEnd = Clock::now();
            parts.pose += deformStart - poseStart;
            parts.deform += deformEnd - deformStart;
        }
        const auto othersStart = Clock::now();
        for (const std::unique_ptr<PosedModel>& other : m_others)
            other->Update(frame);
        const auto joinStart = Clock::now();
        for (VertexBuffer* buffer : meshes.buffers)
            buffer->BeginDraw()->EndDraw();
        const auto joinEnd = Clock::now();
        parts.others += joinStart - othersStart;
        parts.join += joinEnd - joinStart;
    }

private:
    Gr2File* m_file = nullptr;
    ModelData m_model;
    std::vector<std::unique_ptr<PosedModel>> m_characters;
    std::vector<std::unique_ptr<PosedModel>> m_others;
};

void RunFrames(benchmark::State& state, CharacterCrowd& crowd, SkinnedMeshes& meshes)
{
    std::int64_t frame = 0;
    FrameParts parts;
    for (auto _ : state)
        crowd.Frame(frame++, meshes, parts);
    const auto perFrame = [&](Clock::duration total) {
        return benchmark::Counter(std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(frame));
    };
    state.counters["pose_us"] = perFrame(parts.pose);
    state.counters["deform_us"] = perFrame(parts.deform);
    state.counters["others_us"] = perFrame(parts.others);
    state.counters["join_us"] = perFrame(parts.join);
}

// The application's dispatcher, handed to the worker's deformer for the benchmark's run.
class WorkerScope
{
public:
    WorkerScope() { AsyncDeformer::GetInstance()->SetDispatcher(&m_dispatcher); }
    ~WorkerScope() { AsyncDeformer::GetInstance()->SetDispatcher(nullptr); }
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;

private:
    AsyncTaskDispatcher m_dispatcher{1};
};

void BM_DeformAtOnce(benchmark::State& state)
{
    HeadlessDevice device;
    CharacterCrowd crowd(static_cast<std::int32_t>(state.range(0)));
    SkinnedMeshes meshes = crowd.MakeMeshes(false);
    RunFrames(state, crowd, meshes);
}
BENCHMARK(BM_DeformAtOnce)->Arg(0)->Arg(8)->Arg(16)->Arg(32)->Arg(48)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DeformOnWorker(benchmark::State& state)
{
    HeadlessDevice device;
    WorkerScope worker;
    CharacterCrowd crowd(static_cast<std::int32_t>(state.range(0)));
    SkinnedMeshes meshes = crowd.MakeMeshes(true);
    RunFrames(state, crowd, meshes);
}
BENCHMARK(BM_DeformOnWorker)->Arg(0)->Arg(8)->Arg(16)->Arg(32)->Arg(48)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same characters deformed through the worker and at once, in alternating turns of frames.
void BM_DeformSideBySide(benchmark::State& state)
{
    // Long enough that the worker's wake-up at the start of a turn costs little, short against the
    // machine's changes.
    constexpr int FramesPerTurn = 64;
    HeadlessDevice device;
    WorkerScope worker;
    CharacterCrowd crowd(static_cast<std::int32_t>(state.range(0)));
    SkinnedMeshes onWorker = crowd.MakeMeshes(true);
    SkinnedMeshes atOnce = crowd.MakeMeshes(false);
    std::int64_t frame = 0;
    FrameParts parts;
    const auto turnOf = [&](SkinnedMeshes& meshes) {
        return [&] {
            for (int f = 0; f < FramesPerTurn; ++f)
                crowd.Frame(frame++, meshes, parts);
        };
    };
    TimeInAlternatingTurns(state, "worker", "at_once", FramesPerTurn, turnOf(onWorker), turnOf(atOnce));
    state.counters["worker_share"] = 1.0 / state.counters["ratio"].value;
}
BENCHMARK(BM_DeformSideBySide)->Arg(32)->Arg(48)->Arg(56)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
