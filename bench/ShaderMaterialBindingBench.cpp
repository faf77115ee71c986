// The binding lookup every draw makes: the registry's GetBinding over bindings that already exist,
// against a std::unordered_map (on the C library's allocator) keyed by the (material, parameters)
// pointer pair over the same materials and shaders. The time is per lookup.
#include "bench/CLibraryAllocator.h"
#include "bench/HeadlessDevice.h"
#include "foundation/math/Vector4.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
constexpr int kMaterialCount = 200;
constexpr const char* kShaderNames[] = {"ColorShader",  "PositionOnlyShader",     "TextureColorShader",
                                        "TextureShader", "TextureAlphaOnlyShader", "MultisampleAntiAliasingShader"};
// Follows the list of names, so a shader added there also enters the per-lookup division: 200
// materials times 6 shaders make 1200 lookups per iteration.
constexpr std::size_t kShaderCount = std::size(kShaderNames);

// The stand-in device with the built-in shaders and 200 materials of four layouts; every material has
// its bindings with every shader. The lookups visit the pairs in draw order: each material with the
// shaders in turn.
class Bindings
{
public:
    Bindings()
    {
        for (const char* name : kShaderNames)
            m_shaders.push_back(m_headless.Shaders().GetShader(name));
        for (int index = 0; index < kMaterialCount; ++index)
        {
            auto* material = new ShaderMaterial("bench");
            material->SetVector4("offset", Vector4(1, 2, 3, 4));
            // The two conditions give the four layouts, 50 materials each: index 0 has offset,
            // gloss and tint, index 1 offset and tint, index 2 offset and gloss, index 3 offset
            // alone.
            if (index % 2 == 0)
                material->SetFloat("gloss", 0.5f);
            if (index % 4 < 2)
                material->SetVector4("tint", Vector4(1, 1, 1, 1));
            m_materials.push_back(material);
        }
        // Asks for each pair once before any timing, so that the measured loops find existing
        // bindings instead of paying for their creation.
        for (ShaderMaterial* material : m_materials)
        {
            for (Shader* shader : m_shaders)
                Registry().GetBinding(*material, shader->GetParameters());
        }
    }

    // Gives back the shaders and materials while the device still exists: members are destroyed
    // only after this body has run.
    ~Bindings()
    {
        for (ShaderMaterial* material : m_materials)
            material->Release();
        for (Shader* shader : m_shaders)
            shader->Release();
    }

    static ShaderMaterialBindingRegistry& Registry() { return *ShaderMaterialBindingRegistry::GetInstance(); }
    const std::vector<ShaderMaterial*>& Materials() const { return m_materials; }
    const std::vector<Shader*>& Shaders() const { return m_shaders; }

private:
    HeadlessDevice m_headless;
    std::vector<Shader*> m_shaders;
    std::vector<ShaderMaterial*> m_materials;
};

void CountLookups(benchmark::State& state)
{
    // The flags turn the count into time divided by (iterations times lookups): an iteration of 12
    // microseconds over 1200 lookups is reported as 10 nanoseconds.
    state.counters["per_lookup"] = benchmark::Counter(static_cast<double>(kMaterialCount * kShaderCount),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RegistryGetBinding(benchmark::State& state)
{
    Bindings bindings;
    ShaderMaterialBindingRegistry& registry = Bindings::Registry();
    for (auto _ : state)
    {
        for (ShaderMaterial* material : bindings.Materials())
        {
            for (Shader* shader : bindings.Shaders())
                benchmark::DoNotOptimize(registry.GetBinding(*material, shader->GetParameters()));
        }
    }
    CountLookups(state);
}

struct PairHash
{
    std::size_t operator()(const std::pair<const ShaderMaterial*, const ShaderParameters*>& key) const
    {
        // The shift makes the two halves count differently. Hashes 4 and 6 give 8, and 6 and 4
        // give 14; a plain XOR would give 2 for both, and 0 for any two equal hashes.
        return std::hash<const void*>()(key.first) ^ (std::hash<const void*>()(key.second) << 1);
    }
};

void BM_UnorderedMapLookup(benchmark::State& state)
{
    Bindings bindings;
    // Keys are addresses, not contents, and the map owns nothing it points to. It is declared
    // after the bindings, so it is destroyed before them.
    CLibraryUnorderedMap<std::pair<const ShaderMaterial*, const ShaderParameters*>, ShaderMaterialBinding*, PairHash> map;
    for (ShaderMaterial* material : bindings.Materials())
    {
        for (Shader* shader : bindings.Shaders())
            map.emplace(std::make_pair(material, &shader->GetParameters()),
                        Bindings::Registry().GetBinding(*material, shader->GetParameters()));
    }
    for (auto _ : state)
    {
        for (ShaderMaterial* material : bindings.Materials())
        {
            // The result of find is used without comparing it with end(): the loops above entered
            // every pair that is looked up here.
            for (Shader* shader : bindings.Shaders())
                benchmark::DoNotOptimize(map.find(std::make_pair(material, &shader->GetParameters()))->second);
        }
    }
    CountLookups(state);
}
} // namespace

BENCHMARK(BM_RegistryGetBinding);
// Builds its own Bindings with the same contents and visiting order as the registry's benchmark,
// so the per_lookup values compare directly.
BENCHMARK(BM_UnorderedMapLookup);
