#pragma once

#include "foundation/diagnostics/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Captures every log message while it lives, then restores the previous sink.
//
//   CapturedLog log;
//   DoSomething();
//   EXPECT_THAT(log.Messages(), ElementsAre("Something::Do: failed!\n"));
class CapturedLog : private LogSink
{
public:
    CapturedLog();
    ~CapturedLog() override;
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> Messages() const;
    // True when one captured message contains the given text.
    bool Contains(const std::string& text) const;
    void Clear();

private:
    void Write(const char* message) override;

    LogSink* m_previous;
    mutable std::mutex m_lock;
    std::vector<std::string> m_messages;
};
