#pragma once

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

    // Records "<interface>::<function>(<arguments>)"; the first form a call without arguments.
    void RecordCall(const char* function) const;
    void RecordCall(const char* function, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    // AddRef and Release without a record in the call log: references the stand-in takes for itself.
    void AddRefUnrecorded();
    void ReleaseUnrecorded();

private:
    const char* m_interfaceName;
    std::atomic<std::uint32_t> m_references{1};
};
