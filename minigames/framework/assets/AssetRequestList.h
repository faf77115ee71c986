#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>
#include <vector>

class Gr2File;
class SoundData;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The assets one requester waits for: handles from the AssetLoader, each holding one reference that the
// list gives up in ReleaseAll (or when it is destroyed). The list is idle when every texture holds its
// device texture, every model file is loaded and no sound is still loading; an asset whose load failed
// counts as done, so a requester never waits for ever and goes on without it.
//
//   AssetRequestList assets;
//   assets.AddTexture(loader.RequestTexture("[CP]/Startup/Logo.tga", 0));
//   if (!assets.WaitUntilLoaded()) Log("...");   // gave up after the wait limit
//   assets.ReleaseAll();
class AssetRequestList : public NonCopyable
{
public:
    using Texture = TextureBase<TextureImpl>;

    // Polling interval of WaitUntilLoaded.
    static constexpr std::uint32_t POLL_MILLISECONDS = 15;

    AssetRequestList() = default;
    ~AssetRequestList() override;

    // Keep the handle and return it, so that a request and its registration combine. A texture request
    // answers null when the texture manager could not allocate the stub: a null entry would be
    // dereferenced by IsIdle and ReleaseAll, so it is not kept.
    Texture* AddTexture(Texture* texture);
    Gr2File* AddGr2File(Gr2File* file);
    template <typename Sound>
    Sound* AddSound(Sound* sound)
    {
        AddSoundData(sound);
        return sound;
    }

    bool IsIdle() const;
    // Sleeps 15 ms at a time (on the services clock) until the list is idle; false, reported, when the
    // wait limit (BoundedWait) passed first.
    bool WaitUntilLoaded() const;
    void ReleaseAll();

    bool IsEmpty() const { return m_textures.empty() && m_files.empty() && m_sounds.empty(); }

private:
    void AddSoundData(SoundData* sound);

    std::vector<Texture*> m_textures;
    std::vector<Gr2File*> m_files;
    std::vector<SoundData*> m_sounds;
};
