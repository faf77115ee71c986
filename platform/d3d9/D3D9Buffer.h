#pragma once

#include "platform/d3d9/D3D9Resource.h"

#include <cstdint>
#include <vector>

// The memory behind a stand-in vertex or index buffer: its bytes live in CPU memory. Lock hands out a
// pointer into them and fails with D3DERR_INVALIDCALL for a range outside the buffer, while locked,
// or when D3D9StandIn::FailNextLocks says so. Offset and size 0 lock the whole buffer.
class D3D9Buffer : public D3D9Resource
{
public:
    HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags);
    HRESULT Unlock();

    std::uint32_t GetUsage() const { return m_usage; }
    bool IsLocked() const { return m_locked; }
    // The contents (for tests).
    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }

protected:
    D3D9Buffer(const char* interfaceName, IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage,
               D3DPOOL pool);

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_usage;
    bool m_locked = false;
};
