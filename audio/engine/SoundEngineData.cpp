// The sound engine's registry of sound files: finding, loading, unloading and forgetting them.
#include "audio/engine/SoundEngine.h"

#include "audio/engine/SoundSampleData.h"
#include "audio/engine/SoundStreamData.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/HeapLockScope.h"

#include <algorithm>

namespace
{
String ResolvePath(const String& path)
{
    return Singleton<FileSystem>::GetInstance()->ResolvePath(path);
}

bool FileExists(const String& path)
{
    return Singleton<FileSystem>::GetInstance()->FileExists(path);
}

// The data in the list whose key matches, with a reference added; data that is being deleted on
// another thread does not count.
template <typename Data, typename Key>
Data* Find(const std::vector<Data*>& list, Key key)
{
    for (Data* data : list)
    {
        if (key(*data) && data->TryAddReference())
            return data;
    }
    return nullptr;
}

// The data of the name in the list, made and appended when there is none.
template <typename Data>
Data* FindOrAdd(std::vector<Data*>& list, const String& name)
{
    const String resolved = ResolvePath(name);
    Data* found = Find(list, [&resolved](const Data& data) { return data.GetName() == resolved; });
    if (found != nullptr)
        return found;
    auto* data = new Data(resolved);
    list.push_back(data);
    return data;
}

template <typename Data>
void Remove(std::vector<Data*>& list, Data* data)
{
    list.erase(std::remove(list.begin(), list.end(), data), list.end());
}
} // namespace

SoundSampleData* SoundEngine::GetSound(const String& name)
{
    HeapLockScope lock(m_engineLock);
    return FindOrAdd(m_samples, name);
}

SoundStreamData* SoundEngine::GetStream(const String& name)
{
    HeapLockScope lock(m_engineLock);
    return FindOrAdd(m_streams, name);
}

// A file that cannot be loaded still answers its data, left not loaded with the failure recorded,
// never nothing: the asset loader has handed that same data to its requester before it loads it, and a
// control made for it plays silence. A caller that needs the sound itself asks IsLoaded.
SoundSampleData* SoundEngine::LoadSound(const String& name)
{
    SoundSampleData* data = GetSound(name);
    LoadData(data);
    return data;
}

SoundStreamData* SoundEngine::LoadStream(const String& name)
{
    SoundStreamData* data = GetStream(name);
    LoadData(data);
    return data;
}

void SoundEngine::LoadData(SoundData* data)
{
    {
        HeapLockScope lock(m_engineLock);
        // Wanted again: an unloading that waited for players is called off.
        data->m_unloadPending = false;
        if (data->IsLoaded())
            return;
    }
    String path;
    if (!ResolveSoundFile(data->GetName(), &path))
    {
        // A missing sound file is a problem with the game's data, and such problems reach standard
        // error even with logging off.
        LogDataProblem("SoundFile '%s' not found!", data->GetName().GetCString());
        data->m_loadFailed.store(true, std::memory_order_release);
        return;
    }
    HeapLockScope loadLock(m_loadLock);
    // Another thread may have read it while this one resolved the path.
    if (data->IsLoaded())
        return;
    if (!data->Load(path))
    {
        // A file that is there but cannot be opened is a problem with the game's data too (damaged or
        // unreadable), and it reaches standard error like a missing one instead of leaving the sound
        // silent without a word.
        LogDataProblem("SoundFile '%s' could not be read!", path.GetCString());
        data->m_loadFailed.store(true, std::memory_order_release);
        return;
    }
    // Marked loaded before the load lock is let go: a thread waiting on it to read the same data then
    // finds it loaded, instead of reading it again over a buffer that a control may already play.
    HeapLockScope lock(m_engineLock);
    data->m_loadFailed.store(false, std::memory_order_release);
    data->m_notLoaded.store(false, std::memory_order_release);
}

void SoundEngine::UnloadSound(SoundData* data)
{
    HeapLockScope lock(m_engineLock);
    if (!data->IsLoaded())
        return;
    // Unloading data that a playing control or an open stream still reads would free its buffer under
    // it, so the last of them to let go unloads it.
    if (data->m_players > 0)
        data->m_unloadPending = true;
    else
        UnloadNow(*data);
}

void SoundEngine::UnloadNow(SoundData& data)
{
    data.m_unloadPending = false;
    data.m_notLoaded.store(true, std::memory_order_release);
    data.Unload();
}

void SoundEngine::AddPlayer(SoundData& data)
{
    HeapLockScope lock(m_engineLock);
    ++data.m_players;
}

void SoundEngine::RemovePlayer(SoundData& data)
{
    HeapLockScope lock(m_engineLock);
    if (--data.m_players == 0 && data.m_unloadPending && data.IsLoaded())
        UnloadNow(data);
}

bool SoundEngine::ResolveSoundFile(const String& name, String* path)
{
    String local;
    String& out = path != nullptr ? *path : local;
    out = ResolvePath(name);
    FileNameResolver resolver;
    {
        HeapLockScope lock(m_engineLock);
        resolver = m_resolver;
    }
    if (resolver.IsBound())
    {
        const String alternative = ResolvePath(resolver(out));
        if (FileExists(alternative))
        {
            out = alternative;
            return true;
        }
    }
    return FileExists(out);
}

bool SoundEngine::SoundFileExists(const String& name) { return ResolveSoundFile(name, nullptr); }

void SoundEngine::SetFileNameResolver(const FileNameResolver& resolver)
{
    HeapLockScope lock(m_engineLock);
    m_resolver = resolver;
}

SoundStreamData* SoundEngine::FindStreamByName(const String& name)
{
    HeapLockScope lock(m_engineLock);
    return Find(m_streams, [&name](const SoundStreamData& data) { return data.GetName() == name; });
}

SoundStreamData* SoundEngine::FindStreamByPath(const String& path)
{
    HeapLockScope lock(m_engineLock);
    // Only a loaded stream has its path; a loading one is still writing it.
    return Find(m_streams, [&path](const SoundStreamData& data) { return data.IsLoaded() && data.GetPath() == path; });
}

void SoundEngine::Forget(SoundSampleData* data)
{
    HeapLockScope lock(m_engineLock);
    Remove(m_samples, data);
}

void SoundEngine::Forget(SoundStreamData* data)
{
    HeapLockScope lock(m_engineLock);
    Remove(m_streams, data);
}

void SoundEngine::ReportUnreleasedData()
{
    HeapLockScope lock(m_engineLock);
    for (const SoundSampleData* data : m_samples)
        Log("Unreleased file: %s", data->GetName().GetCString());
    for (const SoundStreamData* data : m_streams)
        Log("Unreleased file: %s", data->GetName().GetCString());
}
