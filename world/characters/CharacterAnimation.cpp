// Clip playback of Character: registration, playing and queuing with cross-fades, mood variants and
// timed events.
#include "foundation/diagnostics/Log.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/sampling/AnimationControl.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"

#include <array>

namespace
{
struct MoodClip
{
    const char* clip;
    // Mood 1 relaxed, 2 normal, 3 stressed.
    std::array<const char*, 3> variants;
};

constexpr std::array<MoodClip, 5> kMoodClips = {{
    {"buzzer", {"buzzerRelaxed", "buzzerNormal", "buzzerStressed"}},
    {"buzzerHit", {"buzzerRelaxedHit", "buzzerNormalHit", "buzzerStressedHit"}},
    {"buzzerHitHold", {"buzzerRelaxedHitHold", "buzzerNormalHitHold", "buzzerStressedHitHold"}},
    {"think", {"thinkRelaxed", "thinkNormal", "thinkStressed"}},
    {"stand", {"standRelaxed", "standNormal", "standStressed"}},
}};

// folder + "/" (unless it ends with one) + name + ".gr2" (unless it ends with it).
String CandidateFile(const String& folder, const String& name)
{
    String path = folder;
    if (!path.EndsWith("/"))
        path = path + "/";
    path = path + name;
    if (!path.EndsWith(".gr2"))
        path = path + ".gr2";
    return path;
}

// The folder with the first occurrence of the host's id replaced by the gender word.
String GenderFolder(const String& folder, const String& gender)
{
    String replaced = folder;
    replaced.Replace(GetTamoCharacterId(), gender);
    return replaced;
}
} // namespace

String Character::GetMoodAnimationName(const String& clip, std::int32_t mood)
{
    if (mood < 1 || mood > 3)
        return String();
    for (const MoodClip& entry : kMoodClips)
        if (clip == entry.clip)
            return entry.variants[static_cast<std::size_t>(mood - 1)];
    return String();
}

std::vector<String> Character::GetAnimationFileCandidates(const String& folder, const String& name) const
{
    const bool gendered = !m_gender.IsEmpty() && (!m_stateGraphEnabled || m_animationSet == m_gender);
    const String generic(GENERIC_ANIMATION_FOLDER);
    std::vector<String> candidates;
    if (gendered)
        candidates.push_back(CandidateFile(GenderFolder(folder, m_gender), name));
    candidates.push_back(CandidateFile(folder, name));
    if (gendered)
        candidates.push_back(CandidateFile(GenderFolder(generic, m_gender), name));
    candidates.push_back(CandidateFile(generic, name));
    return candidates;
}

String Character::FindAnimationFile(const String& folder, const String& name) const
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    for (const String& candidate : GetAnimationFileCandidates(folder, name))
        if (manager.FileExists(candidate))
            return candidate;
    return String();
}

void Character::LoadAnimations(const String& folder, const String& name, bool loop)
{
    const String path = FindAnimationFile(folder, name);
    Gr2File* file = path.IsEmpty() ? nullptr : Gr2ResourceManager::GetInstance()->LoadFile(path);
    // Nothing is registered from a file that is missing or damaged (no file info): its animations would be
    // read through null. A missing clip is a problem with the game's data and reaches standard error.
    if (file == nullptr || file->fileInfo == nullptr)
    {
        LogDataProblem("Character::LoadAnimations: no animation file for '%s' in '%s'\n", name.GetCString(), folder.GetCString());
        if (file != nullptr)
            file->Release();
        return;
    }
    file->StripNamePrefixes();
    for (std::int32_t index = 0; index < file->GetAnimationCount(); ++index)
    {
        m_animationList.push_back({file->GetAnimation(index), loop});
        m_registry.emplace(name, static_cast<std::int32_t>(m_animationList.size() - 1));
    }
    file->Release();
}

void Character::UnloadAnimations()
{
    m_registry.clear();
    m_animationList.clear();
    // Minigames unload the animations of every character they were given: one whose load stopped early has
    // no animator, one already unloaded has neither queues nor animator, and they would be read through null.
    if (m_animationQueue != nullptr)
        m_animationQueue->Reset();
    if (m_eventQueue != nullptr)
        m_eventQueue->Reset();
    if (m_animator != nullptr)
    {
        m_animator->GetSampler().RemoveAllControls();
        m_jawControl = nullptr;
        CreateJawControl();
    }
    m_currentControl = nullptr;
    m_previousControl = nullptr;
}

const Character::AnimationEntry* Character::FindAnimation(const String& name, const char* caller) const
{
    const auto found = m_registry.find(name);
    if (found == m_registry.end())
    {
        Log("Character::%s: '%s' has no animation '%s'\n", caller, m_id.GetCString(), name.GetCString());
        return nullptr;
    }
    return &m_animationList[static_cast<std::size_t>(found->second)];
}

void Character::StartControl(const AnimationEntry& entry)
{
    AnimationSampler& sampler = m_animator->GetSampler();
    m_previousControl = m_currentControl;
    m_currentControl = sampler.AddControl(entry.animation, nullptr, m_mirrored ? m_mirror : nullptr);
    m_currentControl->SetLoopCount(entry.loop ? 0 : 1);
}

