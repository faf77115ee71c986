/*
 * Carries voice-over requests through three queues. Queue appends to the request queue, and Update
 * moves one request per call to the loading queue, asking the asset loader for its sample on the
 * way, then passes at most one finished entry on to the play queue. Only the head of the loading
 * queue is tested, so lines arrive in the order they were queued even when a later sample loads
 * first.
 */
#include "ui/menu/MenuVoiceOvers.h"

#include "audio/engine/SoundSampleData.h"
#include "foundation/core/RandomGenerator.h"
#include "render/device/LockScope.h"
#include "ui/game/UiAssetLoader.h"

namespace
{
constexpr const char* GREETING_FILE = "GEN_STARTUP_%02d.wav";
// Greetings 1 to 6 stand alone; from 7 on they come in pairs.
constexpr std::int32_t SINGLE_GREETINGS = 6;
} // namespace

MenuVoiceOvers::~MenuVoiceOvers()
{
    Release(m_requestQueue);
    Release(m_loadingQueue);
}

void MenuVoiceOvers::Queue(const String& path, bool playToEnd, UiCharacter* speaker)
{
    LockScope lock(m_lock);
    m_requestQueue.push_back(MenuVoiceOver{path, nullptr, playToEnd, speaker});
    if (speaker != nullptr)
        m_lastSpeaker = speaker;
}

UiCharacter* MenuVoiceOvers::GetLastSpeaker() const
{
    LockScope lock(m_lock);
    return m_lastSpeaker;
}

void MenuVoiceOvers::QueueGreeting(std::int32_t r, UiCharacter* moderator)
{
    const String folder(FOLDER);
    if (r < SINGLE_GREETINGS)
    {
        Queue(folder + String::Format(GREETING_FILE, r + 1), false, moderator);
        return;
    }
    // Both draws of a pair give the same two files: r = 6 and r = 7 both make even 6, hence files
    // 07 and 08, and r = 23 gives 23 and 24.
    const std::int32_t even = r - r % 2;
    Queue(folder + String::Format(GREETING_FILE, even + 1), true, moderator);
    Queue(folder + String::Format(GREETING_FILE, even + 2), false, nullptr);
}

void MenuVoiceOvers::QueueFirstGreeting(RandomGenerator& random, UiCharacter* moderator)
{
    // Held across the test and the clearing of the flag, so two threads cannot both greet. Queue
    // locks again on this thread, so the mutex has to allow nesting.
    LockScope lock(m_lock);
    if (!m_greetingPending)
        return;
    m_greetingPending = false;
    QueueGreeting(random.GetIndex(GREETING_COUNT), moderator);
}

void MenuVoiceOvers::Update()
{
    LockScope lock(m_lock);
    if (!m_requestQueue.empty())
    {
        MenuVoiceOver request = m_requestQueue.front();
        m_requestQueue.pop_front();
        request.sample = UiAssetLoader::Current().RequestSoundSample(request.path);
        m_loadingQueue.push_back(request);
    }
    if (m_loadingQueue.empty())
        return;
    // A sample that failed to load has finished too: the game state plays nothing for it and goes on.
    const SoundSampleData* sample = m_loadingQueue.front().sample;
    if (sample == nullptr || sample->IsLoaded() || sample->HasLoadFailed())
    {
        // The sample reference travels with the copied entry, so the pop must not release it.
        m_playQueue.push_back(m_loadingQueue.front());
        m_loadingQueue.pop_front();
    }
}

void MenuVoiceOvers::ReleaseLoading()
{
    LockScope lock(m_lock);
    Release(m_loadingQueue);
}

void MenuVoiceOvers::Release(MenuPlayQueue& queue)
{
    for (MenuVoiceOver& request : queue)
        if (request.sample != nullptr)
            request.sample->Release();
    queue.clear();
}
