/*
 * Enters each resource in its device's list for its lifetime and keeps internal references apart
 * from outside ones.
 */
#include "platform/d3d9/D3D9Resource.h"

#include "platform/d3d9/Direct3DDevice9.h"

D3D9Resource::D3D9Resource(const char* interfaceName, IDirect3DDevice9* device, D3DPOOL pool, bool implicit)
    : D3D9Object(interfaceName), m_device(device), m_pool(pool), m_internalReferences(implicit ? 1u : 0u)
{
    m_device->AddResource(this);
}

D3D9Resource::~D3D9Resource()
{
    if (m_device != nullptr)
        m_device->RemoveResource(this);
}

void D3D9Resource::AddInternalReference()
{
    ++m_internalReferences;
    AddRefUnrecorded();
}

void D3D9Resource::ReleaseInternalReference()
{
    // Lowered first, because dropping the reference may delete this object and its counter with
    // it.
    --m_internalReferences;
    ReleaseUnrecorded();
}
