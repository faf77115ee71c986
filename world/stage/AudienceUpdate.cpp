// The audience over time: ducking, the spectators' cheering states and the crowd sounds.
#include "world/stage/Audience.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/music/MusicManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/AnimationControl.h"
#include "render/cameras/OrthogonalCamera.h"

#include <algorithm>
#include <limits>
#include <strings.h>

namespace
{
constexpr float kIdleSpeedFactor = 0.25f;
// A cheering member leaves idle, and a member done cheering leaves the loop, when a draw exceeds this.
constexpr float kStateChangeDraw = 0.9f;
constexpr std::int32_t kCrowdChannel = 0;
constexpr std::int32_t kControlStopped = 0;
// A sound with a play duration starts fading this long before its end.
constexpr float kFadeOutLead = 1.0f;

bool IsDucking()
{
    return MusicManager::GetInstance()->IsDucked();
}

// The state's animation has played its loops (a state without an animation is over at once).
bool HasFinished(const Audience::Member& member)
{
    return member.control == nullptr ||
           member.animator->GetSampler().GetClock() >= member.control->GetTotalDuration();
}
} // namespace

void Audience::StartCheering(float chance, float duration)
{
    for (const std::unique_ptr<Member>& member : m_members)
    {
        member->cheer = g_randomGenerator->GetFloat() <= chance;
        member->cheerDuration = duration > 0.0f ? duration : std::numeric_limits<float>::max();
        member->cheerTime = 0.0f;
    }
}

void Audience::StopCheering()
{
    for (const std::unique_ptr<Member>& member : m_members)
    {
        member->cheer = false;
        member->cheerDuration = 0.0f;
        member->cheerTime = 0.0f;
    }
}

void Audience::PlaySound(const String& label, float duration)
{
    std::vector<AudioItem*> matching;
    {
        // The candidates live only through the pick: they come from the temporary heap.
        const MemoryHint temporary(Memory::TempHeapId, Memory::DefaultHeapId);
        matching.reserve(m_audioItems.size());
    }
    for (const std::unique_ptr<AudioItem>& item : m_audioItems)
    {
        if (strcasecmp(item->label.GetCString(), label.GetCString()) == 0)
            matching.push_back(item.get());
    }
    if (matching.empty())
        return;
    AudioItem& item = *matching[static_cast<std::size_t>(g_randomGenerator->GetIndex(static_cast<std::int32_t>(matching.size())))];
    if (item.state == AUDIO_STARTING || item.state == AUDIO_PLAYING)
    {
        item.duration = duration + item.time;
        return;
    }
    item.state = AUDIO_STARTING;
    item.duration = duration;
}

void Audience::StopSounds(bool immediately)
{
    for (const std::unique_ptr<AudioItem>& item : m_audioItems)
    {
        if (immediately)
        {
            item->state = AUDIO_IDLE;
            item->duration = item->time = item->fade = 0.0f;
            ReleaseAudioControl(*item);
        }
        else if (item->state == AUDIO_STARTING || item->state == AUDIO_PLAYING)
        {
            item->state = AUDIO_STOPPING;
        }
    }
}

void Audience::ReleaseAudioControl(AudioItem& item)
{
    if (item.control == nullptr)
        return;
    SoundEngine::GetInstance()->ReleaseControl(&item.control);
}

void Audience::Update(float dt)
{
    // An audience whose definition did not load has no camera: the update would go through a null pointer.
    if (m_camera != nullptr)
        m_camera->Update(dt);
    m_duckLevel = IsDucking() ? std::min(m_duckLevel + dt, MAX_DUCK_LEVEL) : std::max(m_duckLevel - dt, 0.0f);
    const float volume = 1.0f - DUCKED_VOLUME_DROP * m_duckLevel / MAX_DUCK_LEVEL;
    for (const std::unique_ptr<Member>& member : m_members)
    {
        if (member->kind == MEMBER_DYNAMIC)
            UpdateMember(*member, dt);
    }
    for (const std::unique_ptr<AudioItem>& item : m_audioItems)
        UpdateAudioItem(*item, dt, volume);
}

