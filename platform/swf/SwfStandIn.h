#pragma once

#include "platform/common/CallLog.h"
#include "platform/swf/SwfTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IDirect3DSurface9;
class IDirect3DTexture9;

// One SwfPlayerDraw: the player (its number), the display size and the surfaces and tile origin it
// drew into.
struct SwfDrawRecord
{
    std::uint32_t player;
    std::uint32_t width;
    std::uint32_t height;
    IDirect3DSurface9* colour;
    IDirect3DSurface9* depth;
    std::int32_t tileX;
    std::int32_t tileY;

    bool operator==(const SwfDrawRecord&) const = default;
};

// A movie's variables by their path from the root ("points", "messageBox.headline.text", "values[3]")
// with their values as text: true or false, decimal numbers (floats as printf's "%g") and texts in
// double quotes.
using SwfVariables = std::map<std::string, std::string>;

// One root function or method call: the player, the name, its result and, while call variables are
// recorded (SetCallVariableRecording), the variables as they were when it was called.
struct SwfScriptCallRecord
{
    std::uint32_t player;
    std::string name;
    bool method;
    std::int32_t result;
    SwfVariables variables;
};

// One value a setter wrote: the player (its number), the value's path from the root ("points",
// "values[3]", "answerButtons.correctIcon1.visible"), the kind of setter ("bool", "s32", "u32", "f32",
// "utf8", "utf16") and the value as SwfVariables gives it.
struct SwfValueWriteRecord
{
    std::uint32_t player;
    std::string path;
    std::string kind;
    std::string value;

    bool operator==(const SwfValueWriteRecord&) const = default;
};

// One event sent to a player.
struct SwfEventRecord
{
    std::uint32_t player;
    SwfEvent event;

    bool operator==(const SwfEventRecord&) const = default;
};

// A bitmap the movie exports, as drawing left it: whether it was offered to the texture-create callback,
// and the substitute it got (handle, the handle's texture and the size; null and 0 without one).
struct SwfBitmapRecord
{
    std::string name;
    bool asked;
    const SwfDrawTexture* handle;
    IDirect3DTexture9* texture;
    std::uint32_t width;
    std::uint32_t height;
};

// Totals since the last Restore: movies read (players and libraries created), frames ticked
// (SwfPlayerTickRS) and draws (SwfPlayerDraw).
struct SwfCounts
{
    std::uint64_t moviesLoaded;
    std::uint64_t ticks;
    std::uint64_t draws;
};

// What tests (and the program's run summary) see of the Swf player stand-in (Swf.h, SwfValues.h,
// SwfDraw.h). The logs (calls, script calls, value writes, events, draws) are the stand-in's own, outside the players'
// memory, and keep the latest LOG_CAPACITY entries each.
// Players and libraries are numbered together from 1 in creation order and named so in the call log,
// for example "SwfPlayerTickRS(player 2)".
namespace SwfStandIn
{
constexpr std::size_t LOG_CAPACITY = 4096;

CallLog& GetCallLog();
std::vector<SwfDrawRecord> GetDraws();
std::vector<SwfScriptCallRecord> GetScriptCalls();
std::vector<SwfEventRecord> GetEvents();
// The values set successfully, in order, while recording is on (it is after Restore).
std::vector<SwfValueWriteRecord> GetValueWrites();
void SetValueRecording(bool recording);
// Whether script calls keep the variables (off after Restore): a copy of every variable per call is only
// for the tests that read it.
void SetCallVariableRecording(bool recording);
// Off: the call log, the draws and the value writes keep nothing more, while the counts go on: for a run
// that reads only the script calls and events (the movie behaviours, SwfMovieBehaviours.h), whose other
// records would only fill the logs (on after Restore).
void SetRecording(bool recording);
// The script calls, value writes and events recorded since the count seen, which becomes the count
// recorded so far (start from 0). Those of them that no longer fit the logs, or were cleared, are left out.
std::vector<SwfScriptCallRecord> GetScriptCallsSince(std::uint64_t& seen);
std::vector<SwfValueWriteRecord> GetValueWritesSince(std::uint64_t& seen);
std::vector<SwfEventRecord> GetEventsSince(std::uint64_t& seen);
SwfCounts GetCounts();
std::int32_t GetLivePlayerCount();
std::int32_t GetLiveLibraryCount();
std::int32_t GetLiveTextureHandleCount();
std::uint32_t GetPlayerNumber(const SwfPlayer* player);
// The context SwfSetSwfDraw installed, or null.
SwfDrawContext* GetSwfDraw();

// What a player holds now (empty for a null player, nothing for a text field it does not have). Like
// every call of the library, these are made under the callers' lock while other threads use players.
SwfVariables GetVariables(const SwfPlayer* player);
// One of them by its path, without copying the others; nothing for a path the player does not have.
std::optional<std::string> GetVariable(const SwfPlayer* player, std::string_view path);
// The name of the movie's script (its declaration's "script"); empty for none or a null player.
std::string GetScriptName(const SwfPlayer* player);
std::optional<std::u16string> GetTextFieldText(const SwfPlayer* player, std::string_view path);
std::vector<SwfBitmapRecord> GetBitmaps(const SwfPlayer* player);

// Makes the movie call its external function with the name, as its script would: the callback's answer
// (false without a callback).
bool FireExternalCall(SwfPlayer* player, const char* name);
// Makes the library warn through its warning callback, as if the player had.
void InjectWarning(SwfPlayer* player, std::int32_t code, const char* text);
// Runs inside every SwfPlayerTickRS, as a movie's script would (null: none). Set it while no player
// ticks.
void SetTickHook(std::function<void(SwfPlayer*)> hook);
// Runs inside every SwfPlayerDestroy, before the player goes (null: none). Set it while no player is
// destroyed.
void SetDestroyHook(std::function<void(SwfPlayer*)> hook);

// Empties the logs.
void ClearLogs();
// Empties the logs and counts, removes the hooks, records calls and value writes again (but not the
// calls' variables) and numbers players from 1 again.
void Restore();
} // namespace SwfStandIn
