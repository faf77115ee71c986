#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SoundControl;
class SoundStreamData;

// The game's background music: one streamed track at a time on the music channel, faded out for half a
// second and the next one faded in for half a second when the music changes, and ducked to 60 % of its
// level while a voice-over plays or while the game pauses it. The tracks come from the music table, a
// CSV file of two columns (group name; path of a music file) read at start-up. Callers ask for music by
// a short name ("menu" plays the first track whose file name contains "music_menu") or by group.
//
// The application makes the one instance, publishes it (SetInstance), loads the table on its start-up
// task and updates it every frame on the main thread.
//
//   MusicManager* music = new MusicManager();
//   MusicManager::SetInstance(music);
//   music->LoadMusicCsv("[PP]/Common/Audio/Music/Music.csv");
//   music->PlayMusic("menu", true);
//   music->Update(dt);
class MusicManager : public Singleton<MusicManager, 4, 1>, public NonCopyable
{
public:
    static constexpr std::int32_t MUSIC_CHANNEL = 2;
    // Seconds of a fade out or in; the fade level runs from 0 to this.
    static constexpr float FADE_SECONDS = 0.5f;
    // Seconds to duck fully and to recover; the duck level runs from 0 to this.
    static constexpr float DUCK_SECONDS = 0.75f;
    // The share of the level that ducking takes away.
    static constexpr float DUCK_DEPTH = 0.4f;

    enum class State
    {
        Idle,
        FadingIn,
        Playing,
        FadingOut,
    };

    struct MusicGroup
    {
        String name;
        // Into the tracks.
        std::vector<std::uint32_t> tracks;
    };

    MusicManager() = default;
    // Stops and releases the control and drops every track.
    ~MusicManager() override;

    // Loads every row after the header row that has two cells and a group name; the table must have 2
    // columns.
    void LoadMusicCsv(const String& path);
    // Adds the file to the group (made when new); a file listed before is loaded once.
    void LoadMusicFile(const String& groupName, const String& path);

    // The first track, in load order, whose name contains "music_<name>" plays next.
    void PlayMusic(const String& name, bool loop);
    // A track of the group, drawn at random when it has several.
    void PlayMusicGroup(const String& groupName, bool loop);
    // A uniformly random track of a group with several, the only one of a group with one.
    SoundStreamData* PickTrack(const MusicGroup& group) const;
    // Plays the file, loading it as a new track when it is none yet.
    void PlayMusicFile(const String& path, bool loop);
    // Immediately: silence now. Otherwise the music fades out. Nothing while idle.
    void StopMusic(bool immediately);
    bool IsPlaying() const { return m_state != State::Idle; }

    // While a voice-over plays (called every frame by the voice-over apparatus).
    void SetVoiceOverDucking(bool on) { m_voiceOverDucking = on; }
    // While the game pauses or otherwise asks for quieter music.
    void SetPaused(bool on) { m_pauseDucking = on; }
    bool IsDucked() const { return m_voiceOverDucking || m_pauseDucking; }

    // Ducking, the end of a track, starting the requested track and the fades.
    void Update(float dt);

    State GetState() const { return m_state; }
    std::size_t GetTrackCount() const { return m_tracks.size(); }
    const SoundStreamData* GetTrack(std::size_t index) const { return m_tracks[index]; }
    const std::vector<MusicGroup>& GetGroups() const { return m_groups; }
    const SoundStreamData* GetCurrentTrack() const { return m_current; }

private:
    MusicGroup* FindGroup(const String& name);
    // The index of the track of the file, loaded and appended when there is none.
    std::uint32_t AddTrack(const String& path);
    void Request(SoundStreamData* track, bool loop);
    void UpdateDucking(float dt);
    bool HasTrackEnded() const;
    void StartRequested();

    std::vector<MusicGroup> m_groups;
    // One reference held on each.
    std::vector<SoundStreamData*> m_tracks;
    SoundStreamData* m_current = nullptr;
    SoundStreamData* m_requested = nullptr;
    bool m_requestedLoop = false;
    SoundControl* m_control = nullptr;
    State m_state = State::Idle;
    float m_fadeLevel = 0.0f;
    bool m_voiceOverDucking = false;
    bool m_pauseDucking = false;
    float m_duckLevel = 0.0f;
};
