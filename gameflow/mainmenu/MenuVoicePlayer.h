#pragma once

#include "ui/menu/MenuVoiceOver.h"

class SoundControl;
class UiCharacter;

// The main menu's voice lines as its game state plays them: the lines the menu puts in the play queue
// are spoken one at a time on the voice channel at full volume, a newly queued line cuts the one that
// plays unless that one must be played to its end, the speaker's jaw moves while its line plays, and
// the music pauses meanwhile.
//
//   MenuVoicePlayer player(playQueue);
//   if (player.Update() && menu.IsWaitingForVoiceOver())   // each frame
//       menu.SetWaitingForVoiceOver(false);
class MenuVoicePlayer
{
public:
    static constexpr std::int32_t VOICE_CHANNEL = 1;

    // The queue is not owned; the player takes over the sample reference of each line it starts.
    explicit MenuVoicePlayer(MenuPlayQueue& queue) : m_queue(queue) {}
    // Releases what Release releases.
    ~MenuVoicePlayer();
    MenuVoicePlayer(const MenuVoicePlayer&) = delete;
    MenuVoicePlayer& operator=(const MenuVoicePlayer&) = delete;

    // Starts the next line when none that must end plays; answers true when a playing line ended.
    bool Update();
    // Halts the playing line (the next Update finds it ended) and lets the music play on.
    void Stop();
    // Ends the playing line and drops every queued one with its sample.
    void Release();

    bool IsPlaying() const;
    bool IsBlocking() const { return m_blocking; }

private:
    void EndLine();

    MenuPlayQueue& m_queue;
    SoundControl* m_control = nullptr;
    bool m_blocking = false;
    UiCharacter* m_speaker = nullptr;
};
