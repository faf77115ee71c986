#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Semaphore.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

class Gr2File;
class SoundSampleData;
class SoundStreamData;
class Thread;
class TextureImpl;
template <typename Impl>
class TextureBase;
struct ThreadArgument;

// What an asset request loads.
enum class AssetKind : std::int32_t
{
    Texture = 0,
    Gr2File = 1,
    SoundSample = 2,
    SoundStream = 3,
};

// One queued load: the path as requested, its kind, the texture manager's flags (textures only) and the
// handle the requester was given, which the loader marks but never touches.
struct LoadRequest
{
    String path;
    AssetKind kind;
    std::int32_t textureFlags;
    const void* handle;
};

// The requests waiting for the loading thread, first in, first out; the lock guards them, and the
// semaphore wakes the thread.
struct LoadingQueue
{
    std::deque<LoadRequest> requests;
    mutable CriticalSection lock;
    Semaphore wake{0};
};

// Where the load of a handle stands.
enum class AssetLoadState
{
    // No load of the handle is queued or running (it never was requested, or its last load succeeded).
    Settled,
    // A load of the handle is queued or running.
    Pending,
    // The last load of the handle failed; its requesters go on without it.
    Failed,
};

// Loads textures, model files and sounds in the background. A request returns the resource's handle at
// once (the manager's stub, created unloaded when new, its count raised for the caller) and queues the
// load for "AssetLoader Thread", which serves the requests one at a time in request order, loads each
// outside the queue lock, drops the reference the load returned and sleeps 1 ms before the next. A load
// that fails (a model file or a sound that cannot be read; a missing texture takes the placeholder and
// never fails) is reported and marks the handle failed. Requests may come from any thread.
//
// The program creates the one loader on its start-up thread (SetInstance) and deletes it at exit; the
// request in hand then finishes and the rest of the queue is dropped unprocessed. In
// ThreadingMode::Inline (read at construction; why, see ThreadingMode.h) there is no thread: each request
// is served at once on the requester's thread.
//
//   AssetRequestList assets;
//   Gr2File* camera = assets.AddGr2File(AssetLoader::GetInstance()->RequestGr2File(path));
//   assets.WaitUntilLoaded();
class AssetLoader : public Singleton<AssetLoader, 4, 1>
{
public:
    using Texture = TextureBase<TextureImpl>;

    static constexpr std::uint32_t THREAD_STACK_SIZE = 0x10000;
    static constexpr std::uint32_t SLEEP_BETWEEN_LOADS_MILLISECONDS = 1;

    AssetLoader();
    virtual ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // textureFlags go to the texture manager (its mip mode), which the game makes before its loader and
    // deletes after it. Null when the manager could not allocate the stub; the load is queued all the same.
    Texture* RequestTexture(const String& path, std::int32_t textureFlags);
    Gr2File* RequestGr2File(const String& path);
    SoundSampleData* RequestSoundSample(const String& path);
    SoundStreamData* RequestSoundStream(const String& path);

    AssetLoadState GetLoadState(const void* handle) const;
    // The requests not yet finished, the one in hand included.
    std::size_t GetQueueLength() const;

private:
    enum class Serving
    {
        Thread,
        Inline,
    };
    struct Mark
    {
        std::int32_t pending = 0;
        bool failed = false;
    };

    void Queue(const String& path, AssetKind kind, std::int32_t textureFlags, const void* handle);
    // Loads the front request and removes it; false when the queue was empty.
    bool ProcessFront();
    // Serves the queue until it is empty (or the worker is told to stop).
    void ProcessQueue();
    // True when the load succeeded.
    static bool Load(const LoadRequest& request);
    unsigned int Run(const ThreadArgument& argument);
    bool KeepServing() const;

    const Serving m_serving;
    // The queue's lock also guards the handles' load marks, which change with the queue, so that a
    // handle's mark and its queued request are always seen in step.
    LoadingQueue m_queue;
    // The loader's second lock; nothing takes it.
    CriticalSection m_loadingLock;
    std::unordered_map<const void*, Mark> m_marks;
    // Set while a thread serves the queue inline, so that a request made by a load is only queued.
    bool m_servingInline = false;
    std::atomic<bool> m_stopping{false};
    std::unique_ptr<Thread> m_thread;
};
