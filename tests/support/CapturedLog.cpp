/*
 * Installs itself as the log sink and reinstates the displaced one on destruction, so nested
 * captures must end in reverse order.
 */
#include "tests/support/CapturedLog.h"

CapturedLog::CapturedLog() : m_previous(SetLogSink(this)) {}

CapturedLog::~CapturedLog()
{
    SetLogSink(m_previous);
}

std::vector<std::string> CapturedLog::Messages() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

bool CapturedLog::Contains(const std::string& text) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Each message is searched by itself; an empty text matches as soon as one message exists.
    for (const std::string& message : m_messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}

void CapturedLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_messages.clear();
}

void CapturedLog::Write(const char* message)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_messages.emplace_back(message);
}
