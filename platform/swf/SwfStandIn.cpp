#include "platform/swf/SwfStandIn.h"

#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"

#include <utility>

void SwfRuntime::RecordDraw(const SwfDrawRecord& record)
{
    std::lock_guard<std::mutex> guard(drawLock);
    if (drawRecords.size() == SwfStandIn::LOG_CAPACITY)
        drawRecords.pop_front();
    drawRecords.push_back(record);
}

SwfRuntime& GetSwfRuntime()
{
    static SwfRuntime runtime;
    return runtime;
}

CallLog& SwfStandIn::GetCallLog()
{
    return GetSwfRuntime().calls;
}

std::vector<SwfDrawRecord> SwfStandIn::GetDraws()
{
    SwfRuntime& runtime = GetSwfRuntime();
    std::lock_guard<std::mutex> guard(runtime.drawLock);
    return std::vector<SwfDrawRecord>(runtime.drawRecords.begin(), runtime.drawRecords.end());
}

SwfCounts SwfStandIn::GetCounts()
{
    const SwfRuntime& runtime = GetSwfRuntime();
    return SwfCounts{runtime.moviesLoaded.load(), runtime.ticks.load(), runtime.draws.load()};
}

std::int32_t SwfStandIn::GetLivePlayerCount()
{
    return GetSwfRuntime().livePlayers.load();
}

std::int32_t SwfStandIn::GetLiveLibraryCount()
{
    return GetSwfRuntime().liveLibraries.load();
}

std::uint32_t SwfStandIn::GetPlayerNumber(const SwfPlayer* player)
{
    return player != nullptr ? player->number : 0;
}

SwfDrawContext* SwfStandIn::GetSwfDraw()
{
    return GetSwfRuntime().draw;
}

void SwfStandIn::InjectWarning(SwfPlayer* player, std::int32_t code, const char* text)
{
    const SwfRuntime& runtime = GetSwfRuntime();
    const SwfWarning warning{code, text != nullptr ? text : ""};
    if (runtime.warningCallback != nullptr)
        runtime.warningCallback(runtime.warningUserData, player, code, &warning);
}

void SwfStandIn::SetTickHook(std::function<void(SwfPlayer*)> hook)
{
    GetSwfRuntime().tickHook = std::move(hook);
}

void SwfStandIn::ClearLogs()
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Clear();
    std::lock_guard<std::mutex> guard(runtime.drawLock);
    runtime.drawRecords.clear();
}

void SwfStandIn::Restore()
{
    SwfRuntime& runtime = GetSwfRuntime();
    ClearLogs();
    runtime.moviesLoaded.store(0);
    runtime.ticks.store(0);
    runtime.draws.store(0);
    runtime.nextNumber.store(1);
    runtime.tickHook = nullptr;
}
