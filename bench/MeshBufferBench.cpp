#include "animation/api/Gr2MeshApi.h"
#include "bench/HeadlessDevice.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/schema/FileInfoType.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2MeshBuffers.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "tools/modelwriter/MeshTreeWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace modelfile;

// Vertex and index buffers made from a model file's mesh of 50,000 vertices (position, normal and one set
// of texture coordinates: 32 bytes a vertex, 2 triangles a vertex in 16-bit indices), each against a
// memcpy of the same bytes into memory of its own. The goal is within 4 times the memcpy. Creating an
// empty vertex buffer of the same layout shows how much of that the device's buffer itself takes. A
// skinned mesh (bone weights and indices between position and normal, left out of the buffer) copies
// element by element.
namespace
{
constexpr std::int32_t VertexCount = 50000;
constexpr std::int32_t IndicesPerVertex = 6;

const DataTypeMember BenchVertex[] = {
    {Real32Member, "Position", nullptr, 3},
    {Real32Member, "Normal", nullptr, 3},
    {Real32Member, "TextureCoordinates0", nullptr, 2},
    {},
};

const DataTypeMember SkinnedBenchVertex[] = {
    {Real32Member, "Position", nullptr, 3},
    {NormalUInt8Member, "BoneWeights", nullptr, 4},
    {UInt8Member, "BoneIndices", nullptr, 4},
    {Real32Member, "Normal", nullptr, 3},
    {Real32Member, "TextureCoordinates0", nullptr, 2},
    {},
};

class BenchMesh
{
public:
    explicit BenchMesh(const DataTypeMember* vertexType) : m_writer(m_tree)
    {
        Gr2Conversion::InitTables();
        MeshSpec description;
        description.name = "Grid";
        description.vertexType = vertexType;
        description.vertexCount = VertexCount;
        description.vertices.resize(static_cast<std::size_t>(MeshTreeWriter::VertexSize(vertexType)) * VertexCount);
        for (std::size_t i = 0; i < description.vertices.size(); ++i)
            description.vertices[i] = static_cast<std::uint8_t>(i * 7);
        for (std::int32_t i = 0; i < VertexCount * IndicesPerVertex; ++i)
            description.indices16.push_back(static_cast<std::uint16_t>((i * 5) % VertexCount));
        m_mesh = m_writer.Mesh(description);
    }

    const anim::mesh* Mesh() const { return static_cast<const anim::mesh*>(m_mesh); }

private:
    TreeBuilder m_tree;
    MeshTreeWriter m_writer;
    const void* m_mesh = nullptr;
};

const BenchMesh& SharedMesh()
{
    static const BenchMesh mesh(BenchVertex);
    return mesh;
}

const BenchMesh& SkinnedMesh()
{
    static const BenchMesh mesh(SkinnedBenchVertex);
    return mesh;
}

void MemcpyOf(benchmark::State& state, const void* bytes, std::size_t size)
{
    std::vector<std::uint8_t> copy(size);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes, size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// Buffers of the mesh's vertices, one after the other; the bytes are those of the rigid mesh's vertices.
void CreateVertexBuffers(benchmark::State& state, const BenchMesh& mesh)
{
    HeadlessDevice device;
    const Gr2Api::MeshVertexArray vertices = Gr2Conversion::VerticesOf(mesh.Mesh());
    for (auto _ : state)
    {
        VertexBuffer* buffer = Gr2Conversion::CreateVertexBuffer(vertices, false, nullptr);
        benchmark::DoNotOptimize(buffer);
        buffer->Release();
    }
    state.SetBytesProcessed(state.iterations() * MeshTreeWriter::VertexSize(BenchVertex) * VertexCount);
}

void BM_CreateVertexBuffer(benchmark::State& state)
{
    CreateVertexBuffers(state, SharedMesh());
}

void BM_CreateSkinnedVertexBuffer(benchmark::State& state)
{
    CreateVertexBuffers(state, SkinnedMesh());
}

void BM_CreateEmptyVertexBuffer(benchmark::State& state)
{
    HeadlessDevice device;
    VertexBuffer* converted = Gr2Conversion::CreateVertexBuffer(Gr2Conversion::VerticesOf(SharedMesh().Mesh()), false, nullptr);
    const VertexElementList layout = converted->GetElements();
    converted->Release();
    for (auto _ : state)
    {
        auto* buffer = new VertexBuffer(layout, VertexCount, D3DUSAGE_WRITEONLY, false);
        benchmark::DoNotOptimize(buffer);
        buffer->Release();
    }
}

void BM_MemcpyVertices(benchmark::State& state)
{
    const Gr2Api::MeshVertexArray vertices = Gr2Conversion::VerticesOf(SharedMesh().Mesh());
    MemcpyOf(state, vertices.vertices, static_cast<std::size_t>(MeshTreeWriter::VertexSize(BenchVertex)) * VertexCount);
}

void BM_CreateIndexBuffer(benchmark::State& state)
{
    HeadlessDevice device;
    for (auto _ : state)
    {
        IndexBuffer* buffer = Gr2Conversion::CreateIndexBuffer(SharedMesh().Mesh(), nullptr);
        benchmark::DoNotOptimize(buffer);
        buffer->Release();
    }
    state.SetBytesProcessed(state.iterations() * Gr2Api::GetMeshIndexCount(SharedMesh().Mesh()) *
                            Gr2Api::GetMeshIndexSize(SharedMesh().Mesh()));
}

void BM_MemcpyIndices(benchmark::State& state)
{
    const anim::mesh* mesh = SharedMesh().Mesh();
    MemcpyOf(state, Gr2Api::GetMeshIndices(mesh),
             static_cast<std::size_t>(Gr2Api::GetMeshIndexCount(mesh)) * static_cast<std::size_t>(Gr2Api::GetMeshIndexSize(mesh)));
}
} // namespace

BENCHMARK(BM_CreateVertexBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateSkinnedVertexBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateEmptyVertexBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateIndexBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyIndices)->Unit(benchmark::kMicrosecond);
