#include "minigames/framework/MiniGameAssetLoader.h"

#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"

namespace
{
// A menu's list of model files over an AssetRequestList.
class MiniGameUiAssetRequestList final : public UiAssetRequestList
{
public:
    void AddModel(const String& path) override
    {
        // The loader may have gone at shutdown while a menu still lists its models: the request would go
        // through a null pointer, so the model is left out.
        if (AssetLoader* loader = AssetLoader::GetInstance())
            m_assets.AddGr2File(loader->RequestGr2File(path));
    }
    bool IsLoaded() const override { return m_assets.IsIdle(); }
    void ProcessFinished() override { m_assets.ReleaseAll(); }

private:
    AssetRequestList m_assets;
};
} // namespace

// Tools and the menus' tests run without the minigame loader (it is made at start-up): the request would
// go through a null pointer, so the menus load on the calling thread instead.
SoundSampleData* MiniGameAssetLoader::RequestSoundSample(const String& path)
{
    if (AssetLoader* loader = AssetLoader::GetInstance())
        return loader->RequestSoundSample(path);
    return UiAssetLoader::RequestSoundSample(path);
}

std::unique_ptr<UiAssetRequestList> MiniGameAssetLoader::CreateRequestList()
{
    if (AssetLoader::GetInstance() == nullptr)
        return UiAssetLoader::CreateRequestList();
    return std::make_unique<MiniGameUiAssetRequestList>();
}
