#include "models/gr2/Gr2MeshBuffers.h"

#include "foundation/diagnostics/Log.h"
#include "models/gr2/Gr2VertexLayout.h"
#include "models/meshes/MeshLoadOptions.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/IndexBuffer.h"
#include "render/device/StridedArray.h"
#include "render/device/VertexBuffer.h"

#include <cstring>

namespace
{
constexpr std::int32_t BoneIndicesUsage = -2;
constexpr std::int32_t BoneWeightsUsage = -3;

std::uint32_t BufferUsage(bool dynamic)
{
    return dynamic ? D3DUSAGE_DYNAMIC : D3DUSAGE_WRITEONLY;
}

// Copies one element of every vertex with the copy of its size; sizes without one move byte by byte.
void CopyElement(StridedArray& to, const StridedArray& from, std::int32_t bytes)
{
    switch (bytes)
    {
    case 1: to.CopyBytes(from); break;
    case 2: to.CopyShorts(from); break;
    case 4: to.CopyInts(from); break;
    case 8: to.CopyVector2(from); break;
    case 12: to.CopyVector3(from); break;
    case 16: to.CopyVector4(from); break;
    default: to.CopyElementBytes(from, static_cast<std::size_t>(bytes)); break;
    }
}

void ZeroElement(StridedArray& to, std::int32_t bytes)
{
    for (std::int32_t i = 0; i < to.count; ++i)
        std::memset(to.base + static_cast<std::ptrdiff_t>(i) * to.stride, 0, static_cast<std::size_t>(bytes));
}

void FillVertices(void* destination, const VertexElementList& layout, const Gr2Api::MeshVertexArray& source)
{
    const std::int32_t sourceStride = Gr2Conversion::GetVertexSize(source.type);
    std::int32_t offset = 0;
    for (const VertexElement& element : layout.GetElements())
    {
        const std::int32_t bytes = element.GetSize();
        const char* name = Gr2Conversion::ComponentName(element.usage, element.usageIndex);
        const std::int32_t sourceOffset = name != nullptr ? Gr2Conversion::GetMemberOffset(source.type, name) : 0;
        StridedArray to;
        to.Init(destination, offset, source.count, layout.GetStride(), bytes);
        if (sourceOffset + bytes <= sourceStride)
        {
            StridedArray from;
            from.Init(const_cast<void*>(source.vertices), sourceOffset, source.count, sourceStride, bytes);
            CopyElement(to, from, bytes);
        }
        else
        {
            ZeroElement(to, bytes);
        }
        offset += bytes;
    }
}

IndexBuffer* FillIndices(IndexBuffer* buffer, const void* indices, std::int32_t count, std::int32_t bytesPerIndex)
{
    void* data = buffer->Lock(0, 0, 0);
    if (data == nullptr)
        return buffer;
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
    return buffer;
}
} // namespace

namespace Gr2Conversion
{
VertexBuffer* CreateVertexBuffer(const Gr2Api::MeshVertexArray& vertices, bool doubleBuffered,
                                 const MeshLoadOptions* options)
{
    VertexElementList layout;
    ToVertexElements(layout, vertices.type);
    layout.RemoveUsage(BoneIndicesUsage);
    layout.RemoveUsage(BoneWeightsUsage);
    if (options != nullptr)
        options->ApplyExclusions(layout);
    auto* buffer = new VertexBuffer(layout, vertices.count, BufferUsage(options != nullptr && options->dynamicVertexBuffer),
                                    doubleBuffered);
    const int copies = doubleBuffered ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy)
    {
        VertexBuffer::Data* data = buffer->Lock(0, 0, 0);
        if (data != nullptr)
        {
            FillVertices(data->GetPointer(), layout, vertices);
            data->Unlock();
        }
        if (doubleBuffered)
            buffer->Swap();
    }
    return buffer;
}

IndexBuffer* CreateIndexBuffer(const void* mesh, const MeshLoadOptions* options)
{
    return CreateIndexBuffer(Gr2Api::MeshIndexArray(mesh), Gr2Api::MeshIndexTotal(mesh), Gr2Api::MeshIndexWidth(mesh),
                             options);
}

IndexBuffer* CreateIndexBuffer(const void* indices, std::int32_t count, std::int32_t bytesPerIndex,
                               const MeshLoadOptions* options)
{
    if (indices == nullptr || count <= 0)
    {
        Log("Gr2Conversion::CreateIndexBuffer: the mesh has no indices\n");
        return nullptr;
    }
    if (bytesPerIndex != 1 && bytesPerIndex != 2 && bytesPerIndex != 4)
    {
        Log("Gr2Conversion::CreateIndexBuffer: indices of %d bytes are not supported\n", bytesPerIndex);
        return nullptr;
    }
    const std::int32_t format = bytesPerIndex == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
    auto* buffer = new IndexBuffer(format, count, BufferUsage(options != nullptr && options->dynamicIndexBuffer));
    return FillIndices(buffer, indices, count, bytesPerIndex);
}
} // namespace Gr2Conversion
