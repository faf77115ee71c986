#pragma once

#include "platform/d3d9/D3D9StandIn.h"

#include <atomic>
#include <cstdint>

// Base of every stand-in Direct3D 9 object: a reference count that starts at 1 and deletes the object
// when Release brings it to 0. Both calls are recorded in the call log under the interface's name.
class D3D9Object
{
public:
    D3D9Object(const D3D9Object&) = delete;
    D3D9Object& operator=(const D3D9Object&) = delete;

    // Each returns the new count.
    std::uint32_t AddRef();
    std::uint32_t Release();

    std::uint32_t GetReferenceCount() const { return m_references.load(); }

protected:
    // The interface name ("IDirect3DDevice9" and the like) is the prefix of the object's calls in the log.
    explicit D3D9Object(const char* interfaceName);
    virtual ~D3D9Object();

    // Records "<interface>::<function>(<arguments>)" while the call log is on; the first form a call without
    // arguments. The second is always inlined (see CallLog::Record), so that a call that is not recorded
    // passes and formats nothing.
    void RecordCall(const char* function) const
    {
        if (IsRecording())
            D3D9StandIn::GetCallLog().RecordArguments(m_interfaceName, function, {});
    }
#if defined(__clang__)
    // clang (the fuzz targets' compiler) has no __builtin_va_arg_pack: the arguments go as a va_list.
    void RecordCall(const char* function, const char* format, ...) const __attribute__((format(printf, 3, 4)));
#else
    [[gnu::always_inline]] void RecordCall(const char* function, const char* format, ...) const
        __attribute__((format(printf, 3, 4)))
    {
        if (IsRecording())
            D3D9StandIn::GetCallLog().RecordPrintf(m_interfaceName, function, format, __builtin_va_arg_pack());
    }
#endif
    // Whether calls are recorded: arguments that take work to describe are described only then.
    static bool IsRecording() { return D3D9StandIn::GetCallLog().IsEnabled(); }

    // AddRef and Release without a record in the call log: references the stand-in takes for itself.
    void AddRefUnrecorded();
    void ReleaseUnrecorded();

private:
    const char* m_interfaceName;
    std::atomic<std::uint32_t> m_references{1};
};
