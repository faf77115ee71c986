#pragma once

#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/engine/SoundStreamData.h"
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "render/device/TextureBase.h"
#include "render/textures/TextureManager.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace held_asset_loader
{
// Switches to the inline threading mode before the loader part of a HeldAssetLoader is made, so that it
// gets no thread; the loader's constructor switches back.
struct MadeInline
{
    ThreadingMode before = SetThreadingMode(ThreadingMode::Inline);
};
} // namespace held_asset_loader

// An asset loader whose requests wait until the test serves them, for tests that look at what the game
// does while its assets load. A request hands back the manager's handle at once, as the game's loader
// does, and waits in this loader's own queue, its handle pending; Serve hands the waiting requests in
// order to the game's loader (made inline, so each is loaded at once on the test's thread) and gives back
// the reference each of those requests took.
//
//   HeldAssetLoader loader;
//   AssetLoader::SetInstance(&loader);
//   game.Update(dt);   // requests a picture: pending
//   loader.Serve();    // loaded; the next frame shows it
class HeldAssetLoader final : private held_asset_loader::MadeInline, public AssetLoader
{
public:
    HeldAssetLoader() { SetThreadingMode(before); }

    Texture* RequestTexture(const String& path, std::int32_t textureFlags) override
    {
        return Hold(TextureManager::GetInstance()->CreateTextureStub(path, textureFlags),
                    {path, AssetKind::Texture, textureFlags, nullptr});
    }
    Gr2File* RequestGr2File(const String& path) override
    {
        return Hold(Gr2ResourceManager::GetInstance()->GetFileStub(path), {path, AssetKind::Gr2File, 0, nullptr});
    }
    SoundSampleData* RequestSoundSample(const String& path) override
    {
        return Hold(SoundEngine::GetInstance()->GetSound(path), {path, AssetKind::SoundSample, 0, nullptr});
    }
    SoundStreamData* RequestSoundStream(const String& path) override
    {
        return Hold(SoundEngine::GetInstance()->GetStream(path), {path, AssetKind::SoundStream, 0, nullptr});
    }

    AssetLoadState GetLoadState(const void* handle) const override
    {
        const auto found = m_pending.find(handle);
        return found != m_pending.end() ? AssetLoadState::Pending : AssetLoader::GetLoadState(handle);
    }
    std::size_t GetQueueLength() const override { return m_waiting.size(); }

    // Serves every waiting request, first in first out; returns how many.
    std::int32_t Serve()
    {
        std::int32_t served = 0;
        for (; !m_waiting.empty(); ++served)
        {
            const LoadRequest request = m_waiting.front();
            m_waiting.pop_front();
            Load(request);
            const auto found = m_pending.find(request.handle);
            if (found != m_pending.end() && --found->second == 0)
                m_pending.erase(found);
        }
        return served;
    }

private:
    template <typename Handle>
    Handle* Hold(Handle* handle, LoadRequest request)
    {
        request.handle = handle;
        m_waiting.push_back(request);
        if (handle != nullptr)
            ++m_pending[handle];
        return handle;
    }

    void Load(const LoadRequest& request)
    {
        switch (request.kind)
        {
        case AssetKind::Texture:
            return Drop(AssetLoader::RequestTexture(request.path, request.textureFlags));
        case AssetKind::Gr2File:
            return Drop(AssetLoader::RequestGr2File(request.path));
        case AssetKind::SoundSample:
            return Drop(AssetLoader::RequestSoundSample(request.path));
        case AssetKind::SoundStream:
            return Drop(AssetLoader::RequestSoundStream(request.path));
        }
    }

    template <typename Handle>
    static void Drop(Handle* handle)
    {
        if (handle != nullptr)
            handle->Release();
    }

    std::deque<LoadRequest> m_waiting;
    // The waiting requests of each handle.
    std::unordered_map<const void*, std::int32_t> m_pending;
};
