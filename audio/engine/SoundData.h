#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/text/String.h"

#include <atomic>
#include <cstdint>

// One sound file the SoundEngine knows, under its name with the path shortcuts resolved (the
// registry key). It starts with one reference and not loaded; SoundEngine::LoadData reads it (on the
// asset loader's thread too) and SoundEngine::UnloadSound frees what was read. The reference count is
// atomic: the sound library drops references on its own threads.
//
// Controls and open stream files are the data's players: they read its memory. Unloading waits until
// the last player is gone.
//
// A load that finds no file, or cannot open the one it found, leaves the data not loaded and records
// the failure, so that whoever waits for the data (a queued voice-over) can stop waiting.
class SoundData : public ReferenceCounted, public NonCopyable
{
public:
    explicit SoundData(const String& name) : m_name(name) {}

    // Reads the file at the path (the one that exists on disk); false when it cannot be opened.
    virtual bool Load(const String& path);
    virtual void Unload();

    const String& GetName() const { return m_name; }
    // Any thread may ask; what Load wrote is visible once this answers true.
    bool IsLoaded() const { return !m_notLoaded.load(std::memory_order_acquire); }
    // True after the last load failed; a later load that succeeds clears it.
    bool HasLoadFailed() const { return m_loadFailed.load(std::memory_order_acquire); }
    // True the first time it is asked: a driver that finds the data unplayable, whenever it plays,
    // reports it once.
    bool IsFirstReportOfDamage() const { return !m_damageReported.exchange(true); }

private:
    friend class SoundEngine;

    String m_name;
    std::atomic<bool> m_notLoaded{true};
    std::atomic<bool> m_loadFailed{false};
    mutable std::atomic<bool> m_damageReported{false};
    // Guarded by the engine lock.
    std::int32_t m_players = 0;
    bool m_unloadPending = false;
};
