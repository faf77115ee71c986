#include "platform/swf/SwfStandIn.h"

#include "platform/swf/SwfDrawContext.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"

#include <cstdio>
#include <utility>

std::string SwfValueText(const SwfValue& value)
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
    {
        std::string quoted = "\"";
        quoted.append(value.text).push_back('"');
        return quoted;
    }
    }
    return {};
}

namespace
{
void AddObject(const SwfDeclaration& declaration, std::uint32_t object, const std::string& prefix,
               SwfVariables& variables)
{
    for (const SwfMember& member : declaration.objects[object].members)
    {
        const std::string path = prefix + std::string(member.name);
        switch (member.kind)
        {
        case SwfMemberKind::Value:
            variables[path] = SwfValueText(member.value);
            break;
        case SwfMemberKind::Array:
            for (std::size_t index = 0; index < member.elements.size(); ++index)
                variables[path + "[" + std::to_string(index) + "]"] = SwfValueText(member.elements[index]);
            break;
        case SwfMemberKind::Object:
            AddObject(declaration, member.object, path + ".", variables);
            break;
        case SwfMemberKind::Undefined:
            break;
        }
    }
}
} // namespace

void SwfRuntime::RemoveCallbacks()
{
    warningCallback = nullptr;
    traceCallback = nullptr;
    externalFunction = nullptr;
    translate = nullptr;
    releaseTranslation = nullptr;
    createTexture = nullptr;
    destroyTexture = nullptr;
    draw = nullptr;
}

bool SwfRuntime::CallExternal(SwfPlayer* player, std::string_view name)
{
    calls.Record("SwfExternalCall", "player %u, %.*s", player != nullptr ? player->number : 0,
                 static_cast<int>(name.size()), name.data());
    if (externalFunction == nullptr)
        return false;
    // The callback gets a terminated name.
    const std::string text(name);
    const SwfExternalCallUTF8 call{text.c_str(), static_cast<std::uint32_t>(text.size())};
    return externalFunction(player, &call);
}

SwfRuntime& GetSwfRuntime()
{
    static SwfRuntime runtime;
    return runtime;
}

SwfVariables SnapshotVariables(const SwfPlayer& player)
{
    SwfVariables variables;
    AddObject(player.declaration, SwfDeclaration::ROOT, "", variables);
    return variables;
}

CallLog& SwfStandIn::GetCallLog()
{
    return GetSwfRuntime().calls;
}

std::vector<SwfDrawRecord> SwfStandIn::GetDraws()
{
    return GetSwfRuntime().drawRecords.Get();
}

std::vector<SwfScriptCallRecord> SwfStandIn::GetScriptCalls()
{
    return GetSwfRuntime().scriptCalls.Get();
}

std::vector<SwfEventRecord> SwfStandIn::GetEvents()
{
    return GetSwfRuntime().events.Get();
}

std::vector<SwfValueWriteRecord> SwfStandIn::GetValueWrites()
{
    return GetSwfRuntime().valueWrites.Get();
}

void SwfStandIn::SetValueRecording(bool recording)
{
    GetSwfRuntime().recordValueWrites.store(recording);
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

std::int32_t SwfStandIn::GetLiveTextureHandleCount()
{
    return GetSwfRuntime().liveTextureHandles.load();
}

std::uint32_t SwfStandIn::GetPlayerNumber(const SwfPlayer* player)
{
    return player != nullptr ? player->number : 0;
}

SwfDrawContext* SwfStandIn::GetSwfDraw()
{
    return GetSwfRuntime().draw;
}

SwfVariables SwfStandIn::GetVariables(const SwfPlayer* player)
{
    return player != nullptr ? SnapshotVariables(*player) : SwfVariables();
}

std::optional<std::u16string> SwfStandIn::GetTextFieldText(const SwfPlayer* player, std::string_view path)
{
    if (player == nullptr)
        return std::nullopt;
    const SwfVector<SwfTextField>& fields = player->declaration.textFields;
    for (std::size_t index = 0; index < fields.size(); ++index)
        if (std::string_view(fields[index].path) == path)
            return std::u16string(player->fieldTexts[index]);
    return std::nullopt;
}

std::vector<SwfBitmapRecord> SwfStandIn::GetBitmaps(const SwfPlayer* player)
{
    std::vector<SwfBitmapRecord> bitmaps;
    if (player == nullptr)
        return bitmaps;
    for (std::size_t index = 0; index < player->bitmaps.size(); ++index)
    {
        const SwfBitmapState& state = player->bitmaps[index];
        bitmaps.push_back({std::string(player->declaration.bitmaps[index]), state.asked, state.handle,
                           state.handle != nullptr ? state.handle->texture : nullptr, state.width, state.height});
    }
    return bitmaps;
}

std::vector<SwfScriptCallRecord> SwfStandIn::GetScriptCallsSince(std::uint64_t& seen)
{
    return GetSwfRuntime().scriptCalls.Since(seen);
}

std::vector<SwfEventRecord> SwfStandIn::GetEventsSince(std::uint64_t& seen)
{
    return GetSwfRuntime().events.Since(seen);
}

std::vector<SwfValueWriteRecord> SwfStandIn::GetValueWritesSince(std::uint64_t& seen)
{
    return GetSwfRuntime().valueWrites.Since(seen);
}

std::string SwfStandIn::GetScriptName(const SwfPlayer* player)
{
    return player != nullptr ? std::string(player->declaration.script) : std::string();
}

bool SwfStandIn::FireExternalCall(SwfPlayer* player, const char* name)
{
    return GetSwfRuntime().CallExternal(player, name != nullptr ? name : "");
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

void SwfStandIn::SetDestroyHook(std::function<void(SwfPlayer*)> hook)
{
    GetSwfRuntime().destroyHook = std::move(hook);
}

void SwfStandIn::ClearLogs()
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Clear();
    runtime.drawRecords.Clear();
    runtime.scriptCalls.Clear();
    runtime.events.Clear();
    runtime.valueWrites.Clear();
}

void SwfStandIn::Restore()
{
    SwfRuntime& runtime = GetSwfRuntime();
    ClearLogs();
    runtime.moviesLoaded.store(0);
    runtime.ticks.store(0);
    runtime.draws.store(0);
    runtime.nextNumber.store(1);
    runtime.nextTextureNumber.store(1);
    runtime.tickHook = nullptr;
    runtime.destroyHook = nullptr;
    runtime.recordValueWrites.store(true);
    runtime.calls.SetEnabled(true);
}
