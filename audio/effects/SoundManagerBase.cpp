#include "audio/effects/SoundManagerBase.h"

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

SoundManagerBase::SoundManagerBase(const Rules& rules)
    : m_rules(rules),
      m_sounds(SoundTimeline<SoundItem>::Dispatch(this, &SoundManagerBase::StartSoundItem)),
      m_events(SoundTimeline<EventItem>::Dispatch(this, &SoundManagerBase::DispatchEventItem))
{
    m_active.reserve(10);
}

SoundManagerBase::~SoundManagerBase()
{
    Clear(true);
}

void SoundManagerBase::RegisterSound(const String& folder, const String& name)
{
    m_registry.Register(folder, name);
}

SoundControl* SoundManagerBase::PlaySoundAt(const String& name, float startTime, std::uint32_t loopCount)
{
    SoundEntry* entry = m_registry.Find(name);
    if (entry == nullptr)
    {
        Log("%s::PlaySoundAt: Sound '%s' is not registered!", m_rules.owner, name.GetCString());
        return nullptr;
    }
    SoundSampleData* data = m_rules.variants == VariantChoice::InTurn ? entry->TakeInTurn() : entry->TakeAtRandom();
    if (m_rules.mergeWaiting)
    {
        if (SoundControl* waiting = FindWaiting(data))
            return waiting;
    }
    SoundControl* control = SoundEngine::GetInstance()->CreateControl(data, kEffectsChannel);
    if (control == nullptr)
        return nullptr;
    const float duration = m_rules.setUp(*control, loopCount);
    m_sounds.Add(SoundItem{control}, duration, startTime);
    return control;
}

SoundControl* SoundManagerBase::PlaySoundQueued(const String& name, float delay, std::uint32_t loopCount)
{
    return PlaySoundAt(name, m_sounds.GetQueueEnd() + delay, loopCount);
}

void SoundManagerBase::FadeTo(SoundControl* control, float duration, float targetVolume)
{
    m_fades.FadeTo(control, duration, targetVolume);
}

void SoundManagerBase::Update(float dt)
{
    m_sounds.Update(dt);
    m_events.Update(dt);
    m_fades.Update(dt);
    ReleaseFinished();
}

void SoundManagerBase::Clear(bool releaseAll)
{
    for (const SoundTimeline<SoundItem>::Entry& entry : m_sounds.GetEntries())
        m_parked.push_back(entry.item.control);
    m_sounds.Clear();
    m_events.Clear();
    if (!releaseAll)
        return;
    ReleaseAll(m_parked);
    ReleaseAll(m_active);
    m_fades.Clear();
}

void SoundManagerBase::AddEvent(std::int32_t code, float time)
{
    m_events.Add(EventItem{code, Delegate<void>()}, 0.0f, time);
}

void SoundManagerBase::AddEventCallback(const Delegate<void>& callback, float time)
{
    m_events.Add(EventItem{0, callback}, 0.0f, time);
}

void SoundManagerBase::QueueEvent(std::int32_t code, float delay)
{
    AddEvent(code, m_sounds.GetQueueEnd() + delay);
}

void SoundManagerBase::QueueEventCallback(const Delegate<void>& callback, float delay)
{
    AddEventCallback(callback, m_sounds.GetQueueEnd() + delay);
}

void SoundManagerBase::StartSoundItem(const SoundItem& item)
{
    item.control->Play();
    m_active.push_back(item.control);
}

void SoundManagerBase::DispatchEventItem(const EventItem& item)
{
    if (item.callback.IsBound())
        item.callback();
    else if (m_eventHandler.IsBound())
        m_eventHandler(item.code);
}

SoundControl* SoundManagerBase::FindWaiting(const SoundData* data) const
{
    for (const SoundTimeline<SoundItem>::Entry& entry : m_sounds.GetEntries())
    {
        if (entry.item.control->GetData() == data)
            return entry.item.control;
    }
    return nullptr;
}

bool SoundManagerBase::IsFinished(SoundControl& control) const
{
    // The state first: most controls still play, and then their position does not matter.
    if (control.GetState() != SoundControl::STOPPED)
        return false;
    return m_rules.releaseWhenStopped || control.GetPosition() > FINISHED_POSITION;
}

void SoundManagerBase::ReleaseFinished()
{
    for (std::size_t i = 0; i < m_active.size();)
    {
        SoundControl* control = m_active[i];
        if (!IsFinished(*control))
        {
            ++i;
            continue;
        }
        m_fades.Forget(control);
        SoundEngine::GetInstance()->ReleaseControl(&control);
        m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SoundManagerBase::ReleaseAll(std::vector<SoundControl*>& controls)
{
    SoundEngine& engine = *SoundEngine::GetInstance();
    for (SoundControl* control : controls)
        engine.ReleaseControl(&control);
    controls.clear();
}
