#include "models/gr2/Gr2MeshBuffers.h"

#include "animation/api/Gr2MeshApi.h"
#include "foundation/diagnostics/Log.h"
#include "models/gr2/Gr2VertexLayout.h"
#include "models/meshes/MeshLoadOptions.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/IndexBuffer.h"
#include "render/device/StridedArray.h"
#include "render/device/VertexBuffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
std::uint32_t BufferUsage(bool dynamic)
{
    return dynamic ? D3DUSAGE_DYNAMIC : D3DUSAGE_WRITEONLY;
}

// Where a run of the buffer's vertex comes from in the source vertex: neighbouring elements that also
// neighbour in the source form one run. Elements of every byte count are copied (three colour bytes, say):
// a copy for a few fixed element sizes only would leave the others holding whatever the buffer held.
struct VertexRun
{
    std::int32_t sourceOffset;
    std::int32_t targetOffset;
    std::int32_t bytes;
    // False when the run would reach past the end of a source vertex: it is zero-filled, since its bytes
    // would come from the next vertex, and for the last vertex from beyond the end of the file's array.
    bool inside;
};

std::vector<VertexRun> VertexRuns(const VertexElementList& layout, const modelfile::DataTypeMember* type,
                                  std::int32_t sourceStride)
{
    std::vector<VertexRun> runs;
    std::int32_t targetOffset = 0;
    for (const VertexElement& element : layout.GetElements())
    {
        const std::int32_t bytes = element.GetSize();
        const char* name = Gr2Conversion::ComponentName(element.usage, element.usageIndex);
        const std::int32_t sourceOffset = name != nullptr ? Gr2Conversion::GetMemberOffset(type, name) : 0;
        const bool inside = sourceOffset + bytes <= sourceStride;
        VertexRun* last = runs.empty() ? nullptr : &runs.back();
        if (last != nullptr && last->inside == inside &&
            (!inside || last->sourceOffset + last->bytes == sourceOffset))
            last->bytes += bytes;
        else
            runs.push_back({sourceOffset, targetOffset, bytes, inside});
        targetOffset += bytes;
    }
    return runs;
}

// Vertices are converted in blocks small enough that a block's source and buffer vertices stay in the
// first-level cache while each run is copied down the block.
constexpr std::int32_t VerticesPerBlock = 256;

void FillVertices(void* destination, const VertexElementList& layout, const Gr2Api::MeshVertexArray& source)
{
    if (source.count <= 0 || source.vertices == nullptr)
        return;
    const std::int32_t sourceStride = Gr2Conversion::GetVertexSize(source.type);
    const std::int32_t targetStride = layout.GetStride();
    const std::vector<VertexRun> runs = VertexRuns(layout, source.type, sourceStride);
    if (runs.size() == 1 && runs[0].inside && runs[0].sourceOffset == 0 && targetStride == sourceStride)
    {
        std::memcpy(destination, source.vertices, static_cast<std::size_t>(sourceStride) * static_cast<std::size_t>(source.count));
        return;
    }
    auto* vertices = const_cast<void*>(source.vertices);
    for (std::int32_t first = 0; first < source.count; first += VerticesPerBlock)
    {
        const std::int32_t count = std::min(VerticesPerBlock, source.count - first);
        for (const VertexRun& run : runs)
        {
            StridedArray to;
            to.Init(destination, first * targetStride + run.targetOffset, count, targetStride, run.bytes);
            if (run.inside)
            {
                StridedArray from;
                from.Init(vertices, first * sourceStride + run.sourceOffset, count, sourceStride, run.bytes);
                to.CopyElementBytes(from, static_cast<std::size_t>(run.bytes));
            }
            else
            {
                for (std::int32_t i = 0; i < count; ++i)
                    std::memset(to.base + static_cast<std::ptrdiff_t>(i) * targetStride, 0, static_cast<std::size_t>(run.bytes));
            }
        }
    }
}

// False when the buffer cannot be locked: nothing is written then.
bool FillIndices(IndexBuffer* buffer, const void* indices, std::int32_t count, std::int32_t bytesPerIndex)
{
    if (buffer->Lock(0, 0, 0) != D3D_OK)
        return false;
    void* data = buffer->GetLockedPointer();
    // One-byte indices have no index format of their own: they are widened to 16 bits, so the mesh draws.
    if (bytesPerIndex == 1)
    {
        const auto* narrow = static_cast<const std::uint8_t*>(indices);
        auto* wide = static_cast<std::uint16_t*>(data);
        for (std::int32_t i = 0; i < count; ++i)
            wide[i] = narrow[i];
    }
    else
    {
        std::memcpy(data, indices, static_cast<std::size_t>(count) * static_cast<std::size_t>(bytesPerIndex));
    }
    buffer->Unlock();
    return true;
}

// The mesh records the conversion is handed are those of the runtime's built-in layout.
const anim::mesh* MeshRecord(const void* mesh)
{
    return static_cast<const anim::mesh*>(mesh);
}
} // namespace

