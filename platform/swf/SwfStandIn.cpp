/*
 * Gives tests their view of the library's state and holds the one SwfRuntime that the player
 * functions write to. Variables are read by walking the declaration from its root: AddObject
 * writes every value under a path, and FindInObject follows the same spelling back to a single
 * place, so the two must change together. The record getters return copies, whole or since a count
 * the caller keeps. Other functions play the host's part by firing external calls and warnings,
 * install hooks, or reset the recording between tests.
 */
#include "platform/swf/SwfStandIn.h"

#include "platform/swf/SwfDrawContext.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"

#include <charconv>
#include <utility>

namespace
{
// Nested names are joined with dots and elements get an index: an object "hud" with the value
// "lives" gives "hud.lives", and an array "slots" of two gives "slots[0]" and "slots[1]". An empty
// array or an undefined member writes nothing. The objects must form a tree, as a member leading
// back to an object above it would recurse without end.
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
// The element of an array member the rest of a path names ("[3]", as AddObject writes it), when it has one.
std::optional<std::size_t> ElementNamed(const SwfMember& member, std::string_view rest)
{
    std::size_t element = 0;
    // The shortest element is "[0]", three characters.
    if (rest.size() < 3 || rest.front() != '[')
        return std::nullopt;
    // The parse result needs no check, because the comparison below writes the index back and
    // wants the same text. "[03]" parses as 3 but is written "[3]", and "[x]" leaves 0, written
    // "[0]"; both are refused.
    std::from_chars(rest.data() + 1, rest.data() + rest.size(), element);
    if (element >= member.elements.size() || rest != "[" + std::to_string(element) + "]")
        return std::nullopt;
    return element;
}

// Visits the object's members as AddObject does and keeps the last place whose path is the rest: the one
// whose value a snapshot keeps, should two paths be written alike.
void FindInObject(const SwfDeclaration& declaration, std::uint32_t object, std::string_view rest,
                  std::optional<SwfVariablePlace>& found)
{
    const SwfVector<SwfMember>& members = declaration.objects[object].members;
    for (std::uint32_t index = 0; index < members.size(); ++index)
    {
        const SwfMember& member = members[index];
        const std::string_view name(member.name);
        // A shared beginning is not yet a match: for the path "scores", a value named "score"
        // leaves "s" and is passed over below.
        if (!rest.starts_with(name))
            continue;
        const std::string_view after = rest.substr(name.size());
        switch (member.kind)
        {
        case SwfMemberKind::Value:
            // The loop goes on after a match. With a value named "a.b" and an object "a" holding a
            // value "b", both spell "a.b" and the later member wins, as in AddObject.
            if (after.empty())
                found = SwfVariablePlace{object, index, std::nullopt};
            break;
        case SwfMemberKind::Array:
            if (const std::optional<std::size_t> element = ElementNamed(member, after))
                found = SwfVariablePlace{object, index, element};
            break;
        case SwfMemberKind::Object:
            // Each level uses up at least the dot, so the path's length bounds the recursion.
            if (after.starts_with('.'))
                FindInObject(declaration, member.object, after.substr(1), found);
            break;
        case SwfMemberKind::Undefined:
            break;
        }
    }
}
} // namespace

// Leaves initialised, the user data pointers and the tick and destroy hooks as they are. With draw
// gone, SwfPlayerDraw returns SWF_ERROR_NO_RENDERER.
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
    // Logged before the callback runs, and even when there is none. The view may lack a
    // terminator, hence the length in the format; a null player is logged as 0.
    calls.Record("SwfExternalCall", "player %u, %.*s", player != nullptr ? player->number : 0,
                 static_cast<int>(name.size()), name.data());
    if (externalFunction == nullptr)
        return false;
    // The callback gets a terminated name.
    const std::string text(name);
    // The call points into the local text, so the callback must copy the name if it wants to keep
    // it.
    const SwfExternalCallUTF8 call{text.c_str(), static_cast<std::uint32_t>(text.size())};
    return externalFunction(player, &call);
}

SwfRuntime& GetSwfRuntime()
{
    // Built on first use, which C++ makes happen once even when threads race for it.
    static SwfRuntime runtime;
    return runtime;
}

