/*
 * Forwards sample requests to the shared AssetLoader and makes request lists for menus, each of
 * which gathers model files, counts as loaded once its requests are idle and then releases them.
 */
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
        m_assets.AddGr2File(AssetLoader::GetInstance()->RequestGr2File(path));
    }
    bool IsLoaded() const override { return m_assets.IsIdle(); }
    void ProcessFinished() override { m_assets.ReleaseAll(); }

private:
    AssetRequestList m_assets;
};
} // namespace

SoundSampleData* MiniGameAssetLoader::RequestSoundSample(const String& path)
{
    return AssetLoader::GetInstance()->RequestSoundSample(path);
}

std::unique_ptr<UiAssetRequestList> MiniGameAssetLoader::CreateRequestList()
{
    // The caller owns the list, and its models are tracked apart from any other list's.
    return std::make_unique<MiniGameUiAssetRequestList>();
}
