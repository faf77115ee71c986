#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The record of every call made on the stand-in Direct3D 9 objects, in call order, one text per call:
// the interface and function followed by the arguments, for example
// "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF0000FF, 1, 0)". Tests read it to check what the
// engine asked of the device. Thread-safe: the device is created multithreaded.
class D3D9CallLog
{
public:
    // Appends one call without arguments, or one whose arguments are formatted like printf.
    void Record(const char* function);
    void Record(const char* function, const char* format, ...) __attribute__((format(printf, 3, 4)));

    std::vector<std::string> GetCalls() const;
    // The calls whose text starts with the prefix ("IDirect3DDevice9::SetRenderState" for example).
    std::vector<std::string> GetCalls(std::string_view prefix) const;
    std::size_t Count(std::string_view prefix) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
};