std::optional<SwfVariablePlace> FindSwfVariable(const SwfDeclaration& declaration, std::string_view path)
{
    std::optional<SwfVariablePlace> found;
    FindInObject(declaration, SwfDeclaration::ROOT, path, found);
    return found;
}

SwfVariables SnapshotVariables(const SwfPlayer& player)
{
    SwfVariables variables;
    AddObject(player.declaration, SwfDeclaration::ROOT, "", variables);
    return variables;
}

// The live log itself, unlike the getters below, which return copies.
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

void SwfStandIn::SetCallVariableRecording(bool recording)
{
    GetSwfRuntime().recordCallVariables.store(recording);
}

// Overrides an earlier SetValueRecording. Script calls and events are not switched here: their
// records are added either way.
void SwfStandIn::SetRecording(bool recording)
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.recordDraws.store(recording);
    runtime.recordValueWrites.store(recording);
    runtime.calls.SetEnabled(recording);
}

// Three separate loads, so the counts may come from slightly different moments if another thread
// ticks or draws meanwhile.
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

// Numbers start at 1, which leaves 0 to stand for no player.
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

// Returns the same text a snapshot holds under that path, so a string value comes back in its
// quotes: idle is returned as "idle" with the quote marks included. Nothing for a null player or
// an unknown path.
std::optional<std::string> SwfStandIn::GetVariable(const SwfPlayer* player, std::string_view path)
{
    const std::optional<SwfVariablePlace> place = player != nullptr ? FindSwfVariable(player->declaration, path) : std::nullopt;
    if (!place.has_value())
        return std::nullopt;
    const SwfMember& member = player->declaration.objects[place->object].members[place->member];
    // The element is set only for an array's place; otherwise the member's own value is the one
    // meant.
    return SwfValueText(place->element.has_value() ? member.elements[*place->element] : member.value);
}

// Finds the field by its declared path but returns the player's current text, which is the
// translation if one was taken. The first of two fields with the same path answers.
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

// The texture is read through the handle, so a bitmap without a substitute shows a null texture.
// In the destroy hook the handles are still there to read.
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

// Start with seen at 0 and pass the same variable again: with 5 seen and 8 added, the last three
// come back and seen becomes 8. Records already overwritten or cleared are left out.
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

// Takes the same path as the strings a script call emits, so the log entry looks the same. A null
// name is sent as an empty one.
bool SwfStandIn::FireExternalCall(SwfPlayer* player, const char* name)
{
    return GetSwfRuntime().CallExternal(player, name != nullptr ? name : "");
}

void SwfStandIn::InjectWarning(SwfPlayer* player, std::int32_t code, const char* text)
{
    const SwfRuntime& runtime = GetSwfRuntime();
    // Lives on the stack, so the callback may use the pointer only until it returns.
    const SwfWarning warning{code, text != nullptr ? text : ""};
    if (runtime.warningCallback != nullptr)
        runtime.warningCallback(runtime.warningUserData, player, code, &warning);
}

// Replaces the earlier hook; an empty function removes it.
void SwfStandIn::SetTickHook(std::function<void(SwfPlayer*)> hook)
{
    GetSwfRuntime().tickHook = std::move(hook);
}

void SwfStandIn::SetDestroyHook(std::function<void(SwfPlayer*)> hook)
{
    GetSwfRuntime().destroyHook = std::move(hook);
}

// The running totals inside the record lists survive, so a count held for the Since getters stays
// usable. The recording switches and the counters stay too.
void SwfStandIn::ClearLogs()
{
    SwfRuntime& runtime = GetSwfRuntime();
    runtime.calls.Clear();
    runtime.drawRecords.Clear();
    runtime.scriptCalls.Clear();
    runtime.events.Clear();
    runtime.valueWrites.Clear();
}

// Live counts are left alone, since they follow objects that may still exist, and so are the
// callbacks. Numbering starts again at 1, so a player kept across this call can share its number
// with a new one.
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
    runtime.recordCallVariables.store(false);
    SetRecording(true);
}
