// Skinning 50,000 vertices with four bones each from their file layout into the renderer's, for the two
// layouts the characters use: P W4 I4 N Tg UV to P N Tg UV and P W4 I4 N UV to P N UV. Four paths: "sse"
// (the SSE row the deformer table picks), "generic" (the portable row of the layout without the texture
// coordinates, which copies them as a 2-word tail), "misaligned" (the SSE row given a matrix buffer off
// its 16-byte boundary, which hands the call to the generic routine) and "naive" (per vertex a weighted
// sum of four of the engine's Matrix4, then Matrix4::Transform of the position and every direction).
#include "animation/skinning/GenericDeformers.h"
#include "animation/skinning/SseDeformers.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/MemberSizes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr std::int32_t VertexCount = 50000;
constexpr std::int32_t BoneCount = 64;
constexpr std::int32_t Slots = 4;
constexpr std::uint32_t Seed = 2024;
constexpr std::size_t Boundary = 16;
constexpr std::size_t Misalignment = 8;
constexpr std::int32_t TexCoordTailWords = 2;

enum Path : std::int64_t
{
    Naive = 0,
    Generic = 1,
    Misaligned = 2,
    Sse = 3,
};

enum Layout : std::int64_t
{
    WithTangent = 0,
    WithoutTangent = 1,
};

// Bytes from a 16-byte boundary on, or a given distance past one.
class Bytes
{
public:
    Bytes(std::size_t size, std::size_t misalignment = 0) : m_storage(size + 2 * Boundary)
    {
        const auto base = reinterpret_cast<std::uintptr_t>(m_storage.data());
        m_data = m_storage.data() + (Boundary - base % Boundary) % Boundary + misalignment;
    }
    unsigned char* data() const { return m_data; }

private:
    std::vector<unsigned char> m_storage;
    unsigned char* m_data;
};

struct Skin
{
    SseDeformerRow row;
    std::int32_t sourceSize;
    std::int32_t destSize;
    // Directions after the normal: 1 with the tangent, 0 without.
    std::int32_t extraDirections;
};

Skin SkinOf(Layout layout)
{
    const SseDeformerRow row = layout == WithTangent ? SseRowFourBonesNormalTangent : SseRowFourBonesNormal;
    const gr2_deformer_entry& entry = SseDeformerRows()[row];
    return {row, GetTotalObjectSize(entry.SourceLayout), GetTotalObjectSize(entry.DestLayout), layout == WithTangent ? 1 : 0};
}

