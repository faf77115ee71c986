/*
 * Serves locks from a byte vector sized at construction, with one flag that admits a single lock
 * at a time.
 */
#include "platform/d3d9/D3D9Buffer.h"

#include "platform/d3d9/D3D9StandIn.h"

D3D9Buffer::D3D9Buffer(const char* interfaceName, IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage,
                       D3DPOOL pool)
    : D3D9Resource(interfaceName, device, pool, false), m_bytes(length), m_usage(usage)
{
}

HRESULT D3D9Buffer::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags)
{
    RecordCall("Lock", "%u, %u, 0x%08X", offset, size, flags);
    if (data == nullptr)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    // Widened to 64 bits: offset 0xFFFFFFFF with size 2 would wrap to 1 and pass the range check.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + size;
    // Asked first, so a scripted failure is used up even by a lock that would be refused anyway.
    if (D3D9StandIn::TakeLockFailure() || m_locked || end > m_bytes.size() || (offset > 0 && offset >= m_bytes.size()))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT D3D9Buffer::Unlock()
{
    RecordCall("Unlock");
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}
