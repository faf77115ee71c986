#include "platform/d3d9/D3D9Format.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DQuery9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "platform/windows/Window.h"

#include <algorithm>

HRESULT IDirect3DDevice9::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters, IDirect3DSwapChain9** swapChain)
{
    RecordCall("CreateAdditionalSwapChain", "%u, %u, %u, %s", parameters != nullptr ? parameters->BackBufferWidth : 0,
               parameters != nullptr ? parameters->BackBufferHeight : 0,
               parameters != nullptr ? static_cast<unsigned>(parameters->BackBufferFormat) : 0,
               parameters != nullptr && parameters->hDeviceWindow != nullptr ? "window" : "null");
    if (swapChain == nullptr)
        return D3DERR_INVALIDCALL;
    *swapChain = nullptr;
    if (parameters == nullptr || parameters->hDeviceWindow == nullptr)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS used = *parameters;
    if (used.BackBufferWidth == 0)
        used.BackBufferWidth = static_cast<std::uint32_t>(used.hDeviceWindow->GetWidth());
    if (used.BackBufferHeight == 0)
        used.BackBufferHeight = static_cast<std::uint32_t>(used.hDeviceWindow->GetHeight());
    if (!FitsD3D9Limits(used.BackBufferFormat, used.BackBufferWidth, used.BackBufferHeight, 1))
        return D3DERR_INVALIDCALL;
    *swapChain = new IDirect3DSwapChain9(this, used);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateQuery(std::uint32_t type, IDirect3DQuery9** query)
{
    RecordCall("CreateQuery", "%u, %s", type, query != nullptr ? "query" : "null");
    if (type != D3DQUERYTYPE_OCCLUSION)
        return D3DERR_NOTAVAILABLE;
    if (query != nullptr)
        *query = new IDirect3DQuery9(this, D3DQUERYTYPE_OCCLUSION);
    return D3D_OK;
}

void IDirect3DDevice9::BeginCounting(IDirect3DQuery9* query)
{
    std::lock_guard<std::mutex> guard(m_targetLock);
    m_countingQueries.push_back(query);
    m_counting.store(true, std::memory_order_relaxed);
}

void IDirect3DDevice9::EndCounting(IDirect3DQuery9* query)
{
    std::lock_guard<std::mutex> guard(m_targetLock);
    m_countingQueries.erase(std::remove(m_countingQueries.begin(), m_countingQueries.end(), query),
                            m_countingQueries.end());
    m_counting.store(!m_countingQueries.empty(), std::memory_order_relaxed);
}

void IDirect3DDevice9::CountDrawnPixels()
{
    // Most draws count for no query: those need no lock.
    if (!m_counting.load(std::memory_order_relaxed))
        return;
    std::lock_guard<std::mutex> guard(m_targetLock);
    if (m_countingQueries.empty() || m_renderTargets[0] == nullptr)
        return;
    const D3D9SurfaceMemory& target = m_renderTargets[0]->GetMemory();
    const std::uint64_t right = std::min<std::uint64_t>(std::uint64_t{m_viewport.X} + m_viewport.Width, target.GetWidth());
    const std::uint64_t bottom =
        std::min<std::uint64_t>(std::uint64_t{m_viewport.Y} + m_viewport.Height, target.GetHeight());
    const std::uint64_t width = right > m_viewport.X ? right - m_viewport.X : 0;
    const std::uint64_t height = bottom > m_viewport.Y ? bottom - m_viewport.Y : 0;
    for (IDirect3DQuery9* query : m_countingQueries)
        query->AddPixels(width * height);
}