// Vertices in the layout's order: position, weights (summing to about 255), bone bytes, directions, UV.
void FillVertices(unsigned char* vertices, const Skin& skin)
{
    std::mt19937 random(Seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    const std::int32_t floatsAfterIndices = (skin.sourceSize - 20) / 4;
    for (std::int32_t v = 0; v < VertexCount; ++v)
    {
        unsigned char* vertex = vertices + static_cast<std::size_t>(v) * skin.sourceSize;
        for (int i = 0; i < 3; ++i)
        {
            const float f = value(random);
            std::memcpy(vertex + 4 * i, &f, 4);
        }
        const unsigned char weights[Slots] = {128, 64, 32, 31};
        std::memcpy(vertex + 12, weights, Slots);
        for (int k = 0; k < Slots; ++k)
            vertex[16 + k] = static_cast<unsigned char>(random() % BoneCount);
        for (int i = 0; i < floatsAfterIndices; ++i)
        {
            const float f = value(random);
            std::memcpy(vertex + 20 + 4 * i, &f, 4);
        }
    }
}

void FillMatrices(float* matrices)
{
    std::mt19937 random(Seed + 1);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (std::int32_t m = 0; m < BoneCount; ++m)
        for (int i = 0; i < 16; ++i)
            matrices[m * 16 + i] = i % 4 == 3 ? (i == 15 ? 1.0f : 0.0f) : value(random);
}

float Load(const unsigned char* at)
{
    float f;
    std::memcpy(&f, at, sizeof(f));
    return f;
}

void Store(unsigned char* at, const Vector4& v)
{
    const float xyz[3] = {v.x, v.y, v.z};
    std::memcpy(at, xyz, sizeof(xyz));
}

// The textbook way: blend four Matrix4 (column-vector form, the transposes of the bone matrices) and
// transform the position and each direction with Matrix4::Transform.
void NaiveSkin(const Skin& skin, const std::vector<Matrix4>& bones, const unsigned char* source, unsigned char* dest)
{
    for (std::int32_t v = 0; v < VertexCount; ++v)
    {
        const unsigned char* in = source + static_cast<std::size_t>(v) * skin.sourceSize;
        unsigned char* out = dest + static_cast<std::size_t>(v) * skin.destSize;
        Matrix4 blend = bones[in[16]] * (in[12] / 255.0f);
        for (int k = 1; k < Slots; ++k)
            blend += bones[in[16 + k]] * (in[12 + k] / 255.0f);
        Store(out, blend.Transform(Vector4(Load(in), Load(in + 4), Load(in + 8), 1.0f)));
        for (int d = 0; d <= skin.extraDirections; ++d)
        {
            const unsigned char* direction = in + 20 + 12 * d;
            Store(out + 12 + 12 * d,
                  blend.Transform(Vector4(Load(direction), Load(direction + 4), Load(direction + 8), 0.0f)));
        }
        std::memcpy(out + skin.destSize - 8, in + skin.sourceSize - 8, 8);
    }
}

void BM_SkinFourBones(benchmark::State& state)
{
    const auto path = static_cast<Path>(state.range(0));
    const Skin skin = SkinOf(static_cast<Layout>(state.range(1)));
    Bytes source(static_cast<std::size_t>(VertexCount) * skin.sourceSize);
    Bytes dest(static_cast<std::size_t>(VertexCount) * skin.destSize);
    Bytes matrices(BoneCount * 64, path == Misaligned ? Misalignment : 0);
    FillVertices(source.data(), skin);
    auto* buffer = reinterpret_cast<float*>(matrices.data());
    FillMatrices(buffer);
    std::vector<Matrix4> naiveBones;
    for (std::int32_t m = 0; m < BoneCount; ++m)
    {
        const float* b = buffer + 16 * m;
        naiveBones.push_back(Matrix4(b[0], b[4], b[8], b[12], b[1], b[5], b[9], b[13], b[2], b[6], b[10], b[14], b[3],
                                     b[7], b[11], b[15]));
    }
    std::vector<std::int32_t> boneMap(BoneCount);
    for (std::int32_t i = 0; i < BoneCount; ++i)
        boneMap[i] = BoneCount - 1 - i;
    const gr2_deformer_entry& sse = SseDeformerRows()[skin.row];
    const gr2_deformer_entry& generic = GenericDeformerRows()[SseDeformerFallbackRow(skin.row)];
    // The misaligned path's once-only report goes nowhere.
    const RuntimeLogCallback previous = GetLogCallback();
    SetLogCallback({});
    for (auto _ : state)
    {
        if (path == Naive)
            NaiveSkin(skin, naiveBones, source.data(), dest.data());
        else if (path == Generic)
            generic.DeformIndexed(VertexCount, source.data(), dest.data(), boneMap.data(), buffer, TexCoordTailWords,
                                  skin.sourceSize, skin.destSize);
        else
            sse.DeformIndexed(VertexCount, source.data(), dest.data(), boneMap.data(), buffer, 0, skin.sourceSize,
                              skin.destSize);
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    SetLogCallback(previous);
    state.SetItemsProcessed(state.iterations() * VertexCount);
}

void Paths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"naive0_generic1_misaligned2_sse3", "tangent0_uv1"});
    for (std::int64_t layout : {WithTangent, WithoutTangent})
        for (std::int64_t path : {Naive, Generic, Misaligned, Sse})
            benchmark->Args({path, layout});
}
} // namespace

BENCHMARK(BM_SkinFourBones)->Apply(Paths);