AnimationControl* Character::PlayAnimation(const String& name, bool crossFade, bool clearQueues)
{
    // The animation and event queues and the sampler are made by Load: before it (or after Unload) a
    // clip would be handed to queues that do not exist, so the call does nothing, as under a graph.
    if (m_stateGraphEnabled || !m_loaded)
        return nullptr;
    const AnimationEntry* entry = FindAnimation(name, "PlayAnimation");
    if (entry == nullptr)
        return nullptr;
    if (clearQueues)
        ClearAnimationQueues();
    const float duration = entry->animation.GetDuration();
    m_animationQueue->RaiseEnd(m_animationQueue->GetClock() + duration);
    m_eventQueue->RaiseEnd(m_eventQueue->GetClock() + duration);
    AnimationSampler& sampler = m_animator->GetSampler();
    sampler.RemoveControl(m_previousControl);
    if (!crossFade && m_currentControl != nullptr)
        sampler.RemoveControl(m_currentControl);
    StartControl(*entry);
    if (m_previousControl == nullptr)
        Update(0.0f);
    return m_currentControl;
}

void Character::OnQueuedAnimation(const String& name)
{
    const AnimationEntry* entry = FindAnimation(name, "OnQueuedAnimation");
    if (entry == nullptr)
        return;
    m_animator->GetSampler().RemoveControl(m_previousControl);
    StartControl(*entry);
}

bool Character::QueueAnimation(const String& name, float start)
{
    // Without Load there are no queues to add to (see PlayAnimation).
    if (m_stateGraphEnabled || !m_loaded)
        return false;
    const AnimationEntry* entry = FindAnimation(name, "QueueAnimation");
    if (entry == nullptr)
        return false;
    const float duration = entry->animation.GetDuration();
    if (duration < CROSS_FADE_SECONDS)
        Log("The duration of the animation (%s) is not as long as the animation fade time. That's not so good!\n",
            name.GetCString());
    m_animationQueue->Add(name, duration, start);
    return true;
}

bool Character::PlayAnimationAtOffset(const String& name, float offset)
{
    // Without Load there is no animation queue to read the end of (see PlayAnimation).
    if (m_stateGraphEnabled || !m_loaded)
        return false;
    return QueueAnimation(name, m_animationQueue->GetEnd() + offset);
}

// After Unload there is no queue to read (see QueueEvent).
float Character::GetAnimationQueueEnd() const
{
    return m_stateGraphEnabled || m_animationQueue == nullptr ? 0.0f : m_animationQueue->GetEnd();
}

String Character::MoodAnimation(const String& clip, const char* caller) const
{
    const String variant = GetMoodAnimationName(clip, m_mood);
    // A mood outside 1 to 3 has no variants at all and does nothing quietly; a clip that lacks one is
    // named.
    if (variant.IsEmpty() && m_mood >= 1 && m_mood <= 3)
        Log("Character::%s: no variant of '%s' for mood %d\n", caller, clip.GetCString(), m_mood);
    return variant;
}

AnimationControl* Character::PlayMoodAnimation(const String& clip, bool crossFade, bool clearQueues)
{
    if (m_stateGraphEnabled)
        return nullptr;
    const String variant = MoodAnimation(clip, "PlayMoodAnimation");
    return variant.IsEmpty() ? nullptr : PlayAnimation(variant, crossFade, clearQueues);
}

bool Character::QueueMoodAnimation(const String& clip, float start)
{
    if (m_stateGraphEnabled)
        return false;
    const String variant = MoodAnimation(clip, "QueueMoodAnimation");
    return !variant.IsEmpty() && QueueAnimation(variant, start);
}

bool Character::PlayMoodAnimationAtOffset(const String& clip, float offset)
{
    if (m_stateGraphEnabled)
        return false;
    const String variant = MoodAnimation(clip, "PlayMoodAnimationAtOffset");
    return !variant.IsEmpty() && PlayAnimationAtOffset(variant, offset);
}

// After Unload there are no queues to clear (see UnloadAnimations).
void Character::ClearAnimationQueues()
{
    if (m_animationQueue != nullptr)
        m_animationQueue->Clear();
    if (m_eventQueue != nullptr)
        m_eventQueue->Clear();
}

void Character::QueueEvent(const String& name, float time)
{
    // Without Load there is no event queue to add to: the event is dropped rather than crash the caller.
    if (m_stateGraphEnabled || m_eventQueue == nullptr)
        return;
    EventItem item;
    item.name = name;
    m_eventQueue->Add(item, 0.0f, time);
}

void Character::SetAnimationEvent(const String& name, float offset)
{
    // Without Load there is no animation queue to read the end of (see QueueEvent).
    if (m_stateGraphEnabled || m_animationQueue == nullptr)
        return;
    QueueEvent(name, m_animationQueue->GetEnd() + offset);
}

void Character::OnEvent(const EventItem& item)
{
    // Also while the state graph steers: an event queued in clip mode (the end of a game's clips,
    // SetAnimationEvent) still falls due after the game hands the character to its graph, and a game
    // waiting for it would hang for ever were it dropped; events cannot be queued under the graph.
    if (item.callback.IsBound())
        item.callback();
    else if (m_namedEventHandler.IsBound())
        m_namedEventHandler(item.name);
}
