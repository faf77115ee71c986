#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The record of the calls made on a stand-in, in call order, one text per call: the function followed
// by the arguments, for example "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF0000FF, 1, 0)". Tests
// read it to check what the engine asked of the stand-in. A log with a capacity keeps only the latest
// calls, so that a long run does not grow it without end. Thread-safe.
class CallLog
{
public:
    // 0 keeps every call.
    explicit CallLog(std::size_t capacity = 0) : m_capacity(capacity) {}

    // Appends one call without arguments, or one whose arguments are formatted like printf.
    void Record(const char* function);
    void Record(const char* function, const char* format, ...) __attribute__((format(printf, 3, 4)));

    std::vector<std::string> GetCalls() const;
    // The calls whose text starts with the prefix ("IDirect3DDevice9::SetRenderState" for example).
    std::vector<std::string> GetCalls(std::string_view prefix) const;
    std::size_t Count(std::string_view prefix) const;
    void Clear();

private:
    void Append(std::string call);

    const std::size_t m_capacity;
    mutable std::mutex m_lock;
    std::deque<std::string> m_calls;
};
