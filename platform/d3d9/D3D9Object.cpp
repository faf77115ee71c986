#include "platform/d3d9/D3D9Object.h"

D3D9Object::D3D9Object(const char* interfaceName) : m_interfaceName(interfaceName)
{
    D3D9StandIn::ObjectCreated();
}

D3D9Object::~D3D9Object()
{
    D3D9StandIn::ObjectDestroyed();
}

std::uint32_t D3D9Object::AddRef()
{
    const std::uint32_t count = ++m_references;
    RecordCall("AddRef");
    return count;
}

std::uint32_t D3D9Object::Release()
{
    RecordCall("Release");
    const std::uint32_t count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

void D3D9Object::AddRefUnrecorded()
{
    ++m_references;
}

void D3D9Object::ReleaseUnrecorded()
{
    if (--m_references == 0)
        delete this;
}
