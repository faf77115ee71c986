#include "platform/common/CallLog.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Longest call text kept; longer arguments are cut, the closing parenthesis kept.
constexpr std::size_t MAXIMUM_CALL_LENGTH = 1024;
} // namespace

void CallLog::Record(const char* function)
{
    RecordArguments(nullptr, function, {});
}

void CallLog::Record(const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RecordFormatted(nullptr, function, format, arguments);
    va_end(arguments);
}

void CallLog::RecordFormatted(const char* scope, const char* function, const char* format, va_list arguments)
{
    if (!m_enabled.load(std::memory_order_relaxed))
        return;
    char text[MAXIMUM_CALL_LENGTH];
    const int written = std::vsnprintf(text, sizeof(text), format, arguments);
    const std::size_t length = written < 0 ? 0 : std::min(static_cast<std::size_t>(written), sizeof(text) - 1);
    RecordArguments(scope, function, std::string_view(text, length));
}

void CallLog::RecordArguments(const char* scope, const char* function, std::string_view arguments)
{
    if (!m_enabled.load(std::memory_order_relaxed))
        return;
    // Built on the stack, then copied into the log's own text: no allocation once the log is full.
    char call[MAXIMUM_CALL_LENGTH];
    std::size_t length = 0;
    // Keeps room for the closing parenthesis.
    const auto append = [&](std::string_view text) {
        const std::size_t count = std::min(text.size(), MAXIMUM_CALL_LENGTH - 1 - length);
        text.copy(call + length, count);
        length += count;
    };
    if (scope != nullptr)
    {
        append(scope);
        append("::");
    }
    append(function);
    append("(");
    append(arguments);
    call[length++] = ')';
    Append(std::string_view(call, length));
}

void CallLog::Append(std::string_view call)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_capacity == 0 || m_calls.size() < m_capacity)
    {
        m_calls.emplace_back(call);
        return;
    }
    m_calls[m_oldest].assign(call);
    m_oldest = (m_oldest + 1) % m_capacity;
}

void CallLog::SetEnabled(bool enabled)
{
    m_enabled.store(enabled, std::memory_order_relaxed);
}

const std::string& CallLog::At(std::size_t i) const
{
    return m_calls[(m_oldest + i) % m_calls.size()];
}

std::vector<std::string> CallLog::GetCalls() const
{
    return GetCalls({});
}

std::vector<std::string> CallLog::GetCalls(std::string_view prefix) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> matching;
    for (std::size_t i = 0; i < m_calls.size(); ++i)
        if (At(i).starts_with(prefix))
            matching.push_back(At(i));
    return matching;
}

std::size_t CallLog::Count(std::string_view prefix) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<std::size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& call) { return call.starts_with(prefix); }));
}

void CallLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.clear();
    m_oldest = 0;
}
