// The render queue's hot paths: filling it with mesh items under typical scope churn (ns per item and the
// key cache's hit rate), the sort of Execute against std::sort of the same keys in a plain array, the
// queue's id tables against std::unordered_map (on the C library's heap) with the same pointers, side by
// side, and the device state changes Execute issues per item, counted from the stand-in's call log.
#include "bench/AlternatingTurns.h"
#include "bench/CLibraryAllocator.h"
#include "bench/HeadlessDevice.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/BasicDrawCall.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderItemPools.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kMaterialCount = 200;
constexpr const char* kShaderNames[] = {"ColorShader",  "PositionOnlyShader",     "TextureColorShader",
                                        "TextureShader", "TextureAlphaOnlyShader", "MultisampleAntiAliasingShader"};
// The groups the materials use, as a scene's props and decals do.
constexpr RenderStatesGroups::Handle kGroups[] = {RenderStatesGroups::Default, RenderStatesGroups::AlphaTesting,
                                                  RenderStatesGroups::AlphaBlending, RenderStatesGroups::DecalBlending,
                                                  RenderStatesGroups::ShadowGroup};
constexpr std::size_t kMaxMeshItems = RenderItemPools::DEFAULT_CAPACITY + RenderItemPools::DEFAULT_MVP_CAPACITY;

// An open stand-in device with the managers, the render-states groups, a queue in the minigame layout
// and a scene of draw calls: each prop mesh has its own material (200 of them, each with one of five
// groups) and one of six shaders.
class Scene
{
public:
    explicit Scene(std::size_t drawCalls)
    {
        RenderStatesGroups::BuildAll();
        m_queue = std::make_unique<RenderQueue>();
        m_queue->SetKeyLayout(KeyPart::RenderTarget, 8, 4);
        m_queue->SetKeyLayout(KeyPart::ViewPort, 8, 3);
        m_queue->SetKeyLayout(KeyPart::StatesGroup, 8, 2);
        m_queue->SetKeyLayout(KeyPart::Shader, 8, 1);
        m_queue->SetKeyLayout(KeyPart::ShaderMaterial, 8, 0);
        MakeDrawCalls(drawCalls);
    }

    ~Scene()
    {
        m_queue.reset();
        m_calls.clear();
        for (ShaderMaterial* material : m_materials)
            material->Release();
        for (Shader* shader : m_shaderList)
            shader->Release();
        m_indices->Release();
        m_vertices->Release();
        RenderStatesGroups::DestroyAll();
    }

    // One frame's filling: release, the frame's scopes, every draw call (the first 1,024 plain, the
    // rest with their own camera matrices, as the pools hold them).
    void Fill()
    {
        RenderQueue& queue = *m_queue;
        queue.GetLock().Lock();
        queue.ReleaseItems();
        {
            const RenderQueue::CurrentScope current(&queue);
            const RenderQueue::BackBufferScope backBuffer;
            const RenderQueue::PassMaskScope mask(KeyRenderable::PASS_MAIN);
            const std::size_t plain = std::min(m_calls.size(), RenderItemPools::DEFAULT_CAPACITY);
            for (std::size_t index = 0; index < plain; ++index)
                RenderQueue::AddMesh(*m_calls[index]);
            const RenderQueue::MvpScope mvp;
            for (std::size_t index = plain; index < m_calls.size(); ++index)
                RenderQueue::AddMesh(*m_calls[index]);
        }
        queue.GetLock().Unlock();
    }

    RenderQueue& Queue() { return *m_queue; }
    std::size_t GetDrawCallCount() const { return m_calls.size(); }
    const std::vector<ShaderMaterial*>& GetMaterials() const { return m_materials; }

private:
    void MakeDrawCalls(std::size_t count)
    {
        VertexElementList elements;
        elements.Add(VertexElement(0, 0, 3, 0, 0));
        m_vertices = new VertexBuffer(elements, 3, D3DUSAGE_WRITEONLY, false);
        m_indices = new IndexBuffer(-1, 3, D3DUSAGE_WRITEONLY);
        for (const char* name : kShaderNames)
            m_shaderList.push_back(m_headless.Shaders().GetShader(name));
        for (int index = 0; index < kMaterialCount; ++index)
        {
            m_materials.push_back(new ShaderMaterial("material"));
            m_materials.back()->SetRenderStatesGroup(RenderStatesGroups::Get(kGroups[index % std::size(kGroups)]));
        }
        // Props come in runs of a few draw calls with one material each.
        constexpr std::size_t kCallsPerMaterial = 3;
        for (std::size_t index = 0; index < count; ++index)
        {
            auto call = std::make_unique<ModelUtil::BasicDrawCall>();
            const std::size_t material = (index / kCallsPerMaterial) % m_materials.size();
            call->worldTransform = &m_transform;
            call->material = m_materials[material];
            call->shader = m_shaderList[material % m_shaderList.size()];
            call->geometry = DrawIndexedPrimitiveDesc{m_vertices, m_indices, D3DPT_TRIANGLELIST, 0, 3, 0, 1};
            m_calls.push_back(std::move(call));
        }
    }

    HeadlessDevice m_headless;
    std::unique_ptr<RenderQueue> m_queue;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    std::vector<Shader*> m_shaderList;
    std::vector<ShaderMaterial*> m_materials;
    Matrix4 m_transform;
    std::vector<std::unique_ptr<ModelUtil::BasicDrawCall>> m_calls;
};

