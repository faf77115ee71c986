// The voice apparatus's queue: queueing items, dispatching the head, the speaking voice-overs and their
// removal.
#include "audio/voice/VoiceApparatus.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundStreamData.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/SpeakingCharacter.h"
#include "audio/voice/VoiceOverWorld.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>

namespace
{
// A stopped voice-over whose position has passed this has been heard to its end; one stopped before
// that may not have started yet.
constexpr float kVoiceApparatusQueueEndedPosition = 0.01f;
constexpr float kMilliseconds = 1000.0f;
constexpr float kVoiceApparatusQueueFullVolume = 1.0f;
constexpr float kFullReverbLevel = 1.0f;

SoundEngine& VoiceApparatusQueueEngine()
{
    return *SoundEngine::GetInstance();
}

String CharacterId(const SpeakingCharacter* speaker)
{
    return speaker != nullptr ? speaker->GetCharacterId() : String();
}

void SetDucking(bool on)
{
    MusicManager::GetInstance()->SetVoiceOverDucking(on);
}

// Played out: past the start, or too short to get past it (as every sound is on the silent driver).
bool HasEnded(SoundControl& control)
{
    return control.GetPosition() > kVoiceApparatusQueueEndedPosition || control.GetLength() <= kVoiceApparatusQueueEndedPosition;
}
} // namespace

void VoiceApparatus::QueueVoiceOver(VoiceOverId id, SpeakingCharacter* speaker, const String& file, const String& text,
                                    float delay)
{
    VoiceQueueItem item;
    item.delay = delay;
    item.id = id;
    item.speaker = speaker;
    // Joined, not formatted: a formatted text has a length limit.
    item.label = String("VoiceOver - ") + CharacterId(speaker) + String(": (") + file + String(") ") + text;
    if (!file.IsEmpty() && VoiceApparatusQueueEngine().SoundFileExists(file))
        item.data = VoiceOverWorld::Current().RequestSoundStream(file);
    Log("Queueing VoiceOver (Offset: %.2fms Text: %s)", delay * kMilliseconds, item.label.GetCString());
    m_queue.push_back(std::move(item));
}

void VoiceApparatus::QueueEvent(const String& name, float delay)
{
    VoiceQueueItem item;
    item.name = name;
    Enqueue(std::move(item), delay);
}

void VoiceApparatus::QueueEventCode(std::int32_t code, float delay)
{
    VoiceQueueItem item;
    item.code = code;
    Enqueue(std::move(item), delay);
}

void VoiceApparatus::QueueCallback(const Callback& callback, float delay)
{
    VoiceQueueItem item;
    item.callback = callback;
    Enqueue(std::move(item), delay);
}

void VoiceApparatus::Enqueue(VoiceQueueItem item, float delay)
{
    item.delay = delay;
    item.isEvent = true;
    Log("Queueing Event (Offset: %.2fms)", delay * kMilliseconds);
    m_queue.push_back(std::move(item));
}

void VoiceApparatus::Update(float dt)
{
    EndFinishedVoiceOvers();
    if (!m_active.empty())
    {
        SetDucking(true);
        return;
    }
    SetDucking(false);
    if (m_wait > 0.0f)
    {
        m_wait -= dt;
        return;
    }
    if (!m_queue.empty())
        HandleHead(dt);
}

void VoiceApparatus::EndFinishedVoiceOvers()
{
    const bool fastForward = VoiceOverWorld::Current().IsFastForwarding();
    for (auto active = m_active.begin(); active != m_active.end();)
    {
        const bool marked = m_removalMarks.count(active->id) != 0;
        if (active->control->GetState() == SoundControl::STOPPED && (marked || HasEnded(*active->control)))
        {
            // As in Start: a line may have no speaker.
            if (active->speaker != nullptr)
                active->speaker->StopChinWag();
            VoiceApparatusQueueEngine().ReleaseControl(&active->control);
            m_removalMarks.erase(active->id);
            active = m_active.erase(active);
            continue;
        }
        if (fastForward)
            active->control->SetPlaybackRate(FAST_FORWARD_RATE);
        ++active;
    }
}

void VoiceApparatus::HandleHead(float dt)
{
    VoiceQueueItem& head = m_queue.front();
    head.delay -= dt;
    if (head.delay > 0.0f)
        return;
    if (head.isEvent)
    {
        DispatchEvent();
        return;
    }
    // A file whose load failed never becomes loaded: waiting for it would hold the queue, and every line
    // and event behind it, for the rest of the scene. It goes as a line without sound, like a missing file.
    if (head.data != nullptr && head.data->HasLoadFailed())
    {
        head.data->Release();
        head.data = nullptr;
    }
    if (head.data != nullptr && !head.data->IsLoaded())
        return;
    DispatchVoiceOver();
}

