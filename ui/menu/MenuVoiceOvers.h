#pragma once

#include "foundation/core/Mutex.h"
#include "ui/menu/MenuVoiceOver.h"

#include <cstdint>

class RandomGenerator;

// The main menu's voice-overs on their way to the game state's play queue: requests queue in order
// (from any thread), one request a frame asks the asset loader for its sample, and the head of the
// loading queue moves on to the play queue once its sample has loaded or failed to. The greeting of the
// menu's first entry is one of 24 files, alone or in pairs.
//
//   MenuVoiceOvers voiceOvers(playQueue);
//   voiceOvers.Queue("[CP]/MiniGames/Common/VoiceOvers/GEN_STARTUP_01.wav", false, moderator);
//   voiceOvers.Update();                                   // each frame
class MenuVoiceOvers
{
public:
    // The folder of the moderator's lines.
    static constexpr const char* FOLDER = "[CP]/MiniGames/Common/VoiceOvers/";
    static constexpr std::int32_t GREETING_COUNT = 24;

    // The play queue is not owned; it takes over each entry's sample reference.
    explicit MenuVoiceOvers(MenuPlayQueue& playQueue) : m_playQueue(playQueue) {}
    // Releases the samples of what has not reached the play queue.
    ~MenuVoiceOvers();
    MenuVoiceOvers(const MenuVoiceOvers&) = delete;
    MenuVoiceOvers& operator=(const MenuVoiceOvers&) = delete;

    void Queue(const String& path, bool playToEnd, UiCharacter* speaker);
    // The greeting for the draw r (0 to 23), spoken by the moderator.
    void QueueGreeting(std::int32_t r, UiCharacter* moderator);
    // The greeting for a draw from the generator, once for the menu's lifetime (no draw after that).
    void QueueFirstGreeting(RandomGenerator& random, UiCharacter* moderator);
    void Update();
    // Drops the requests whose samples are loading.
    void ReleaseLoading();

    // The character of the line queued last that has one (an off-stage voice leaves it as it was); null
    // before any.
    UiCharacter* GetLastSpeaker() const;

    bool IsWaiting() const { return m_waiting; }
    void SetWaiting(bool waiting) { m_waiting = waiting; }

private:
    static void Release(MenuPlayQueue& queue);

    MenuPlayQueue& m_playQueue;
    mutable Mutex m_lock;
    MenuPlayQueue m_loadingQueue;
    MenuPlayQueue m_requestQueue;
    UiCharacter* m_lastSpeaker = nullptr;
    bool m_greetingPending = true;
    bool m_waiting = false;
};
