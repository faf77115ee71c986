#include "platform/common/CallLog.h"

#include <cstdarg>
#include <cstdio>

void CallLog::Record(const char* function)
{
    Append(std::string(function) + "()");
}

void CallLog::Record(const char* function, const char* format, ...)
{
    char arguments[512];
    va_list list;
    va_start(list, format);
    std::vsnprintf(arguments, sizeof(arguments), format, list);
    va_end(list);

    std::string call(function);
    call += '(';
    call += arguments;
    call += ')';
    Append(std::move(call));
}

void CallLog::Append(std::string call)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_capacity > 0 && m_calls.size() == m_capacity)
        m_calls.pop_front();
    m_calls.push_back(std::move(call));
}

std::vector<std::string> CallLog::GetCalls() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::vector<std::string>(m_calls.begin(), m_calls.end());
}

std::vector<std::string> CallLog::GetCalls(std::string_view prefix) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> matching;
    for (const std::string& call : m_calls)
        if (call.starts_with(prefix))
            matching.push_back(call);
    return matching;
}

std::size_t CallLog::Count(std::string_view prefix) const
{
    return GetCalls(prefix).size();
}

void CallLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.clear();
}
