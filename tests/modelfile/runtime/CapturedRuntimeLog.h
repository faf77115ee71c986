/*
 * Lets a test read back what the runtime logged. The static Receive is handed to the runtime with
 * the object's address as user data and appends each message to a list under a mutex; the queries
 * work on copies of that list. Captures must end in the reverse order of their construction,
 * because each one puts back the callback it found.
 */
#pragma once

#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Installs itself as the runtime's log callback while it lives, records every message with its type,
// origin, source file and line, then puts the previous callback back.
//
//   CapturedRuntimeLog log;
//   EXPECT_FALSE(PointerHashAdd(hash, key, value));
//   EXPECT_EQ(log.Entries().at(0).message, "Out of space in pointer hash table");
class CapturedRuntimeLog
{
public:
    struct Entry
    {
        std::int32_t type;
        std::int32_t origin;
        std::string sourceFile;
        std::int32_t line;
        std::string message;
    };

    CapturedRuntimeLog() : m_previous(modelfile::GetLogCallback()) { modelfile::SetLogCallback({&CapturedRuntimeLog::Receive, this}); }
    ~CapturedRuntimeLog() { modelfile::SetLogCallback(m_previous); }
    // The runtime holds this object's address while it is installed, so a copy would not receive
    // anything and would restore the callback a second time.
    CapturedRuntimeLog(const CapturedRuntimeLog&) = delete;
    CapturedRuntimeLog& operator=(const CapturedRuntimeLog&) = delete;

    std::vector<Entry> Entries() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_entries;
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        // Entries takes the lock itself; taking it here as well would lock a std::mutex twice on
        // one thread.
        for (const Entry& entry : Entries())
            texts.push_back(entry.message);
        return texts;
    }

    bool Contains(const std::string& text) const
    {
        const std::vector<std::string> texts = Messages();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& message) { return message.find(text) != std::string::npos; });
    }

    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.clear();
    }

private:
    static void Receive(std::int32_t type, std::int32_t origin, const char* sourceFile, std::int32_t line,
                        const char* message, void* userData)
    {
        auto* self = static_cast<CapturedRuntimeLog*>(userData);
        std::lock_guard<std::mutex> guard(self->m_lock);
        // The texts are copied into strings, so entries do not depend on the caller's buffers. A
        // null source file becomes an empty text, because a std::string must not be built from
        // null.
        self->m_entries.push_back({type, origin, sourceFile != nullptr ? sourceFile : "", line, message});
    }

    modelfile::RuntimeLogCallback m_previous;
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
};
