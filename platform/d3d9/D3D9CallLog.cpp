/*
 * Turns each call into finished text and appends it to one vector, guarded by a mutex for writers
 * and readers alike; readers get copies.
 */
#include "platform/d3d9/D3D9CallLog.h"

#include <cstdarg>
#include <cstdio>

void D3D9CallLog::Record(const char* function)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back(std::string(function) + "()");
}

void D3D9CallLog::Record(const char* function, const char* format, ...)
{
    char arguments[512];
    va_list list;
    va_start(list, format);
    // Text beyond 511 characters is cut off, so a long argument list is recorded shortened.
    std::vsnprintf(arguments, sizeof(arguments), format, list);
    va_end(list);

    std::string call(function);
    call += '(';
    call += arguments;
    call += ')';
    // Taken only after formatting, so other threads wait for the append alone.
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back(std::move(call));
}

std::vector<std::string> D3D9CallLog::GetCalls() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
}

std::vector<std::string> D3D9CallLog::GetCalls(std::string_view prefix) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> matching;
    for (const std::string& call : m_calls)
        if (call.starts_with(prefix))
            matching.push_back(call);
    return matching;
}

std::size_t D3D9CallLog::Count(std::string_view prefix) const
{
    // GetCalls takes the lock itself; holding the non-recursive mutex here as well would deadlock.
    return GetCalls(prefix).size();
}

void D3D9CallLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.clear();
}
