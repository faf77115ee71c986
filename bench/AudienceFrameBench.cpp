// One frame of the studio audience (Update, Prerender, Render and the queue's Draw) with 1,020 seats in
// three sections (ten rows of 34 seats each, rows 7 to 10 far: 40 %), six dynamic member definitions and
// the sample crowd's clips, on the Direct3D stand-in, timed in alternating turns against a reference that
// does the same work plainly: the same member updates as a flat loop, the same near-seat draws and
// far-seat quads written straight through the immediate draw on the same device. Also counts the heap
// allocations of frames after warm-up, of both ("allocations_per_frame", "reference_allocations_per_frame").
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "bench/AlternatingTurns.h"
#include "bench/HeadlessDevice.h"
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderTarget.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/KeyPartIds.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "tools/sampledata/MaterialData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/StageData.h"
#include "world/stage/Audience.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr float kAudienceBenchFrame = 1.0f / 60.0f;
// Three sections of ten rows with 34 seats a row make 3 * 10 * 34 = 1,020 seats, which the
// constructor checks after loading.
constexpr int kAudienceBenchSeatsPerRow = 34;
constexpr int kAudienceBenchWarmUpFrames = 30;
constexpr int kAudienceBenchCountedFrames = 30;
constexpr int kAudienceBenchCountingHeap = 9;

// A running total that is never reset: a count is the difference between two readings of it.
// Relaxed increments are enough because no other data is published through it.
std::atomic<std::int64_t> g_audienceAllocations{0};

// Counts the request and then takes the memory from the default heap, so the frames under count
// still get real blocks.
void* AudienceCountedAllocate(std::size_t size, std::size_t alignment)
{
    g_audienceAllocations.fetch_add(1, std::memory_order_relaxed);
    return Memory::AllocateFromHeap(size, alignment, Memory::DefaultHeapId, false, 0);
}