// The handlers may queue further items: the event leaves the queue before they run.
void VoiceApparatus::DispatchEvent()
{
    Log("Dispatching Event");
    const VoiceQueueItem event = m_queue.front();
    m_queue.pop_front();
    if (event.callback.IsBound())
        event.callback();
    // An event whose handler is not bound (a game that set none) is dropped: calling an empty delegate
    // would call through null.
    else if (!event.name.IsEmpty())
    {
        if (m_nameHandler.IsBound())
            m_nameHandler(event.name);
    }
    else if (m_codeHandler.IsBound())
        m_codeHandler(event.code);
}

void VoiceApparatus::DispatchVoiceOver()
{
    VoiceQueueItem& head = m_queue.front();
    Log("Dispatching VoiceOver (Text: %s)", head.label.GetCString());
    Start(head);
    if (head.data != nullptr)
        head.data->Release();
    m_queue.pop_front();
}

// A line may have no one to speak it: a scene's speakers are unset before it sets them and after its
// exit. Talking and the label through none would crash.
void VoiceApparatus::Start(const VoiceQueueItem& item)
{
    SoundControl* control = item.data != nullptr ? VoiceApparatusQueueEngine().CreateStreamControl(item.data, VOICE_CHANNEL) : nullptr;
    if (control != nullptr)
    {
        control->SetVolume(kVoiceApparatusQueueFullVolume);
        control->SetReverbLevels(kFullReverbLevel, kFullReverbLevel);
        control->Play();
        m_active.push_back(ActiveVoiceOver{item.id, item.speaker, item.label, item.data, control});
        if (item.speaker != nullptr)
            item.speaker->StartChinWag();
    }
    else
    {
        // The sound engine gives no control before it has started or without the voice channel; calling
        // through none would crash, so a line that cannot sound is shown like one without a file: its label
        // for the placeholder's pause, and the scene's timing holds.
        m_wait = PLACEHOLDER_SECONDS;
    }
    if (item.speaker != nullptr)
        item.speaker->SetSpeechLabel(item.label, LABEL_SECONDS);
}

template <typename Picks>
void VoiceApparatus::DropQueuedVoiceOvers(const char* caller, Picks picks)
{
    Log("VoiceApparatus::%s() - starting to delete requests.", caller);
    for (auto item = m_queue.begin(); item != m_queue.end();)
    {
        if (item->isEvent || !picks(*item))
        {
            ++item;
            continue;
        }
        if (item->data != nullptr)
        {
            Log("VoiceApparatus::%s() - Removing reference to ID %i, %s.", caller, static_cast<std::int32_t>(item->id),
                item->label.GetCString());
            item->data->Release();
        }
        Log("VoiceApparatus::%s() - Erasing.", caller);
        item = m_queue.erase(item);
    }
    Log("VoiceApparatus::%s() - finished deleting requests.", caller);
}

void VoiceApparatus::StopActive(const char* caller, ActiveVoiceOver& active)
{
    Log("VoiceApparatus::%s() - Stopping ID %i, %s.", caller, static_cast<std::int32_t>(active.id),
        active.label.GetCString());
    active.control->Stop();
}

void VoiceApparatus::RemoveVoiceOver(VoiceOverId id)
{
    const char* caller = "RemoveVoiceOver";
    Log("VoiceApparatus::RemoveVoiceOver() called.");
    for (ActiveVoiceOver& active : m_active)
    {
        if (active.id == id)
            StopActive(caller, active);
    }
    Log("VoiceApparatus::RemoveVoiceOver() - finished killing active sounds.");
    DropQueuedVoiceOvers(caller, [id](const VoiceQueueItem& item) { return item.id == id; });
    Log("VoiceApparatus::RemoveVoiceOver() marking id %i for removal.", static_cast<std::int32_t>(id));
    m_removalMarks.insert(id);
    Log("VoiceApparatus::RemoveVoiceOver() finished.");
}

void VoiceApparatus::RemoveAllVoiceOvers()
{
    const char* caller = "RemoveAllVoiceOvers";
    Log("VoiceApparatus::RemoveAllVoiceOvers() called.");
    for (ActiveVoiceOver& active : m_active)
        StopActive(caller, active);
    Log("VoiceApparatus::RemoveAllVoiceOvers() - finished killing active sounds.");
    DropQueuedVoiceOvers(caller, [](const VoiceQueueItem&) { return true; });
    for (const ActiveVoiceOver& active : m_active)
    {
        Log("VoiceApparatus::RemoveAllVoiceOvers() marking id %i for removal.", static_cast<std::int32_t>(active.id));
        m_removalMarks.insert(active.id);
    }
    Log("VoiceApparatus::RemoveAllVoiceOvers() finished.");
}

void VoiceApparatus::ClearQueue()
{
    Log("Clearing Events and VoiceOvers");
    for (VoiceQueueItem& item : m_queue)
    {
        if (item.data != nullptr)
            item.data->Release();
    }
    m_queue.clear();
    m_removalMarks.clear();
}