namespace Gr2Conversion
{
Gr2Api::MeshVertexArray VerticesOf(const void* mesh)
{
    return {Gr2Api::MeshVertexDefinition(mesh), Gr2Api::GetMeshVertexCount(MeshRecord(mesh)),
            Gr2Api::GetMeshVertices(MeshRecord(mesh))};
}

VertexBuffer* CreateVertexBuffer(const Gr2Api::MeshVertexArray& vertices, bool doubleBuffered,
                                 const MeshLoadOptions* options)
{
    VertexElementList layout;
    ToVertexElements(layout, vertices.type);
    layout.RemoveUsage(BoneIndicesUsage);
    layout.RemoveUsage(BoneWeightsUsage);
    if (options != nullptr)
        options->ApplyExclusions(layout);
    // A damaged mesh record can claim vertices it does not hold: a count without its vertex array would
    // leave the buffer's vertices unwritten, and a negative one has no size to make a buffer of. Either
    // gives an empty buffer, which draws nothing.
    const std::int32_t count = vertices.vertices != nullptr ? std::max(vertices.count, 0) : 0;
    auto* buffer = new VertexBuffer(layout, count, BufferUsage(options != nullptr && options->dynamicVertexBuffer),
                                    doubleBuffered);
    // A buffer of no bytes has nothing to write, and the device makes no memory for it to lock.
    if (count == 0 || layout.GetStride() == 0)
        return buffer;
    const int copies = doubleBuffered ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy)
    {
        // A buffer the device will not lock (a lost device, say) would keep vertices never written, and
        // the mesh would draw from whatever memory it got. It is refused instead, so that the mesh goes
        // without vertices and draws nothing; the refusal is the device's, not the model file's, so the
        // line on standard error is an error rather than a problem with the data.
        VertexBuffer::Data* data = buffer->Lock(0, 0, 0);
        if (data == nullptr)
        {
            LogError("Gr2Conversion::CreateVertexBuffer: the vertex buffer cannot be locked\n");
            buffer->Release();
            return nullptr;
        }
        FillVertices(data->GetPointer(), layout, vertices);
        data->Unlock();
        if (doubleBuffered)
            buffer->Swap();
    }
    return buffer;
}

std::int32_t CopyIndices16(const void* mesh, StridedArray& destination)
{
    const std::int32_t width = Gr2Api::GetMeshIndexSize(MeshRecord(mesh));
    const void* indices = Gr2Api::GetMeshIndices(MeshRecord(mesh));
    const std::int32_t count = std::min(Gr2Api::GetMeshIndexCount(MeshRecord(mesh)), destination.count);
    if (indices == nullptr || count <= 0)
        return 0;
    StridedArray source;
    source.Init(const_cast<void*>(indices), 0, count, width, width);
    if (width == 2)
    {
        destination.CopyShorts(source);
        return count;
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        // Only the index's own bytes are read (little-endian, so a narrower index is the low bytes):
        // reading four for a one-byte index would take its neighbours and pass the array's end.
        std::uint32_t index = 0;
        std::memcpy(&index, source.base + static_cast<std::ptrdiff_t>(i) * width,
                    static_cast<std::size_t>(std::min<std::int32_t>(width, sizeof(index))));
        const auto narrow = static_cast<std::uint16_t>(index);
        std::memcpy(destination.base + static_cast<std::ptrdiff_t>(i) * destination.stride, &narrow, sizeof(narrow));
    }
    return count;
}

IndexBuffer* CreateIndexBuffer(const void* mesh, const MeshLoadOptions* options)
{
    return CreateIndexBuffer(Gr2Api::GetMeshIndices(MeshRecord(mesh)), Gr2Api::GetMeshIndexCount(MeshRecord(mesh)),
                             Gr2Api::GetMeshIndexSize(MeshRecord(mesh)), options);
}

IndexBuffer* CreateIndexBuffer(const void* indices, std::int32_t count, std::int32_t bytesPerIndex,
                               const MeshLoadOptions* options)
{
    // No indices, no buffer: the device refuses a buffer of no bytes, and a count without its array
    // would be read from nowhere. The mesh then goes undrawn, a problem with the model file, and as every
    // problem with the game's data it reaches standard error, so that the missing mesh has a named cause.
    if (indices == nullptr || count <= 0)
    {
        LogDataProblem("Gr2Conversion::CreateIndexBuffer: the mesh has no indices\n");
        return nullptr;
    }
    // Any other width is refused rather than given a buffer whose indices were never written; the model
    // file's problem is named on standard error as above.
    if (bytesPerIndex != 1 && bytesPerIndex != 2 && bytesPerIndex != 4)
    {
        LogDataProblem("Gr2Conversion::CreateIndexBuffer: indices of %d bytes are not supported\n", bytesPerIndex);
        return nullptr;
    }
    const std::int32_t format = bytesPerIndex == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
    auto* buffer = new IndexBuffer(format, count, BufferUsage(options != nullptr && options->dynamicIndexBuffer));
    // A buffer the device will not lock is refused as a vertex buffer is (see CreateVertexBuffer): its
    // indices would never be written.
    if (!FillIndices(buffer, indices, count, bytesPerIndex))
    {
        LogError("Gr2Conversion::CreateIndexBuffer: the index buffer cannot be locked\n");
        buffer->Release();
        return nullptr;
    }
    return buffer;
}
} // namespace Gr2Conversion
