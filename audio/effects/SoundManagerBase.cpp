/*
 * Takes a sound from its name to its release. PlaySoundAt finds the name's entry, has the engine
 * make a control and puts it on the sound timeline. When Update finds it due, the timeline's
 * delegate calls StartSoundItem, which plays it and moves it to the active list, where
 * ReleaseFinished picks it up once it is done. Events run on a second timeline fed the same frame
 * times, so a time read from one is valid on the other.
 */
#include "audio/effects/SoundManagerBase.h"

#include "audio/effects/SoundManager.h"
#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>

namespace
{
// Every managed sound plays on the effects channel.
constexpr std::int32_t kEffectsChannel = 0;
} // namespace

// The timelines call through Owner pointers, hence the casts from base to Owner members. Owner's
// constructor has not run yet, so the delegates may only be stored here.
template <class Owner>
SoundManagerBase<Owner>::SoundManagerBase(Owner* owner, const Rules& rules)
    : m_rules(rules),
      m_sounds(typename SoundTimeline<SoundItem>::Dispatch(
          owner, static_cast<void (Owner::*)(const SoundItem&)>(&SoundManagerBase::StartSoundItem))),
      m_events(typename SoundTimeline<EventItem>::Dispatch(
          owner, static_cast<void (Owner::*)(const EventItem&)>(&SoundManagerBase::DispatchEventItem)))
{
    m_active.reserve(10);
}

template <class Owner>
SoundManagerBase<Owner>::~SoundManagerBase()
{
    // Runs before the members are destroyed, so the controls go before the registry drops its
    // sound data. The engine must still exist.
    Clear(true);
}

template <class Owner>
void SoundManagerBase<Owner>::RegisterSound(const String& folder, const String& name)
{
    m_registry.Register(folder, name);
}

template <class Owner>
SoundControl* SoundManagerBase<Owner>::PlaySoundAt(const String& name, float startTime, std::uint32_t loopCount)
{
    SoundEntry* entry = m_registry.Find(name);
    if (entry == nullptr)
    {
        Log("%s::PlaySoundAt: Sound '%s' is not registered!", m_rules.owner, name.GetCString());
        return nullptr;
    }
    // The variant is taken before the merge check, which compares files and not names: a random
    // draw of another variant is queued even while the first one waits.
    SoundSampleData* data = m_rules.variants == VariantChoice::InTurn ? entry->TakeInTurn() : entry->TakeAtRandom();
    if (m_rules.mergeWaiting)
    {
        // The waiting control keeps its own start time and loop count; those of this call are
        // ignored.
        if (SoundControl* waiting = FindWaiting(data))
            return waiting;
    }
    SoundControl* control = SoundEngine::GetInstance()->CreateControl(data, kEffectsChannel);
    // The engine makes no control before it has started or after it has shut down (there is no channel 0
    // then). Queuing the empty item would play it through a null pointer when it falls due; the caller
    // gets null, as for a name that was never registered, and must test for it anyway.
    if (control == nullptr)
        return nullptr;
    // Set up before queuing, because the duration fixes the queue end: a 1.5 s sound played twice
    // from 2.0 ends at 5.0. An endless one has duration 0 and ends where it starts.
    const float duration = m_rules.setUp(*control, loopCount);
    m_sounds.Add(SoundItem{control}, duration, startTime);
    return control;
}

template <class Owner>
SoundControl* SoundManagerBase<Owner>::PlaySoundQueued(const String& name, float delay, std::uint32_t loopCount)
{
    return PlaySoundAt(name, m_sounds.GetQueueEnd() + delay, loopCount);
}

template <class Owner>
void SoundManagerBase<Owner>::FadeTo(SoundControl* control, float duration, float targetVolume)
{
    m_fades.FadeTo(control, duration, targetVolume);
}

