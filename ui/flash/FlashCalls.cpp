/*
 * Carries calls both ways between the engine and a movie's script: functions called by name in the
 * movie, and external calls from the movie handed to its registered delegate. The registrations
 * live in the FlashManager's list. Everything runs under the Flash lock, and since that is
 * re-entrant, a delegate may call these functions again from inside its callback.
 */
#include "platform/swf/Swf.h"
#include "render/device/LockScope.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/flash/FlashPlayerCallbacks.h"

#include <algorithm>

namespace
{
// The movie must not be null, as its player is read here; this holds for CallFunction and
// CallMethod too.
SwfFastName FastName(const FlashFile* movie, const String& name)
{
    return SwfPlayerCreateFastNameUTF8(movie->GetPlayer(), name.GetCString(),
                                       static_cast<std::uint32_t>(name.GetLength()));
}
} // namespace

bool FlashFile::CallFunction(FlashFile* movie, const String& name)
{
    LockScope lock(GetFlashManager().lock);
    SwfScriptValue result;
    return SwfPlayerCallFunctionRS(movie->m_player, &result, FastName(movie, name), 0, nullptr) == SWF_OK;
}

bool FlashFile::CallMethod(FlashFile* movie, const String& name)
{
    LockScope lock(GetFlashManager().lock);
    return SwfPlayerCallMethodRS(movie->m_player, nullptr, movie->m_rootPath, FastName(movie, name), 0, nullptr) ==
           SWF_OK;
}

bool FlashFile::GetMovieProperties(FlashFile* movie, SwfMovieProperties& properties)
{
    LockScope lock(GetFlashManager().lock);
    return movie != nullptr && SwfPlayerGetMovieProperties(movie->m_player, &properties) == SWF_OK;
}

void FlashFile::RegisterCallback(FlashFile* movie, const Callback& callback)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    // Removing the old entry first keeps one entry per movie, which UnregisterCallback relies on
    // when it erases just the first match.
    UnregisterCallback(movie);
    manager.registrations.push_back({movie, callback});
}

void FlashFile::UnregisterCallback(FlashFile* movie)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    const auto found = std::find_if(manager.registrations.begin(), manager.registrations.end(),
                                    [movie](const FlashManager::Registration& entry) { return entry.movie == movie; });
    if (found != manager.registrations.end())
        manager.registrations.erase(found);
}

bool OnFlashExternalCall(SwfPlayer* player, const SwfExternalCallUTF8* call)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    // A movie has one delegate at most: the walk ends with it, so that a delegate that registers its
    // movie again does not get the same message twice. The delegate is called through a copy, as it may
    // change the list (and unload movies) meanwhile.
    for (const FlashManager::Registration& entry : manager.registrations)
    {
        if (entry.movie->GetPlayer() != player)
            continue;
        const FlashFile::Callback callback = entry.callback;
        if (callback.IsBound())
        {
            String message;
            // Built from pointer and length, so the name needs no terminator.
            message.AssignRange(call->name, call->name + call->nameLength);
            callback(message);
        }
        // The loop must not go on after the callback: a registration made there can reallocate the
        // vector and leave the iterator and entry dangling.
        break;
    }
    return true;
}
