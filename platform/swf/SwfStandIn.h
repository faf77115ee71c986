#pragma once

#include "platform/common/CallLog.h"
#include "platform/swf/SwfTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class IDirect3DSurface9;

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

// Totals since the last Restore: movies read (players and libraries created), frames ticked
// (SwfPlayerTickRS) and draws (SwfPlayerDraw).
struct SwfCounts
{
    std::uint64_t moviesLoaded;
    std::uint64_t ticks;
    std::uint64_t draws;
};

// What tests (and the program's run summary) see of the Swf player stand-in (Swf.h, SwfDraw.h). The
// logs are the stand-in's own, outside the players' memory, and keep the latest LOG_CAPACITY entries.
// Players and libraries are numbered together from 1 in creation order and named so in the call log,
// for example "SwfPlayerTickRS(player 2)".
namespace SwfStandIn
{
constexpr std::size_t LOG_CAPACITY = 4096;

CallLog& GetCallLog();
std::vector<SwfDrawRecord> GetDraws();
SwfCounts GetCounts();
std::int32_t GetLivePlayerCount();
std::int32_t GetLiveLibraryCount();
std::uint32_t GetPlayerNumber(const SwfPlayer* player);
// The context SwfSetSwfDraw installed, or null.
SwfDrawContext* GetSwfDraw();

// Makes the library warn through its warning callback, as if the player had.
void InjectWarning(SwfPlayer* player, std::int32_t code, const char* text);
// Runs inside every SwfPlayerTickRS, as a movie's script would (null: none). Set it while no player
// ticks.
void SetTickHook(std::function<void(SwfPlayer*)> hook);

// Empties the call log and the draws.
void ClearLogs();
// Empties the logs and counts, removes the hook and numbers players from 1 again.
void Restore();
} // namespace SwfStandIn
