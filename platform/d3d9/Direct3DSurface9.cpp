/*
 * Puts the resource interface in front of a block of surface memory. A description joins the
 * memory's size and format with the usage, pool and multisample type kept here, while locks are
 * recorded and then left to the memory.
 */
#include "platform/d3d9/Direct3DSurface9.h"

#include <utility>

IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9* device, std::shared_ptr<D3D9SurfaceMemory> memory,
                                     std::uint32_t usage, D3DPOOL pool, D3DMULTISAMPLE_TYPE multisampleType)
    : D3D9Resource("IDirect3DSurface9", device, pool, false), m_memory(std::move(memory)), m_usage(usage),
      m_multisampleType(multisampleType)
{
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc)
{
    if (desc == nullptr)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{m_memory->GetFormat(), m_usage, GetPool(), m_multisampleType, m_memory->GetWidth(),
                            m_memory->GetHeight()};
    return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, std::uint32_t flags)
{
    // The rectangle's fields may be read only when there is one, hence the two log forms.
    if (rect != nullptr)
        RecordCall("LockRect", "%d, %d, %d, %d, 0x%08X", rect->left, rect->top, rect->right, rect->bottom, flags);
    else
        RecordCall("LockRect", "null, 0x%08X", flags);
    // The result is the memory's own, so a refused lock reaches the caller unchanged.
    return m_memory->Lock(locked, rect);
}

HRESULT IDirect3DSurface9::UnlockRect()
{
    RecordCall("UnlockRect");
    return m_memory->Unlock();
}