// The device, the managers, the sample crowd and the standard material definitions in a folder of its own
// with a locator of 1,020 seats and a definition of six dynamic members, and the loaded audience.
class AudienceBenchWorld
{
public:
    // Builds the world in dependency order: the managers are published and the sound engine and
    // render states set up before the audience exists, and the files and path shortcuts are in
    // place before it loads them. The process id in the folder name keeps two benchmark processes
    // running at once out of each other's files.
    AudienceBenchWorld()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_audience_bench_" + std::to_string(getpid())))
    {
        CastManager::SetInstance(&m_casts);
        MusicManager::SetInstance(&m_music);
        InitializeGr2();
        Gr2Conversion::InitTables();
        SndlibStandIn::Restore();
        SoundEngine::GetInstance()->Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        RenderStatesGroups::BuildAll();
        const SampleFolder folder(m_path.string());
        if (!WriteStageData(folder) || !WriteMaterialData(folder) ||
            !folder.WriteText("DvdPc/Common/Characters/Audience/BenchLocators.gr2",
                              WriteAudienceLocatorModel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kAudienceBenchSeatsPerRow)))
            throw std::runtime_error("the crowd's files cannot be written");
        const std::string base = "[CHAR_BASE]/Audience/";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it. A stream creates no folders; it relies on the locator
        // model having just been written to the same one.
        std::ofstream(m_path / "DvdPc/Common/Characters/Audience/Bench.xml")
            << "<Audience><AudienceLocator>" << base << "BenchLocators.gr2</AudienceLocator>"
            << "<AudienceMember type=\"dynamic\" mesh=\"" << base << "SpectatorA.gr2\" skeleton=\"" << base
            << "Skeleton.gr2\" variations=\"6\"><AudienceTexture>" << base << "Textures/SpectatorA1_diff.tga"
            << "</AudienceTexture><AudienceTexture>" << base << "Textures/SpectatorA2_diff.tga</AudienceTexture>"
            << "</AudienceMember><Animation idle=\"" << base << "Animation/Idle.gr2\" start=\"" << base
            << "Animation/Start.gr2\" loop=\"" << base << "Animation/Loop.gr2\" end=\"" << base << "Animation/End.gr2\"/>"
            << "</Audience>";
        FileSystem& files = *FileSystem::GetInstance();
        // The shortcuts build on one another: [CHAR_BASE]/Audience/Bench.xml leads through [PP] to
        // DvdPc/Common/Characters/Audience/Bench.xml in the temporary folder, where the files
        // above were written.
        files.AddShortcut("[PP]", String((m_path / "DvdPc").string().c_str()));
        files.AddShortcut("[CP]", "[PP]/Common");
        files.AddShortcut("[CHAR_BASE]", "[PP]/Common/Characters");
        // Seeded before the audience is built, so that whatever it draws from the shared generator
        // starts from the same state in every run.
        g_randomGenerator->SetSeed(1);
        m_audience = std::make_unique<Audience>();
        m_audience->SetDefinition(String((base + "Bench.xml").c_str()));
        m_audience->Load();
        if (m_audience->GetInstances().size() != 3u * 10u * kAudienceBenchSeatsPerRow)
            throw std::runtime_error("the crowd did not load");
        m_audience->StartCheering(0.5f, 0.0f);
        m_queue.SetKeyLayout(KeyPart::RenderTarget, 8, 4);
        m_queue.SetKeyLayout(KeyPart::ViewPort, 8, 3);
        m_queue.SetKeyLayout(KeyPart::StatesGroup, 8, 2);
        m_queue.SetKeyLayout(KeyPart::Shader, 8, 1);
        m_queue.SetKeyLayout(KeyPart::ShaderMaterial, 8, 0);
        // A box reaching 1,000 units to either side of the origin on each axis. The reference
        // draws its seats without any visibility test, so the two sides do equal work only while
        // the whole crowd lies inside.
        m_frustum.Update(Matrix4::Identity, Matrix4::Orthographic(-1000.0f, 1000.0f, 1000.0f, -1000.0f, -1000.0f, 1000.0f));
        m_shader = m_device.Shaders().GetShader(Audience::SHADER_NAME);
        m_material = new ShaderMaterial("Reference Standin Material");
        m_declaration = GetVertexDeclaration(PositionUvLayout());
    }
    // Gives back the shader, material and declaration while the device still exists, since members
    // are destroyed after this body. The managers are unpublished at the end because they are
    // members too, and the global pointers would otherwise outlive them.
    ~AudienceBenchWorld()
    {
        ReleaseVertexDeclaration(&m_declaration);
        m_material->Release();
        m_shader->Release();
        // The audience takes its cast from the published cast manager as it goes, so it goes first.
        m_audience.reset();
        SoundEngine::GetInstance()->Shutdown();
        std::filesystem::remove_all(m_path);
        MusicManager::SetInstance(nullptr);
        CastManager::SetInstance(nullptr);
    }
    // A copy would leave the published managers pointing into the first object, and both
    // destructors would release the same resources and remove the same folder.
    AudienceBenchWorld(const AudienceBenchWorld&) = delete;
    AudienceBenchWorld& operator=(const AudienceBenchWorld&) = delete;

    void AudienceFrame()
    {
        m_audience->Update(kAudienceBenchFrame);
        m_audience->Prerender();
        {
            // The queue is current just for Render, which records into it; the drawing itself
            // happens in Execute, after the scope has closed.
            const RenderQueue::CurrentScope current(&m_queue);
            m_audience->Render(m_frustum);
        }
        m_queue.Execute(nullptr);
        m_queue.ReleaseItems();
    }

    // The same work written plainly.
    void ReferenceFrame()
    {
        // These are the audience's own animators, not copies, so both kinds of frame share the
        // animation state and each carries on from where the other left it.
        for (const std::unique_ptr<Audience::Member>& member : m_audience->GetMembers())
            member->animator->Update(kAudienceBenchFrame);
        {
            // Lives until the inner block closes, so the target is let go before the seats are
            // drawn.
            const RenderBuffer target(*m_audience->GetTarget(), 0);
            for (std::size_t j = 0; j < m_audience->GetPrerenderMembers().size(); ++j)
            {
                MatrixStack::GetInstance()->PushWorld(Audience::PrerenderMatrix(static_cast<std::int32_t>(j)));
                m_audience->GetPrerenderMembers()[j]->instance->Draw();
                MatrixStack::GetInstance()->PopWorld();
            }
        }
        MatrixStack& matrices = *MatrixStack::GetInstance();
        for (const std::unique_ptr<Audience::Instance>& seat : m_audience->GetInstances())
        {
            matrices.PushWorld(seat->world);
            // With rows 7 to 10 far, 3 * 6 * 34 = 612 seats take the mesh branch and 3 * 4 * 34 =
            // 408 become quads.
            if (seat->locator->row <= Audience::NEAR_ROWS)
            {
                for (const std::unique_ptr<ModelUtil::BasicDrawCall>& call : seat->member->drawCalls)
                    m_shader->DrawIndexed(seat->material, call->geometry);
            }
            else
            {
                auto* vertices = static_cast<Audience::QuadVertex*>(
                    ImmediatePrimitive::Begin(m_shader, m_material, m_declaration, D3DPT_TRIANGLESTRIP, 4, 2));
                if (vertices != nullptr)
                {
                    const float* cell = m_audience->GetAtlasCell(seat->atlasCell);
                    // The cell holds two u values, then two v values. Corners 0 to 3 get (cell[0],
                    // cell[2]), (cell[1], cell[2]), (cell[0], cell[3]) and (cell[1], cell[3]), so
                    // the corner positions must come in the same strip order.
                    for (int i = 0; i < 4; ++i)
                        vertices[i] = {m_audience->GetQuadCorners()[i].x, m_audience->GetQuadCorners()[i].y,
                                       m_audience->GetQuadCorners()[i].z, cell[i % 2], cell[2 + i / 2]};
                }
                // Runs even when Begin gave no vertices, so every Begin is matched by an End.
                ImmediatePrimitive::End();
            }
            matrices.PopWorld();
        }
    }

