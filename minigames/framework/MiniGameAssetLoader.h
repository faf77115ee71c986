#pragma once

#include "ui/game/UiAssetLoader.h"

// The menus' asset loader where the minigame framework answers it: samples and model-file lists go
// through the AssetLoader, which the program makes at start-up before any menu and deletes after the last.
//
//   MiniGameAssetLoader loader;
//   UiAssetLoader::SetInstance(&loader);
class MiniGameAssetLoader : public UiAssetLoader
{
public:
    SoundSampleData* RequestSoundSample(const String& path) override;
    std::unique_ptr<UiAssetRequestList> CreateRequestList() override;
};