template <class Owner>
void SoundManagerBase<Owner>::Update(float dt)
{
    // Sounds go before events, so an event due at the same time finds its sound started. A sound
    // queued by an event callback waits for the next update, even when already due.
    m_sounds.Update(dt);
    m_events.Update(dt);
    m_fades.Update(dt);
    ReleaseFinished();
}

template <class Owner>
void SoundManagerBase<Owner>::Clear(bool releaseAll)
{
    // Parked first, since the timeline entry is the manager's only hold on a waiting control.
    // Sounds already started, and their fades, go on after Clear(false).
    for (const typename SoundTimeline<SoundItem>::Entry& entry : m_sounds.GetEntries())
        m_parked.push_back(entry.item.control);
    m_sounds.Clear();
    m_events.Clear();
    if (!releaseAll)
        return;
    ReleaseAll(m_parked);
    ReleaseAll(m_active);
    m_fades.Clear();
}

template <class Owner>
void SoundManagerBase<Owner>::AddEvent(std::int32_t code, float time)
{
    // The unbound callback is what sends the event to the handler with its code.
    m_events.Add(EventItem{code, Delegate<void>()}, 0.0f, time);
}

template <class Owner>
void SoundManagerBase<Owner>::AddEventCallback(const Delegate<void>& callback, float time)
{
    m_events.Add(EventItem{0, callback}, 0.0f, time);
}

template <class Owner>
void SoundManagerBase<Owner>::QueueEvent(std::int32_t code, float delay)
{
    AddEvent(code, m_sounds.GetQueueEnd() + delay);
}

template <class Owner>
void SoundManagerBase<Owner>::QueueEventCallback(const Delegate<void>& callback, float delay)
{
    AddEventCallback(callback, m_sounds.GetQueueEnd() + delay);
}

template <class Owner>
void SoundManagerBase<Owner>::StartSoundItem(const SoundItem& item)
{
    item.control->Play();
    m_active.push_back(item.control);
}

template <class Owner>
void SoundManagerBase<Owner>::DispatchEventItem(const EventItem& item)
{
    // An event with neither a callback nor a handler is dropped. An unbound callback given to
    // AddEventCallback reaches the handler as code 0.
    if (item.callback.IsBound())
        item.callback();
    else if (m_eventHandler.IsBound())
        m_eventHandler(item.code);
}

template <class Owner>
SoundControl* SoundManagerBase<Owner>::FindWaiting(const SoundData* data) const
{
    // Sounds already started have left the timeline, so they are not found and a new control is
    // made beside them.
    for (const typename SoundTimeline<SoundItem>::Entry& entry : m_sounds.GetEntries())
    {
        if (entry.item.control->GetData() == data)
            return entry.item.control;
    }
    return nullptr;
}

template <class Owner>
bool SoundManagerBase<Owner>::IsFinished(SoundControl& control) const
{
    // The state first: most controls still play, and then their position does not matter.
    if (control.GetState() != SoundControl::STOPPED)
        return false;
    return m_rules.releaseWhenStopped || control.GetPosition() > FINISHED_POSITION;
}

template <class Owner>
void SoundManagerBase<Owner>::ReleaseFinished()
{
    for (std::size_t i = 0; i < m_active.size();)
    {
        SoundControl* control = m_active[i];
        if (!IsFinished(*control))
        {
            ++i;
            continue;
        }
        // Before the release, so that no fade is left holding a released control.
        m_fades.Forget(control);
        SoundEngine::GetInstance()->ReleaseControl(&control);
        // The next control moves into this index, so i stays.
        m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

template <class Owner>
void SoundManagerBase<Owner>::ReleaseAll(std::vector<SoundControl*>& controls)
{
    SoundEngine& engine = *SoundEngine::GetInstance();
    for (SoundControl* control : controls)
        engine.ReleaseControl(&control);
    controls.clear();
}

// The two owners: each gets its own item types and timelines bound to itself.
template class SoundManagerBase<SoundManager>;
// A further manager needs its own line here: the member definitions are in this .cpp, and its
// calls would not link otherwise.
template class SoundManagerBase<UiSoundManager>;
