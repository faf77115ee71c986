/*
 * Allocates zero-filled byte blocks whose size is fixed at construction; callers fill them in
 * place.
 */
#include "platform/d3dx/D3DXBuffer.h"

ID3DXBuffer::ID3DXBuffer(std::uint32_t size) : D3D9Object("ID3DXBuffer"), m_bytes(size, 0)
{
}

HRESULT D3DXCreateBuffer(UINT size, ID3DXBuffer** buffer)
{
    if (buffer == nullptr)
        return E_FAIL;
    *buffer = new ID3DXBuffer(size);
    return S_OK;
}
