#pragma once

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The record of the calls made on a stand-in, in call order, one text per call: the function followed
// by the arguments, for example "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF0000FF, 1, 0)". Tests
// read it to check what the engine asked of the stand-in. A log with a capacity keeps only the latest
// calls, so that a long run does not grow it without end; once full it writes each call over the
// oldest one's, so recording allocates nothing in a steady run. Stand-in calls are made every frame
// (hundreds), from the render thread and from workers, so recording stays cheap: a call keeps its scope
// and function by address (string constants, as the stand-ins' interface and function names are) and
// its arguments' text, formatted without printf for the conversions calls use all the time; the whole
// text is made when a test reads it. Thread-safe.
class CallLog
{
public:
    // 0 keeps every call. Constant: a log can be ready before any static initialiser records.
    constexpr explicit CallLog(std::size_t capacity = 0) : m_capacity(capacity) {}

    // Appends one call without arguments, or one whose arguments are formatted like printf. Scope and
    // function names below are kept by address: they outlive the log. A disabled log costs its callers
    // one test: the second form is always inlined (GCC hands its arguments on with
    // __builtin_va_arg_pack), so nothing is passed or formatted for a call that is not recorded.
    void Record(const char* function)
    {
        if (IsEnabled())
            RecordArguments(nullptr, function, {});
    }
#if defined(__clang__)
    // clang (the fuzz targets' compiler) has no __builtin_va_arg_pack: the arguments go as a va_list.
    void Record(const char* function, const char* format, ...) __attribute__((format(printf, 3, 4)));
#else
    [[gnu::always_inline]] void Record(const char* function, const char* format, ...) __attribute__((format(printf, 3, 4)))
    {
        if (IsEnabled())
            RecordPrintf(nullptr, function, format, __builtin_va_arg_pack());
    }
#endif
    // Appends "<scope>::<function>(<arguments>)", the scope left out when null and the arguments
    // formatted like vprintf (like printf in the second form): for stand-ins that record under an
    // interface name.
    void RecordFormatted(const char* scope, const char* function, const char* format, va_list arguments);
    void RecordPrintf(const char* scope, const char* function, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Appends "<scope>::<function>(<arguments>)" with the arguments' text ready made.
    void RecordArguments(const char* scope, const char* function, std::string_view arguments);

    // A disabled log records nothing (what it holds stays): for measurements of the engine, which a
    // real device does not slow down with a record of its calls. Enabled when made.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled.load(std::memory_order_relaxed); }

    std::vector<std::string> GetCalls() const;
    // The calls whose text starts with the prefix ("IDirect3DDevice9::SetRenderState" for example).
    std::vector<std::string> GetCalls(std::string_view prefix) const;
    std::size_t Count(std::string_view prefix) const;
    void Clear();

private:
    // A call as recorded: its text is made when read.
    struct Call
    {
        const char* scope;
        const char* function;
        std::string arguments;
    };

    void Append(const char* scope, const char* function, std::string_view arguments);
    // Under m_lock: the text of the i-th call kept, oldest first.
    std::string TextAt(std::size_t i) const;

    const std::size_t m_capacity;
    std::atomic<bool> m_enabled{true};
    mutable std::mutex m_lock;
    // Once the log is full, m_calls[m_oldest] is the oldest call and the next one replaces it.
    std::vector<Call> m_calls;
    std::size_t m_oldest = 0;
};
