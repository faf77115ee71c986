#include "render/device/VertexDeclaration.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DVertexDeclaration9.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexDeclarationCache.h"
#include "render/device/VertexElementList.h"

#include <vector>

namespace
{
std::uint8_t DeclarationType(const VertexElement& element)
{
    if (element.type == 0 && element.count == 2)
        return D3DDECLTYPE_FLOAT2;
    if (element.type == 0 && element.count == 3)
        return D3DDECLTYPE_FLOAT3;
    if (element.type == 0 && element.count == 4)
        return D3DDECLTYPE_FLOAT4;
    if ((element.type == 1 && element.count == 4) || (element.type == 5 && element.count == 1))
        return D3DDECLTYPE_D3DCOLOR;
    return D3DDECLTYPE_FLOAT1;
}
} // namespace

VertexDeclaration::VertexDeclaration(const VertexElementList& list) : m_stride(list.GetStride())
{
    std::vector<D3DVERTEXELEMENT9> elements;
    elements.reserve(list.GetElements().size() + 1);
    std::int32_t offset = 0;
    for (const VertexElement& element : list.GetElements())
    {
        elements.push_back({0, static_cast<std::uint16_t>(offset), DeclarationType(element), 0,
                            static_cast<std::uint8_t>(element.usage), static_cast<std::uint8_t>(element.usageIndex)});
        offset += element.GetSize();
    }
    elements.push_back(D3DDECL_END);

    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    // Before the device is open there is nothing to create the declaration on (the call would go through
    // null): it stays without a device object, which Set skips, like the buffers made at that time.
    if (device.GetDevice() != nullptr)
        device.GetDevice()->CreateVertexDeclaration(elements.data(), &m_declaration);
    device.Unlock();
}

VertexDeclaration::~VertexDeclaration()
{
    if (m_declaration != nullptr)
        m_declaration->Release();
}

void VertexDeclaration::Set()
{
    VertexDeclarationCache& cache = RenderDevice::GetInstance()->GetVertexDeclarations();
    // Without a device object (no device, or it refused the layout) there is nothing to set: setting null
    // would take the layout away from the next draw and be remembered as this declaration.
    if (cache.IsCurrent(this) || m_declaration == nullptr)
        return;
    RenderDevice::GetInstance()->GetDevice()->SetVertexDeclaration(m_declaration);
    cache.SetCurrent(this);
}

VertexDeclaration* GetVertexDeclaration(const VertexElementList& list)
{
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    VertexDeclaration* declaration = device.GetVertexDeclarations().Get(list);
    device.Unlock();
    return declaration;
}

void ReleaseVertexDeclaration(VertexDeclaration** declaration)
{
    if (declaration == nullptr || *declaration == nullptr)
        return;
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    device.GetVertexDeclarations().Release(declaration);
    device.Unlock();
}
