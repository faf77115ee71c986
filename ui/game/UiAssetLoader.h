#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <memory>

class SoundSampleData;

// A list of model files asked of the asset loader, which loads them in the background: the owner adds
// files, polls whether all have finished (a file that failed to load counts as finished) and finally
// lets the list go (ProcessFinished). This base loads nothing and so has always finished.
class UiAssetRequestList
{
public:
    virtual ~UiAssetRequestList() = default;

    virtual void AddModel(const String& /*path*/) {}
    virtual bool IsLoaded() const { return true; }
    // Hands the finished files on and empties the list.
    virtual void ProcessFinished() {}
};

// What the menus need of the asset loader, which is built on top of the interface: sound samples
// loaded in the background, and lists of model files to preload. The game installs its implementation
// (SetInstance); until then, and in programs without it, this base loads a sample at once on the calling
// thread and gives request lists that load nothing.
//
//   SoundSampleData* sample = UiAssetLoader::Current().RequestSoundSample(path);
//   if (sample != nullptr && sample->IsLoaded()) play(sample);
class UiAssetLoader : public Singleton<UiAssetLoader, 4, 1>
{
public:
    virtual ~UiAssetLoader() = default;

    // The installed implementation, or the base.
    static UiAssetLoader& Current();

    // The sample with one reference for the caller, returned at once; its loading may finish later
    // (SoundData::IsLoaded, SoundData::HasLoadFailed). The base loads it at once through
    // SoundEngine::LoadSound.
    virtual SoundSampleData* RequestSoundSample(const String& path);
    virtual std::unique_ptr<UiAssetRequestList> CreateRequestList();
};
