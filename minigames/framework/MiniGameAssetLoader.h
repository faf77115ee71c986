#pragma once

#include "ui/game/UiAssetLoader.h"

// The menus' asset loader where the minigame framework answers it: samples and model-file lists go
// through the AssetLoader when one exists, else the base's way (at once, on the calling thread).
//
//   MiniGameAssetLoader loader;
//   UiAssetLoader::SetInstance(&loader);
class MiniGameAssetLoader : public UiAssetLoader
{
public:
    SoundSampleData* RequestSoundSample(const String& path) override;
    std::unique_ptr<UiAssetRequestList> CreateRequestList() override;
};
