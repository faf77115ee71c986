#include "minigames/framework/assets/AssetLoader.h"

#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/engine/SoundStreamData.h"
#include "foundation/core/Thread.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "platform/windows/Clock.h"
#include "render/textures/TextureManager.h"

namespace
{
class QueueLock
{
public:
    explicit QueueLock(CriticalSection& lock) : m_lock(lock) { m_lock.Lock(); }
    ~QueueLock() { m_lock.Unlock(); }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

private:
    CriticalSection& m_lock;
};

// Drops the reference a load returned; true when the resource is loaded.
template <typename T>
bool Loaded(T* resource, bool loaded)
{
    if (resource != nullptr)
        resource->Release();
    return loaded;
}
} // namespace

AssetLoader::AssetLoader()
    : m_serving(GetThreadingMode() == ThreadingMode::Inline ? Serving::Inline : Serving::Thread)
{
    if (m_serving == Serving::Thread)
        m_thread = std::make_unique<Thread>(ThreadEntry(this, &AssetLoader::Run), nullptr, 0, THREAD_STACK_SIZE, 1,
                                            String("AssetLoader Thread"));
}

AssetLoader::~AssetLoader()
{
    if (m_thread != nullptr)
    {
        m_stopping.store(true, std::memory_order_release);
        m_thread->Stop();
        m_queue.wake.Release();
        // The load in hand ends in this loader's queue and marks, which go with it, so this wait never
        // gives up. Like every wait of the program that outlasts the wait limit (BoundedWait.h), it says
        // so once on standard error: with the log silent, a load that hangs would otherwise freeze the
        // exit without a word of what it waits for.
        UnboundedWait wait("AssetLoader: the load in hand");
        m_thread->Join(wait);
        m_thread.reset();
    }
}

AssetLoader::Texture* AssetLoader::RequestTexture(const String& path, std::int32_t textureFlags)
{
    Texture* texture = TextureManager::GetInstance()->CreateTextureStub(path, textureFlags);
    Queue(path, AssetKind::Texture, textureFlags, texture);
    return texture;
}

Gr2File* AssetLoader::RequestGr2File(const String& path)
{
    Gr2File* file = Gr2ResourceManager::GetInstance()->GetFileStub(path);
    Queue(path, AssetKind::Gr2File, 0, file);
    return file;
}

SoundSampleData* AssetLoader::RequestSoundSample(const String& path)
{
    SoundSampleData* sample = SoundEngine::GetInstance()->GetSound(path);
    Queue(path, AssetKind::SoundSample, 0, sample);
    return sample;
}

SoundStreamData* AssetLoader::RequestSoundStream(const String& path)
{
    SoundStreamData* stream = SoundEngine::GetInstance()->GetStream(path);
    Queue(path, AssetKind::SoundStream, 0, stream);
    return stream;
}

AssetLoadState AssetLoader::GetLoadState(const void* handle) const
{
    const QueueLock lock(m_queue.lock);
    const auto found = m_marks.find(handle);
    if (found == m_marks.end())
        return AssetLoadState::Settled;
    return found->second.pending > 0 ? AssetLoadState::Pending : AssetLoadState::Failed;
}

std::size_t AssetLoader::GetQueueLength() const
{
    const QueueLock lock(m_queue.lock);
    return m_queue.requests.size();
}

void AssetLoader::Queue(const String& path, AssetKind kind, std::int32_t textureFlags, const void* handle)
{
    bool serveHere = false;
    {
        const QueueLock lock(m_queue.lock);
        m_queue.requests.push_back(LoadRequest{path, kind, textureFlags, handle});
        // A null handle is a stub its manager could not allocate: the load goes by the path alone, as for
        // a stub released while queued, and no requester can ask for the mark of null.
        if (handle != nullptr)
            ++m_marks[handle].pending;
        m_queue.wake.Release();
        if (m_serving == Serving::Inline && !m_servingInline)
            serveHere = m_servingInline = true;
    }
    if (!serveHere)
        return;
    {
        const InlineWorkScope work;
        ProcessQueue();
    }
    const QueueLock lock(m_queue.lock);
    m_servingInline = false;
}

void AssetLoader::ProcessQueue()
{
    while (KeepServing() && ProcessFront())
        if (m_serving == Serving::Thread)
            Sleep(SLEEP_BETWEEN_LOADS_MILLISECONDS);
}

bool AssetLoader::ProcessFront()
{
    LoadRequest request;
    {
        const QueueLock lock(m_queue.lock);
        if (m_queue.requests.empty())
            return false;
        request = m_queue.requests.front();
    }
    Log("Loading asset '%s'...", request.path.GetCString());
    const bool loaded = Load(request);
    if (!loaded)
        LogDataProblem("AssetLoader: '%s' could not be loaded; its requesters go on without it",
                       request.path.GetCString());
    const QueueLock lock(m_queue.lock);
    if (!m_queue.requests.empty())
        m_queue.requests.pop_front();
    const auto found = m_marks.find(request.handle);
    if (found != m_marks.end())
    {
        Mark& mark = found->second;
        --mark.pending;
        mark.failed = !loaded;
        if (mark.pending <= 0 && !mark.failed)
            m_marks.erase(found);
    }
    return true;
}

bool AssetLoader::Load(const LoadRequest& request)
{
    switch (request.kind)
    {
    case AssetKind::Texture:
        // A texture without data takes the placeholder's, so it always loads.
        return Loaded(TextureManager::GetInstance()->LoadTexture(request.path, request.textureFlags), true);
    case AssetKind::Gr2File:
    {
        Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile(request.path);
        return Loaded(file, file != nullptr && file->fileInfo != nullptr);
    }
    case AssetKind::SoundSample:
    case AssetKind::SoundStream:
    {
        SoundEngine* engine = SoundEngine::GetInstance();
        SoundData* sound = request.kind == AssetKind::SoundSample
                               ? static_cast<SoundData*>(engine->LoadSound(request.path))
                               : static_cast<SoundData*>(engine->LoadStream(request.path));
        return Loaded(sound, sound != nullptr && sound->IsLoaded());
    }
    }
    return false;
}

bool AssetLoader::KeepServing() const
{
    return !m_stopping.load(std::memory_order_acquire);
}

unsigned int AssetLoader::Run(const ThreadArgument& /*argument*/)
{
    while (KeepServing())
    {
        m_queue.wake.Wait();
        ProcessQueue();
    }
    return 0;
}
