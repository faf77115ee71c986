/*
 * Provides the fallback loader, which loads samples through the sound engine.
 */
#include "ui/game/UiAssetLoader.h"

#include "audio/engine/SoundEngine.h"

UiAssetLoader& UiAssetLoader::Current()
{
    // The installed loader is looked up on each call, so installing one later takes effect
    // immediately.
    static UiAssetLoader defaults;
    UiAssetLoader* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}

SoundSampleData* UiAssetLoader::RequestSoundSample(const String& path)
{
    return SoundEngine::GetInstance()->LoadSound(path);
}

std::unique_ptr<UiAssetRequestList> UiAssetLoader::CreateRequestList()
{
    return std::make_unique<UiAssetRequestList>();
}
