#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3dx/D3DXTypes.h"

#include <cstdint>
#include <vector>

// A block of bytes with a reference count: compiled programs and error texts.
class ID3DXBuffer : public D3D9Object
{
public:
    explicit ID3DXBuffer(std::uint32_t size);

    void* GetBufferPointer() { return m_bytes.data(); }
    const void* GetBufferPointer() const { return m_bytes.data(); }
    std::uint32_t GetBufferSize() const { return static_cast<std::uint32_t>(m_bytes.size()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// A zero-filled buffer of the size; the caller gets one reference. E_FAIL when buffer is null.
HRESULT D3DXCreateBuffer(UINT size, ID3DXBuffer** buffer);