private:
    // Declared first, so it is constructed before the other members and destroyed after them.
    HeadlessDevice m_device;
    CastManager m_casts;
    MusicManager m_music;
    std::filesystem::path m_path;
    std::unique_ptr<Audience> m_audience;
    RenderQueue m_queue;
    Frustum m_frustum;
    Shader* m_shader = nullptr;
    ShaderMaterial* m_material = nullptr;
    VertexDeclaration* m_declaration = nullptr;
};

// Runs a fixed number of frames and returns the allocations of all of them together; the caller
// divides by the frame count.
template <typename Frame>
std::int64_t CountAudienceAllocations(Frame runFrame)
{
    HeapCallbacks callbacks{};
    callbacks.Allocate = &AudienceCountedAllocate;
    static const bool registered = Memory::RegisterHeapCallbacks(kAudienceBenchCountingHeap, callbacks);
    if (!registered)
        throw std::runtime_error("allocations cannot be counted");
    const std::int64_t before = g_audienceAllocations.load();
    {
        // Sends default-heap requests to the counting heap for as long as the hint lives; the
        // block ends it before the total is read again.
        MemoryHint hint(kAudienceBenchCountingHeap, Memory::DefaultHeapId);
        for (int frame = 0; frame < kAudienceBenchCountedFrames; ++frame)
            runFrame();
    }
    return g_audienceAllocations.load() - before;
}

void BM_AudienceFrame(benchmark::State& state)
{
    AudienceBenchWorld world;
    // Both kinds of frame are warmed up, so buffers that grow during the first frames are not
    // counted against either side.
    for (int frame = 0; frame < kAudienceBenchWarmUpFrames; ++frame)
    {
        world.AudienceFrame();
        world.ReferenceFrame();
    }
    // Counted ahead of the timing, so the timed frames run without the hint and the counts do not
    // depend on how many iterations the library chooses.
    const std::int64_t allocations = CountAudienceAllocations([&] { world.AudienceFrame(); });
    const std::int64_t referenceAllocations = CountAudienceAllocations([&] { world.ReferenceFrame(); });
    // One step per turn makes the reported nanoseconds those of a whole frame.
    TimeInAlternatingTurns(state, "audience", "reference", 1.0, [&] { world.AudienceFrame(); }, [&] { world.ReferenceFrame(); });
    // Divided as doubles, so that occasional allocations still show: 15 over the 30 frames give
    // 0.5.
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(kAudienceBenchCountedFrames);
    // The stand-in device's own bookkeeping of calls allocates alike on both sides.
    state.counters["reference_allocations_per_frame"] =
        static_cast<double>(referenceAllocations) / static_cast<double>(kAudienceBenchCountedFrames);
}
} // namespace

// The unit applies to the row's own time, which covers one frame of each side per iteration; the
// "_ns" counters stay in nanoseconds.
BENCHMARK(BM_AudienceFrame)->Unit(benchmark::kMicrosecond);
