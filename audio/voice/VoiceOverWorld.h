#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class SoundStreamData;

// What the voice-overs need of the game around them, which is built on top of the sound subsystem: the
// host's character ids, whether the current minigame fast-forwards, the asset loader's request for a
// sound stream, and the save data's copy of the rotation counters. The game installs its implementation
// (SetInstance); until then, and in programs without a game, this base answers: the fixed host ids,
// nothing fast-forwards, a stream loads on the calling thread, and the counters are neither restored nor
// stored (they start at 0).
//
//   VoiceOverWorld& world = VoiceOverWorld::Current();
//   SoundStreamData* data = world.RequestSoundStream("[CP]/MiniGames/Common/VoiceOvers/pwin_01.wav");
class VoiceOverWorld : public Singleton<VoiceOverWorld, 4, 1>
{
public:
    virtual ~VoiceOverWorld() = default;

    // The installed implementation, or the base.
    static VoiceOverWorld& Current();

    // The host's character, who plays against a single player ("Tamo").
    virtual String GetTamoCharacterId() const;
    // The character id that marks the host's own voice lines in the voice-over tables ("Orvand").
    virtual String GetOrvandCharacterId() const;
    // True while the current minigame fast-forwards.
    virtual bool IsFastForwarding() const { return false; }
    // The stream data of the file with one reference for the caller, returned at once; its loading may
    // finish later (SoundData::IsLoaded, SoundData::HasLoadFailed). The base loads it at once through
    // SoundEngine::LoadStream.
    virtual SoundStreamData* RequestSoundStream(const String& path);
    // Copies the saved counters into the list (see CopyIndexList); the base has none to copy.
    virtual void RestoreIndexList(std::vector<std::uint32_t>& /*list*/) {}
    // Keeps a copy of the counters; the base keeps nothing.
    virtual void StoreIndexList(const std::vector<std::uint32_t>& /*list*/) {}

    // The save data's rule for restoring: copies as many stored values as both lists hold and logs when
    // the sizes differ.
    static void CopyIndexList(const std::vector<std::uint32_t>& stored, std::vector<std::uint32_t>& requested);
};
