#include "models/gr2/Gr2MeshBuffers.h"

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

// Where an element of the buffer's layout comes from in the source vertex.
struct ElementSource
{
    std::int32_t offset;
    std::int32_t bytes;
    // False when the element would reach past the end of a source vertex.
    bool inside;
};

std::vector<ElementSource> ElementSources(const VertexElementList& layout, const DataTypeMember* type,
                                          std::int32_t sourceStride)
{
    std::vector<ElementSource> sources;
    for (const VertexElement& element : layout.GetElements())
    {
        const std::int32_t bytes = element.GetSize();
        const char* name = Gr2Conversion::ComponentName(element.usage, element.usageIndex);
        const std::int32_t offset = name != nullptr ? Gr2Conversion::GetMemberOffset(type, name) : 0;
        sources.push_back({offset, bytes, offset + bytes <= sourceStride});
    }
    return sources;
}

// True when every element sits in the buffer where it sits in the source, in vertices of one size: then
// the vertices are copied whole.
bool SameLayout(const std::vector<ElementSource>& sources, std::int32_t stride, std::int32_t sourceStride)
{
    std::int32_t offset = 0;
    for (const ElementSource& source : sources)
    {
        if (!source.inside || source.offset != offset)
            return false;
        offset += source.bytes;
    }
    return offset == stride && stride == sourceStride;
}

void FillVertices(void* destination, const VertexElementList& layout, const Gr2Api::MeshVertexArray& source)
{
    if (source.count <= 0 || source.vertices == nullptr)
        return;
    const std::int32_t sourceStride = Gr2Conversion::GetVertexSize(source.type);
    const std::vector<ElementSource> sources = ElementSources(layout, source.type, sourceStride);
    if (SameLayout(sources, layout.GetStride(), sourceStride))
    {
        std::memcpy(destination, source.vertices, static_cast<std::size_t>(sourceStride) * static_cast<std::size_t>(source.count));
        return;
    }
    std::int32_t offset = 0;
    for (const ElementSource& element : sources)
    {
        StridedArray to;
        to.Init(destination, offset, source.count, layout.GetStride(), element.bytes);
        if (element.inside)
        {
            StridedArray from;
            from.Init(const_cast<void*>(source.vertices), element.offset, source.count, sourceStride, element.bytes);
            CopyElement(to, from, element.bytes);
        }
        else
        {
            ZeroElement(to, element.bytes);
        }
        offset += element.bytes;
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
    const std::int32_t count = vertices.vertices != nullptr ? std::max(vertices.count, 0) : 0;
    auto* buffer = new VertexBuffer(layout, count, BufferUsage(options != nullptr && options->dynamicVertexBuffer),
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
