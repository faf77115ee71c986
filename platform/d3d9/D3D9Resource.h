#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3d9/D3D9Types.h"

#include <atomic>
#include <cstdint>

class IDirect3DDevice9;

// An object that a device creates and keeps in one of its pools (swap chains, buffers, textures and
// surfaces). The device keeps a list of them so that Reset can refuse to run while default-pool objects
// are still held, as a real device does.
class D3D9Resource : public D3D9Object
{
public:
    D3DPOOL GetPool() const { return m_pool; }
    // The references held outside the device: an implicit object (the device's own swap chain) carries
    // one reference of the device that does not count, and so does every internal reference.
    std::uint32_t GetOutsideReferenceCount() const { return GetReferenceCount() - m_internalReferences.load(); }

    // A reference that the device (a binding) or a container (a texture's level surfaces) holds: it
    // keeps the object alive but does not stop a Reset, and it is not recorded in the call log.
    void AddInternalReference();
    void ReleaseInternalReference();
    // Turns the creator's reference (the one a new object starts with) into an internal one.
    void MakeCreatorReferenceInternal() { ++m_internalReferences; }

protected:
    D3D9Resource(const char* interfaceName, IDirect3DDevice9* device, D3DPOOL pool, bool implicit);
    ~D3D9Resource() override;
    // Null once the device is gone.
    IDirect3DDevice9* GetDevice() const { return m_device; }
private:
    friend class IDirect3DDevice9;

    IDirect3DDevice9* m_device;
    D3DPOOL m_pool;
    std::atomic<std::uint32_t> m_internalReferences;
};
