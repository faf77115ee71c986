#include "platform/d3d9/D3D9Object.h"

#include <cstdarg>

D3D9Object::D3D9Object(const char* interfaceName) : m_interfaceName(interfaceName)
{
    D3D9StandIn::ObjectCreated();
}

D3D9Object::~D3D9Object()
{
    D3D9StandIn::ObjectDestroyed();
}

#if defined(__clang__)
void D3D9Object::RecordCall(const char* function, const char* format, ...) const
{
    if (!IsRecording())
        return;
    va_list arguments;
    va_start(arguments, format);
    D3D9StandIn::GetCallLog().RecordFormatted(m_interfaceName, function, format, arguments);
    va_end(arguments);
}
#endif

std::uint32_t D3D9Object::AddRef()
{
    const std::uint32_t count = ++m_references;
    RecordCall("AddRef");
    return count;
}

std::uint32_t D3D9Object::Release()
{
    // Recorded while this reference still keeps the object alive; after the decrement another
    // thread's release could delete it.
    RecordCall("Release");
    // The decrement's own result is kept, so one caller alone sees 0 and no member is read after
    // the delete.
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