void Fill(benchmark::State& state)
{
    Scene scene(static_cast<std::size_t>(state.range(0)));
    scene.Fill();
    const std::uint64_t computedBefore = scene.Queue().GetKeyComputations();
    std::uint64_t flushes = 0;
    for (auto _ : state)
    {
        scene.Fill();
        flushes += scene.GetDrawCallCount();
    }
    const std::uint64_t computed = scene.Queue().GetKeyComputations() - computedBefore;
    state.SetItemsProcessed(static_cast<std::int64_t>(flushes));
    state.counters["cache_hit_rate"] = 1.0 - static_cast<double>(computed) / static_cast<double>(flushes);
    state.counters["queued"] = static_cast<double>(scene.Queue().GetItemCount());
}
BENCHMARK(Fill)->Arg(1000)->Arg(2000)->Arg(kMaxMeshItems);

// The keys of a filled queue in queuing order, repeated up to count items.
std::vector<QueuedItem> QueuedItems(std::size_t count)
{
    Scene scene(kMaxMeshItems);
    scene.Fill();
    const std::span<const QueuedItem> queued = scene.Queue().GetItems();
    std::vector<QueuedItem> items;
    for (std::size_t index = 0; index < count; ++index)
        items.push_back(QueuedItem{queued[index % queued.size()].key, nullptr});
    return items;
}

void SortQueue(benchmark::State& state)
{
    const std::vector<QueuedItem> unsorted = QueuedItems(static_cast<std::size_t>(state.range(0)));
    std::vector<QueuedItem> items;
    std::vector<QueuedItem> scratch(unsorted.size());
    for (auto _ : state)
    {
        items = unsorted;
        SortQueuedItems(items, scratch);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortQueue)->Arg(1000)->Arg(3000)->Arg(5000);

void SortPlainKeys(benchmark::State& state)
{
    std::vector<std::uint64_t> unsorted;
    for (const QueuedItem& item : QueuedItems(static_cast<std::size_t>(state.range(0))))
        unsorted.push_back(item.key);
    std::vector<std::uint64_t> keys;
    for (auto _ : state)
    {
        keys = unsorted;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortPlainKeys)->Arg(1000)->Arg(3000)->Arg(5000);

// Heap objects of a material's size, looked up in a scrambled order.
struct LookupData
{
    std::vector<std::unique_ptr<ShaderMaterial>> objects;
    std::vector<const void*> order;
};

LookupData MakeLookupData(std::size_t count)
{
    constexpr std::size_t kLookups = 4096;
    LookupData data;
    for (std::size_t index = 0; index < count; ++index)
        data.objects.push_back(std::make_unique<ShaderMaterial>("material"));
    std::uint32_t random = 12345;
    for (std::size_t index = 0; index < kLookups; ++index)
    {
        random = random * 1664525u + 1013904223u;
        data.order.push_back(data.objects[(random >> 8) % count].get());
    }
    return data;
}

// The queue's object-to-id table against the hash map it stands for (on the C library's heap), in
// alternating turns: a table of the material part's capacity up to 480 ids, and tables of 1,024 to
// 4,096 ids for scenes with more objects of one kind.
void LookUpIdsSideBySide(benchmark::State& state)
{
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const LookupData data = MakeLookupData(count);
    const auto capacity = static_cast<unsigned short>(std::max<std::size_t>(RenderQueue::MATERIAL_CAPACITY, count));
    KeyPartIds ids(capacity, 0);
    CLibraryUnorderedMap<const void*, std::uint64_t> map;
    for (const auto& object : data.objects)
    {
        ids.GetId(object.get(), KeyPartIds::REFUSED - 1);
        map.emplace(object.get(), map.size() + 1);
    }
    constexpr int kPassesPerTurn = 16;
    TimeInAlternatingTurns(
        state, "ids", "map", static_cast<double>(kPassesPerTurn * data.order.size()),
        [&] {
            std::uint64_t sum = 0;
            for (int pass = 0; pass < kPassesPerTurn; ++pass)
                for (const void* object : data.order)
                    sum += ids.GetId(object, KeyPartIds::REFUSED - 1);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            std::uint64_t sum = 0;
            for (int pass = 0; pass < kPassesPerTurn; ++pass)
                for (const void* object : data.order)
                    sum += map.find(object)->second;
            benchmark::DoNotOptimize(sum);
        });
}
BENCHMARK(LookUpIdsSideBySide)->Arg(16)->Arg(64)->Arg(256)->Arg(480)->Arg(1024)->Arg(2048)->Arg(4096);

// Executes a filled queue and counts what it asks of the device per item.
void ExecuteStateChanges(benchmark::State& state)
{
    Scene scene(static_cast<std::size_t>(state.range(0)));
    scene.Fill();
    CallLog& log = D3D9StandIn::GetCallLog();
    std::size_t changes = 0;
    std::size_t renderStates = 0;
    std::size_t programs = 0;
    std::size_t items = 0;
    for (auto _ : state)
    {
        log.Clear();
        RenderDevice::GetInstance()->BeginScene();
        scene.Queue().Execute(nullptr);
        RenderDevice::GetInstance()->EndScene();
        state.PauseTiming();
        items += scene.Queue().GetItemCount();
        renderStates += log.Count("IDirect3DDevice9::SetRenderState");
        programs += log.Count("IDirect3DDevice9::SetVertexShader(") + log.Count("IDirect3DDevice9::SetPixelShader(");
        changes += log.GetCalls().size() - log.Count("IDirect3DDevice9::Draw");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    state.counters["device_calls_per_item"] = static_cast<double>(changes) / static_cast<double>(items);
    state.counters["render_states_per_item"] = static_cast<double>(renderStates) / static_cast<double>(items);
    state.counters["programs_per_item"] = static_cast<double>(programs) / static_cast<double>(items);
}
BENCHMARK(ExecuteStateChanges)->Arg(1000)->Arg(kMaxMeshItems);
} // namespace
