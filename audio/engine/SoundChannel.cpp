/*
 * Keeps its controls in a singly linked list threaded through the controls themselves. A change of
 * volume or muting is stored first and then pushed to them by RefreshControls, where each control
 * reads the channel's values back.
 */
#include "audio/engine/SoundChannel.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundData.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>

SoundChannel::~SoundChannel()
{
    if (m_controls != nullptr)
        Log("Not all controls in channel '%d' were released!", m_id);
    while (m_controls != nullptr)
    {
        SoundControl* control = m_controls;
        Log("Unreleased control for: %s", control->GetData()->GetName().GetCString());
        // The next link is read before the delete takes it away.
        m_controls = control->m_next;
        delete control;
    }
}

void SoundChannel::SetVolume(float volume)
{
    // Controls multiply this with their own volume: 0.5 here and 0.8 there play at 0.4.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshControls();
}

void SoundChannel::SetMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    RefreshControls();
}

void SoundChannel::AddControl(SoundControl* control)
{
    // A control has one link, so it can be in one channel only. Its volume, pan and play calls
    // read m_channel and must come after this.
    control->m_next = m_controls;
    control->m_channel = this;
    m_controls = control;
}

void SoundChannel::RemoveControl(SoundControl** slot)
{
    // Walking the links instead of the controls lets the first one be unlinked like the others.
    for (SoundControl** link = &m_controls; *link != nullptr; link = &(*link)->m_next)
    {
        if (*link == *slot)
        {
            *link = (*slot)->m_next;
            delete *slot;
            *slot = nullptr;
            return;
        }
    }
}

void SoundChannel::RefreshControls()
{
    for (SoundControl* control = m_controls; control != nullptr; control = control->m_next)
        control->Refresh();
}

void SoundChannel::HoldControlsForPause(bool paused)
{
    for (SoundControl* control = m_controls; control != nullptr; control = control->m_next)
        control->HoldForPause(paused);
}

std::int32_t SoundChannel::GetControlCount() const
{
    std::int32_t count = 0;
    for (const SoundControl* control = m_controls; control != nullptr; control = control->m_next)
        ++count;
    return count;
}
