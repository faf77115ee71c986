#pragma once

#include "platform/common/CallLog.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/swf/SwfTypes.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// The library's process-wide state, inside the stand-in: what SwfInit and the setters installed (used
// under the callers' lock), and the recording SwfStandIn.h reads, which is safe from any thread.
struct SwfRuntime
{
    void RecordDraw(const SwfDrawRecord& record);

    bool initialised = false;
    SwfWarningCallback warningCallback = nullptr;
    void* warningUserData = nullptr;
    SwfTraceCallbackUTF8 traceCallback = nullptr;
    void* traceUserData = nullptr;
    SwfDrawContext* draw = nullptr;
    std::function<void(SwfPlayer*)> tickHook;

    std::atomic<std::int32_t> livePlayers{0};
    std::atomic<std::int32_t> liveLibraries{0};
    std::atomic<std::uint32_t> nextNumber{1};
    std::atomic<std::uint64_t> moviesLoaded{0};
    std::atomic<std::uint64_t> ticks{0};
    std::atomic<std::uint64_t> draws{0};
    CallLog calls{SwfStandIn::LOG_CAPACITY};
    std::mutex drawLock;
    std::deque<SwfDrawRecord> drawRecords;
};

SwfRuntime& GetSwfRuntime();
