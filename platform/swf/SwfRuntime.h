#pragma once

#include "platform/common/CallLog.h"
#include "platform/swf/SwfDeclaration.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/swf/SwfTypes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Records of one kind that tests read (SwfStandIn.h): the latest SwfStandIn::LOG_CAPACITY, safe from
// any thread. The slots for all of them are taken with the first record and, once full, each record is
// written over the oldest one's (as the call log does): a long run's memory stays where its first show
// left it instead of growing, show after show, until the log is full.
template <typename Record>
class SwfRecords
{
public:
    void Add(Record record)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_records.reserve(SwfStandIn::LOG_CAPACITY);
        if (m_records.size() < SwfStandIn::LOG_CAPACITY)
            m_records.push_back(std::move(record));
        else
        {
            m_records[m_oldest] = std::move(record);
            m_oldest = (m_oldest + 1) % m_records.size();
        }
        ++m_added;
    }

    // The records added since the count seen (of those still kept), which becomes the count added.
    std::vector<Record> Since(std::uint64_t& seen) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::uint64_t fresh = std::min<std::uint64_t>(m_added - std::min(seen, m_added), m_records.size());
        seen = m_added;
        return Latest(static_cast<std::size_t>(fresh));
    }

    std::vector<Record> Get() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return Latest(m_records.size());
    }

    // Gives the records' memory back as well: a cleared log holds no more than a new one, whatever it held.
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Record>().swap(m_records);
        m_oldest = 0;
    }

private:
    // Under m_lock: the latest count records kept, oldest first.
    std::vector<Record> Latest(std::size_t count) const
    {
        std::vector<Record> latest;
        latest.reserve(count);
        const std::size_t kept = m_records.size();
        for (std::size_t i = kept - count; i < kept; ++i)
            latest.push_back(m_records[(m_oldest + i) % kept]);
        return latest;
    }

    mutable std::mutex m_lock;
    // Once the log is full, m_records[m_oldest] is the oldest record and the next one replaces it.
    std::vector<Record> m_records;
    std::size_t m_oldest = 0;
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
    std::atomic<bool> recordCallVariables{false};
    // Off: the draws keep nothing more (SwfStandIn::SetRecording).
    std::atomic<bool> recordDraws{true};
};

SwfRuntime& GetSwfRuntime();

// A value as SwfVariables shows it: a player's value, or a copy with the same fields (its text any string).
template <typename Value>
std::string SwfValueText(const Value& value)
{
    switch (value.type)
    {
    case SwfValueType::Boolean:
        return value.boolean ? "true" : "false";
    case SwfValueType::S32:
        return std::to_string(value.s32);
    case SwfValueType::U32:
        return std::to_string(value.u32);
    case SwfValueType::F32:
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value.f32));
        return text;
    }
    case SwfValueType::String:
        return "\"" + std::string(value.text.data(), value.text.size()) + "\"";
    }
    return {};
}

// Where a variable's path, as SwfVariables names it, leads in the declaration: the object, the index of
// the member there and, for an array's element, the element.
struct SwfVariablePlace
{
    std::uint32_t object;
    std::uint32_t member;
    std::optional<std::size_t> element;
};

// Nothing for a path that names no value or element.
std::optional<SwfVariablePlace> FindSwfVariable(const SwfDeclaration& declaration, std::string_view path);

// The player's variables now (see SwfVariables).
SwfVariables SnapshotVariables(const SwfPlayer& player);
