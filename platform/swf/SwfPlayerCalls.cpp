/*
 * Takes what a host sends into a movie: script calls by name, and mouse events. A name is first
 * stored in the player and stands from then on as a SwfFastName; both call functions pass it to
 * Call, which checks the arguments, records the call with its error and sends a declared
 * function's strings to the external callback. No script runs and no result is computed. Events
 * are checked for null and recorded, nothing more.
 */
#include "platform/swf/Swf.h"
#include "platform/swf/SwfObjects.h"
#include "platform/swf/SwfRuntime.h"

#include <new>
#include <string>
#include <string_view>

namespace
{
// Empty for a name of another player or an index past the list, which Call refuses as an invalid
// argument. The view points into fastNames, so it must not be held while names are added.
std::string_view FastNameText(const SwfPlayer& player, SwfFastName name)
{
    return name.player == &player && name.index < player.fastNames.size() ? std::string_view(player.fastNames[name.index])
                                                                           : std::string_view();
}

// A root function (object null) or a method of the object a path names: recorded, then its callback
// strings emitted. Callbacks may set values and call further functions of the movie meanwhile.
std::int32_t Call(SwfPlayer* player, SwfScriptValue* result, const SwfValuePath* object, SwfFastName name,
                  std::uint32_t argumentCount, bool method)
{
    SwfRuntime& runtime = GetSwfRuntime();
    const char* recordName = method ? "SwfPlayerCallMethodRS" : "SwfPlayerCallFunctionRS";
    // Reset before any check, so a refused call leaves a default value rather than a stale one;
    // nothing fills it later.
    if (result != nullptr)
        *result = SwfScriptValue{};
    if (player == nullptr)
    {
        runtime.calls.Record(recordName, "null");
        return SWF_ERROR_INVALID_ARGUMENT;
    }
    // A copy, since the log's %s needs a terminated string and a view promises none.
    const std::string text(FastNameText(*player, name));
    runtime.calls.Record(recordName, "player %u, %s", player->number, text.c_str());
    std::int32_t error = SWF_OK;
    // Any argument count but 0 is refused. A bad argument wins over the path's own error, which is
    // passed on only for an object of this player.
    if (text.empty() || argumentCount != 0 || (method && (object == nullptr || object->player != player)))
        error = SWF_ERROR_INVALID_ARGUMENT;
    else if (method && object->error != SWF_OK)
        error = object->error;
    // Methods are looked up on the root object alone. A path to a member or an element finds no
    // function, which is an error only in a strict declaration.
    const bool rootObject = !method || (object->member == SwfValuePath::NO_MEMBER && !object->element &&
                                        object->object == SwfDeclaration::ROOT);
    // The declaration's functions stay as they are while the player lives.
    const SwfFunction* function =
        error == SWF_OK && rootObject ? player->declaration.FindFunction(text, method) : nullptr;
    if (error == SWF_OK && function == nullptr && player->declaration.strict)
        error = SWF_ERROR_UNKNOWN_NAME;
    // Refused calls are recorded too, with their error. The record goes in before the strings are
    // emitted, so calls made by the callbacks follow it.
    try
    {
        runtime.scriptCalls.Add({player->number, text, method, error,
                                 runtime.recordLogs.load() ? SnapshotVariables(*player) : SwfVariables()});
    }
    catch (const std::bad_alloc&)
    {
        return SWF_ERROR_OUT_OF_MEMORY;
    }
    // One test covers two cases: a refused call has no function and returns its error, while an
    // unknown name in a permissive declaration returns SWF_OK with nothing emitted.
    if (function == nullptr)
        return error;
    // The callback's answers are ignored. The player must outlive the loop, which reads its
    // declaration between callbacks.
    for (const SwfString& emit : function->emits)
        runtime.CallExternal(player, emit);
    return SWF_OK;
}
} // namespace

// Equal texts share an index: "show" then "hide" get 0 and 1, and "show" again gets 0. Names are
// only appended, so an index holds for the player's life. The text is taken by length and needs no
// terminator.
SwfFastName SwfPlayerCreateFastNameUTF8(SwfPlayer* player, const char* name, std::uint32_t length)
{
    if (player == nullptr || name == nullptr)
        return {};
    const std::string_view text(name, length);
    for (std::size_t index = 0; index < player->fastNames.size(); ++index)
        if (std::string_view(player->fastNames[index]) == text)
            return {player, static_cast<std::uint32_t>(index)};
    try
    {
        player->fastNames.emplace_back(text);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
    return {player, static_cast<std::uint32_t>(player->fastNames.size() - 1)};
}

std::int32_t SwfPlayerCallFunctionRS(SwfPlayer* player, SwfScriptValue* result, SwfFastName name,
                                     std::uint32_t argumentCount, const SwfScriptValue*)
{
    return Call(player, result, nullptr, name, argumentCount, false);
}

std::int32_t SwfPlayerCallMethodRS(SwfPlayer* player, SwfScriptValue* result, const SwfValuePath* object,
                                   SwfFastName name, std::uint32_t argumentCount, const SwfScriptValue*)
{
    return Call(player, result, object, name, argumentCount, true);
}

void SwfMakeEventNone(SwfEvent* event)
{
    if (event != nullptr)
        *event = SwfEvent{};
}

void SwfMakeEventMouseMove(SwfEvent* event, std::int32_t x, std::int32_t y)
{
    if (event != nullptr)
        *event = SwfEvent{SwfEventType::MouseMove, x, y, 0};
}

void SwfMakeEventMouseButton(SwfEvent* event, std::uint32_t button)
{
    if (event != nullptr)
        *event = SwfEvent{SwfEventType::MouseButton, 0, 0, button};
}

std::int32_t SwfPlayerDispatchEventRS(SwfPlayer* player, const SwfEvent* event, SwfEventOutput* output)
{
    SwfRuntime& runtime = GetSwfRuntime();
    if (output != nullptr)
        *output = SwfEventOutput{};
    if (player == nullptr || event == nullptr)
    {
        runtime.calls.Record("SwfPlayerDispatchEventRS", "%s", player != nullptr ? "event null" : "null");
        return SWF_ERROR_INVALID_ARGUMENT;
    }
    switch (event->type)
    {
    case SwfEventType::None:
        runtime.calls.Record("SwfPlayerDispatchEventRS", "player %u, none", player->number);
        break;
    case SwfEventType::MouseMove:
        runtime.calls.Record("SwfPlayerDispatchEventRS", "player %u, move %d, %d", player->number, event->x, event->y);
        break;
    case SwfEventType::MouseButton:
        runtime.calls.Record("SwfPlayerDispatchEventRS", "player %u, button %u", player->number, event->button);
        break;
    }
    // Outside the switch, so an event of a type the switch does not name is still kept here,
    // though it leaves no line in the call log.
    runtime.events.Add({player->number, *event});
    return SWF_OK;
}
