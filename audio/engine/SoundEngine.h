#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <string>
#include <vector>

class SoundChannel;
class SoundControl;
class SoundData;
class SoundDriver;
class SoundSampleData;
class SoundStreamData;

// The one place through which the game plays sound: the driver (the sound library's, or the null one
// that plays nothing), the channels (volume groups of controls) and the registry of sound files.
// Callers take a SoundControl for a data on a channel, play and shape it, and give it back.
//
//   SoundEngine& engine = *SoundEngine::GetInstance();
//   engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);   // also makes channel 0
//   SoundSampleData* boom = engine.LoadSound("[CP]/Sfx/boom.wav");
//   SoundControl* control = engine.CreateControl(boom, 0);
//   control->Play();
//   ...
//   engine.ReleaseControl(&control);
//   boom->Release();
//
// The main thread does everything but loading: LoadSound, LoadStream and LoadData run on the asset
// loader's thread too, and FindStreamByPath on the sound library's. The engine lock guards the data
// lists, each data's loaded flag and unloading; the load lock lets one file be read at a time. The load
// lock is never taken while the engine lock is held.
class SoundEngine : public Singleton<SoundEngine, 4, 0>
{
public:
    using FileNameResolver = Delegate<String, const String&>;

    // Driver kinds of Initialize: the sound library; any other kind plays nothing.
    static constexpr std::int32_t DRIVER_SNDLIB = 1;

    SoundEngine() = default;
    ~SoundEngine() override;

    // Resets volume, muting and reverb, creates the driver (falling back to the null driver when the
    // library's cannot open) and makes channel 0.
    void Initialize(std::int32_t driverKind, std::int32_t speakerKind);
    // Deletes every channel (reporting unreleased controls), reports each registered data
    // ("Unreleased file: %s") and deletes the driver.
    void Shutdown();
    void ShutdownDriver();
    bool IsInitialized() const { return m_driver != nullptr; }
    std::int32_t GetSpeakerKind() const { return m_speakerKind; }

    // Clamped to 0..1.
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return m_masterVolume; }
    // Suspends (or continues) every control of every channel, those made while muted too.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }
    // The engine-wide pause: every control playing when the engine pauses is held where it is until the
    // engine resumes; controls played during the pause are heard (the pause menu's own sounds).
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void SetMasterReverb(float decayTime, float preDelay, float damping);
    void GetMasterReverb(float& decayTime, float& preDelay, float& damping) const;
    void SetReverbLevels(float dryLevel, float wetLevel);
    void GetReverbLevels(float& dryLevel, float& wetLevel) const;

    // Id -1 takes the smallest free id. An id in use is accepted: the new channel hides the older one.
    SoundChannel* CreateChannel(std::int32_t id);
    std::int32_t GetFreeChannelId() const;
    // The newest channel with the id, or null.
    SoundChannel* FindChannel(std::int32_t id) const;
    // Deletes the newest channel with the id; an unknown id is ignored.
    void DestroyChannel(std::int32_t id);
    std::int32_t GetChannelCount() const;

    // The data of the name (shortcuts resolved), with one more reference; made, not loaded, when new.
    SoundSampleData* GetSound(const String& name);
    SoundStreamData* GetStream(const String& name);
    // GetSound or GetStream, then LoadData.
    SoundSampleData* LoadSound(const String& name);
    SoundStreamData* LoadStream(const String& name);
    // Reads the data's file unless it is loaded. "SoundFile '%s' not found!" (or "could not be read!")
    // leaves it not loaded, with the failure recorded.
    void LoadData(SoundData* data);
    // Frees what was read. While controls or open streams still use the data, the unloading waits for
    // the last of them.
    void UnloadSound(SoundData* data);
    // The path to load for the name: the resolver's alternative when that file exists, else the name
    // with its shortcuts resolved. True when the file exists; path may be null. The disk is asked at
    // every call.
    bool ResolveSoundFile(const String& name, String* path);
    // ResolveSoundFile without the path.
    bool SoundFileExists(const String& name);
    void SetFileNameResolver(const FileNameResolver& resolver);
    // A loaded stream by name or by on-disk path, with one more reference; null when none.
    SoundStreamData* FindStreamByName(const String& name);
    SoundStreamData* FindStreamByPath(const String& path);

    // A stopped control on an existing channel; null (logged) for an unknown channel id.
    SoundControl* CreateControl(SoundData* data, std::int32_t channelId);
    SoundControl* CreateStreamControl(SoundData* data, std::int32_t channelId);
    // Deletes the control in the slot (which ends its sound) and clears the slot.
    void ReleaseControl(SoundControl** slot);

    // For the data and the back ends: a data leaves the registry when it dies; controls and open
    // stream files use a data while they live.
    void Forget(SoundSampleData* data);
    void Forget(SoundStreamData* data);
    void AddPlayer(SoundData& data);
    void RemovePlayer(SoundData& data);

private:
    void DeleteChannels();
    void ReportUnreleasedData();
    using ControlFactory = SoundControl* (SoundDriver::*)(SoundData*);
    SoundControl* MakeControl(ControlFactory factory, SoundData* data, std::int32_t channelId, const char* caller);
    void UnloadNow(SoundData& data);

    // Declared first: the data lists and the loaded flags live under it.
    mutable CriticalSection m_engineLock;
    CriticalSection m_loadLock;
    SoundDriver* m_driver = nullptr;
    std::int32_t m_speakerKind = 0;
    float m_masterVolume = 1.0f;
    bool m_muted = false;
    bool m_paused = false;
    float m_reverbDecayTime = 0.0f;
    float m_reverbPreDelay = 0.0f;
    float m_reverbDamping = 0.0f;
    float m_dryLevel = 1.0f;
    float m_wetLevel = 0.0f;
    SoundChannel* m_channels = nullptr;
    FileNameResolver m_resolver;
    std::vector<SoundSampleData*> m_samples;
    std::vector<SoundStreamData*> m_streams;
};
