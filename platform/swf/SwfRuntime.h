#pragma once

#include "platform/common/CallLog.h"
#include "platform/swf/SwfDeclaration.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/swf/SwfTypes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Records of one kind that tests read (SwfStandIn.h): the latest SwfStandIn::LOG_CAPACITY, safe from
// any thread.
template <typename Record>
class SwfRecords
{
public:
    void Add(Record record)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_records.size() == SwfStandIn::LOG_CAPACITY)
            m_records.pop_front();
        m_records.push_back(std::move(record));
        ++m_added;
    }

    // The records added since the count seen (of those still kept), which becomes the count added.
    std::vector<Record> Since(std::uint64_t& seen) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::uint64_t fresh = std::min<std::uint64_t>(m_added - std::min(seen, m_added), m_records.size());
        seen = m_added;
        return std::vector<Record>(m_records.end() - static_cast<std::ptrdiff_t>(fresh), m_records.end());
    }

    std::vector<Record> Get() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::vector<Record>(m_records.begin(), m_records.end());
    }

    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_records.clear();
    }

private:
    mutable std::mutex m_lock;
    std::deque<Record> m_records;
    // Every record ever added; Clear keeps the count.
    std::uint64_t m_added = 0;
};

// The library's process-wide state, inside the stand-in: what SwfInit and the setters installed (used
// under the callers' lock), and the recording SwfStandIn.h reads, which is safe from any thread.
struct SwfRuntime
{
    // Removes every callback and the renderer.
    void RemoveCallbacks();
    // Calls the external-function callback as the player's script would: its answer, false without one.
    bool CallExternal(SwfPlayer* player, std::string_view name);

    bool initialised = false;
    SwfWarningCallback warningCallback = nullptr;
    void* warningUserData = nullptr;
    SwfTraceCallbackUTF8 traceCallback = nullptr;
    void* traceUserData = nullptr;
    SwfExternalFunctionCallbackUTF8 externalFunction = nullptr;
    SwfTranslateCallbackUTF16 translate = nullptr;
    SwfReleaseTranslationCallbackUTF16 releaseTranslation = nullptr;
    SwfTextureCreateCallback createTexture = nullptr;
    SwfTextureDestroyCallback destroyTexture = nullptr;
    SwfDrawContext* draw = nullptr;
    std::function<void(SwfPlayer*)> tickHook;
    std::function<void(SwfPlayer*)> destroyHook;

    std::atomic<std::int32_t> livePlayers{0};
    std::atomic<std::int32_t> liveLibraries{0};
    std::atomic<std::int32_t> liveTextureHandles{0};
    std::atomic<std::uint32_t> nextNumber{1};
    std::atomic<std::uint32_t> nextTextureNumber{1};
    std::atomic<std::uint64_t> moviesLoaded{0};
    std::atomic<std::uint64_t> ticks{0};
    std::atomic<std::uint64_t> draws{0};
    CallLog calls{SwfStandIn::LOG_CAPACITY};
    SwfRecords<SwfDrawRecord> drawRecords;
    SwfRecords<SwfScriptCallRecord> scriptCalls;
    SwfRecords<SwfEventRecord> events;
    SwfRecords<SwfValueWriteRecord> valueWrites;
    std::atomic<bool> recordValueWrites{true};
    // Off: only script calls (without their variables) and events are kept (SwfStandIn::SetRecording).
    std::atomic<bool> recordLogs{true};
};

SwfRuntime& GetSwfRuntime();

// A value as SwfVariables shows it.
std::string SwfValueText(const SwfValue& value);

// The player's variables now (see SwfVariables).
SwfVariables SnapshotVariables(const SwfPlayer& player);