void Audience::EnterMemberState(Member& member, std::int32_t state)
{
    static constexpr std::int32_t kSlotOfState[] = {ANIMATION_IDLE, ANIMATION_START, ANIMATION_LOOP, ANIMATION_END};
    member.state = state;
    AnimationSampler& sampler = member.animator->GetSampler();
    sampler.RemoveControl(member.control);
    sampler.SetClock(0.0f);
    const AnimationData& animation = member.animationSet->animations[kSlotOfState[state]];
    // A set may leave this state's animation out: a control over it would have no playback, so the state
    // goes without one and is over at once.
    if (!animation.IsValid())
        return;
    member.control = sampler.AddControl(animation);
    member.control->SetLoopCount(state == MEMBER_START || state == MEMBER_END ? 1 : 0);
    member.control->SetSpeed(member.animationSpeed);
}

void Audience::UpdateMember(Member& member, float dt)
{
    // A definition without animation sets gives its members none: they keep their rest pose, and the
    // state changes would read the missing set through a null pointer.
    if (member.animationSet == nullptr)
        return;
    switch (member.state)
    {
    case MEMBER_IDLE:
        member.animator->Update(dt * kIdleSpeedFactor);
        if (member.cheer && g_randomGenerator->GetFloat() > kStateChangeDraw)
            EnterMemberState(member, MEMBER_START);
        break;
    case MEMBER_START:
        member.animator->Update(dt);
        member.cheerTime += dt;
        if (HasFinished(member))
            EnterMemberState(member, MEMBER_LOOP);
        break;
    case MEMBER_LOOP:
        member.animator->Update(dt);
        member.cheerTime += dt;
        if ((!member.cheer || member.cheerTime > member.cheerDuration) &&
            g_randomGenerator->GetFloat() > kStateChangeDraw)
        {
            member.cheer = false;
            EnterMemberState(member, MEMBER_END);
        }
        break;
    default:
        member.animator->Update(dt);
        if (HasFinished(member))
            EnterMemberState(member, MEMBER_IDLE);
        break;
    }
}

void Audience::UpdateAudioItem(AudioItem& item, float dt, float volume)
{
    switch (item.state)
    {
    case AUDIO_STARTING:
        item.time += dt;
        if (item.control == nullptr)
        {
            item.control = SoundEngine::GetInstance()->CreateControl(item.sound, kCrowdChannel);
            // The engine gives no control before it has started, after it has shut down or without
            // the effects channel, and has logged which. Waiting in starting would ask again and say so
            // every frame; the item goes back to idle, says once which crowd sound stays silent, and the
            // next PlaySound tries afresh.
            if (item.control == nullptr)
            {
                Log("Audience: unable to start crowd sound '%s' ('%s')\n", item.label.GetCString(),
                    item.fileName.GetCString());
                item.state = AUDIO_IDLE;
                item.duration = item.time = item.fade = 0.0f;
                return;
            }
            item.control->SetVolume(volume);
            item.control->SetLoopCount(item.loop ? 0 : 1);
            item.time = 0.0f;
            item.control->Play();
        }
        if (item.loop)
        {
            item.fade = std::min(item.fade + dt, 1.0f);
            item.control->SetVolume(item.fade * volume);
            if (item.fade >= 1.0f)
                item.state = AUDIO_PLAYING;
        }
        else
        {
            item.fade = volume;
            item.state = AUDIO_PLAYING;
        }
        break;
    case AUDIO_PLAYING:
        item.time += dt;
        item.control->SetVolume(volume);
        if ((item.duration > 0.0f && item.time > item.duration - kFadeOutLead) ||
            (!item.loop && item.control->GetState() == kControlStopped))
            item.state = AUDIO_STOPPING;
        break;
    case AUDIO_STOPPING:
        item.time += dt;
        // An item stopped before its first update never got a control: nothing plays, so it has stopped,
        // and asking a missing control for its state would crash.
        if (item.control == nullptr || item.control->GetState() == kControlStopped)
        {
            ReleaseAudioControl(item);
            item.state = AUDIO_IDLE;
            item.duration = item.time = item.fade = 0.0f;
        }
        else if (item.fade > 0.0f)
        {
            item.fade -= dt;
            item.control->SetVolume(item.fade * volume);
        }
        else
        {
            item.control->Stop();
        }
        break;
    default:
        break;
    }
}
