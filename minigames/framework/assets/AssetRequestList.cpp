#include "minigames/framework/assets/AssetRequestList.h"

#include "audio/engine/SoundData.h"
#include "foundation/core/BoundedWait.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "models/gr2/Gr2File.h"
#include "render/device/TextureBase.h"

namespace
{
// Whether the loader is done with the handle; what a settled handle holds is read only after the
// loader's lock has shown that no load of it runs.
template <typename T, typename Loaded>
bool IsDone(const AssetLoader& loader, const T* handle, Loaded loaded)
{
    const AssetLoadState state = loader.GetLoadState(handle);
    if (state == AssetLoadState::Pending)
        return false;
    return state == AssetLoadState::Failed || loaded(*handle);
}

template <typename T>
void ReleaseEach(std::vector<T*>& handles)
{
    for (T* handle : handles)
        handle->Release();
    handles.clear();
}
} // namespace

AssetRequestList::~AssetRequestList()
{
    ReleaseAll();
}

AssetRequestList::Texture* AssetRequestList::AddTexture(Texture* texture)
{
    if (texture != nullptr)
        m_textures.push_back(texture);
    return texture;
}

Gr2File* AssetRequestList::AddGr2File(Gr2File* file)
{
    if (file != nullptr)
        m_files.push_back(file);
    return file;
}

void AssetRequestList::AddSoundData(SoundData* sound)
{
    if (sound != nullptr)
        m_sounds.push_back(sound);
}

bool AssetRequestList::IsIdle() const
{
    const AssetLoader& loader = *AssetLoader::GetInstance();
    for (const Texture* texture : m_textures)
        if (!IsDone(loader, texture, [](const Texture& t) { return t.GetImpl() != nullptr; }))
            return false;
    for (const Gr2File* file : m_files)
        if (!IsDone(loader, file, [](const Gr2File& f) { return f.fileInfo != nullptr; }))
            return false;
    for (const SoundData* sound : m_sounds)
        if (!IsDone(loader, sound, [](const SoundData& s) { return s.IsLoaded() || s.HasLoadFailed(); }))
            return false;
    return true;
}

bool AssetRequestList::WaitUntilLoaded() const
{
    // Giving up is safe: the requests stay held, and the loader never touches a handle.
    BoundedWait wait("AssetRequestList: the requested assets");
    return wait.Until([this] { return IsIdle(); }, POLL_MILLISECONDS);
}

void AssetRequestList::ReleaseAll()
{
    ReleaseEach(m_textures);
    ReleaseEach(m_files);
    ReleaseEach(m_sounds);
}
