#pragma once

#include "audio/effects/SoundFades.h"
#include "audio/effects/SoundRegistry.h"
#include "audio/effects/SoundTimeline.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SoundControl;
class SoundData;
class SoundSampleData;

// What SoundManager (a minigame's sound effects) and UiSoundManager (the menus' and the HUD's sounds)
// share: named sounds with variants, a sound timeline that starts each sound at its start time on
// channel 0, volume fades, the release of finished controls, and an event timeline that calls back its
// owner. The two managers differ only in the Rules they pass. Each is a class of its own with its own
// item types (SoundManager::SoundItem, UiSoundManager::EventItem, ...) and timelines bound to itself.
// Our rule is one way of doing each thing: two classes that differ only in a few settings are one
// template with a small trait, so the managers derive from this template and carry their differences in
// m_rules, and two copies of the same timing and fading code cannot drift apart.
//
// Every control the manager makes stays its own: a queued one belongs to its timeline entry, a started
// one to the active list. Callers get the pointer to adjust or stop the sound, and must test it for null
// (a name that was never registered plays nothing). Clear(false) keeps the controls of the sounds it
// drops from the timeline, unplayed, until Clear(true) or the destructor releases them, so such a pointer
// stays valid for the owner's remaining life.
template <class Owner>
class SoundManagerBase : public NonCopyable
{
public:
    struct SoundItem
    {
        SoundControl* control;
    };
    struct EventItem
    {
        std::int32_t code;
        // Called instead of the event handler when bound.
        Delegate<void> callback;
    };
    using EventHandler = Delegate<void, std::int32_t>;

    void RegisterSound(const String& folder, const String& name);
    // The next variant of the name, set up on channel 0 (volume 1, reverb levels 1 and 1, the loop count;
    // 0 loops endlessly) and queued to start when the timeline's clock reaches the start time. Its
    // duration on the timeline is the sound's length times the loop count (0 for endless loops).
    SoundControl* PlaySoundAt(const String& name, float startTime, std::uint32_t loopCount);
    // Starts after everything queued so far has ended, plus the delay.
    SoundControl* PlaySoundQueued(const String& name, float delay, std::uint32_t loopCount);
    float GetQueueEnd() const { return m_sounds.GetQueueEnd(); }
    // The sound timeline's time in seconds.
    float GetClock() const { return m_sounds.GetClock(); }

    // Fades the control's volume to the target over the duration, replacing an earlier fade of it.
    void FadeTo(SoundControl* control, float duration, float targetVolume);
    // Starts due sounds and events, advances the fades and releases finished controls.
    void Update(float dt);
    // Drops every queued sound and event. With releaseAll every control the manager holds is released.
    void Clear(bool releaseAll);
    void ReleaseAllSounds() { m_registry.ReleaseAll(); }

    // Events at a time of the event timeline, or after the queued sounds plus a delay.
    void SetEventHandler(const EventHandler& handler) { m_eventHandler = handler; }
    void AddEvent(std::int32_t code, float time);
    void AddEventCallback(const Delegate<void>& callback, float time);
    void QueueEvent(std::int32_t code, float delay);
    void QueueEventCallback(const Delegate<void>& callback, float delay);

    std::size_t GetRegisteredCount() const { return m_registry.GetCount(); }
    std::size_t GetQueuedSoundCount() const { return m_sounds.GetEntries().size(); }
    std::size_t GetActiveCount() const { return m_active.size(); }
    std::size_t GetFadeCount() const { return m_fades.GetCount(); }

protected:
    enum class VariantChoice
    {
        InTurn,   // the variants one after the other, reshuffled after each cycle
        AtRandom, // drawn anew for every play
    };
    struct Rules
    {
        // The class named in messages.
        const char* owner;
        VariantChoice variants;
        // A sound whose file already waits on the timeline is not queued again: its control is returned.
        bool mergeWaiting;
        // A control is released as soon as it reports stopped; otherwise only once its position has
        // passed FINISHED_POSITION, so that a sound that has not really started is not taken for done.
        bool releaseWhenStopped;
        // Sets a new control to FULL_VOLUME, reverb levels REVERB_SEND_LEVEL and the loop count, each
        // manager in its own order, and answers the sound's duration on the timeline.
        float (*setUp)(SoundControl& control, std::uint32_t loopCount);
    };
    static constexpr float FINISHED_POSITION = 0.01f;
    static constexpr float FULL_VOLUME = 1.0f;
    static constexpr float REVERB_SEND_LEVEL = 1.0f;

    // The owner is the manager being built: the timelines call it back once it is.
    SoundManagerBase(Owner* owner, const Rules& rules);
    // Releases every control (Clear(true)) and every sound.
    ~SoundManagerBase() override;

    const std::vector<SoundControl*>& GetActive() const { return m_active; }

private:
    void StartSoundItem(const SoundItem& item);
    void DispatchEventItem(const EventItem& item);
    SoundControl* FindWaiting(const SoundData* data) const;
    bool IsFinished(SoundControl& control) const;
    void ReleaseFinished();
    static void ReleaseAll(std::vector<SoundControl*>& controls);

    Rules m_rules;
    SoundRegistry m_registry;
    EventHandler m_eventHandler;
    SoundTimeline<SoundItem> m_sounds;
    SoundTimeline<EventItem> m_events;
    std::vector<SoundControl*> m_active;
    SoundFades m_fades;
    // Controls of queued sounds that Clear(false) dropped: never played, released by Clear(true).
    std::vector<SoundControl*> m_parked;
};
