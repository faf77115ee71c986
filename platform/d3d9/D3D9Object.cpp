#include "platform/d3d9/D3D9Object.h"

#include "platform/d3d9/D3D9StandIn.h"

#include <cstdarg>
#include <cstdio>
#include <string>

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

void D3D9Object::RecordCall(const char* function) const
{
    const std::string name = std::string(m_interfaceName) + "::" + function;
    D3D9StandIn::GetCallLog().Record(name.c_str());
}

void D3D9Object::RecordCall(const char* function, const char* format, ...) const
{
    char arguments[512];
    va_list list;
    va_start(list, format);
    std::vsnprintf(arguments, sizeof(arguments), format, list);
    va_end(list);

    const std::string name = std::string(m_interfaceName) + "::" + function;
    D3D9StandIn::GetCallLog().Record(name.c_str(), "%s", arguments);
}
