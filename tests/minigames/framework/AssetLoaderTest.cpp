/*
 * Checks how asset requests travel from a caller through the loader to a finished or failed load.
 * A request hands back an object at once; inline loading fills it before the call returns,
 * otherwise it is queued and filled later. An AssetRequestList collects the returned references,
 * tells whether any load is outstanding and gives the references back in ReleaseAll. Most tests
 * keep the queue behind a gate and call Serve, so that the pending state can be checked before the
 * loads run. The loader is reached through one global instance, which the fixture sets and clears.
 */
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/engine/SoundStreamData.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/MiniGameAssetLoader.h"
#include "minigames/framework/MiniGameVoiceOverWorld.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "platform/windows/ManualClock.h"
#include "render/device/TextureBase.h"
#include "render/textures/TextureManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/minigames/GatedAssetLoader.h"
#include "tests/world/characters/CharacterFixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kModel = "[CHARP]/Marvik/Marvik.gr2";
constexpr const char* kMissingModel = "[CHARP]/Nobody/Nobody.gr2";
// No picture stands behind this path, so a texture request for it ends with the placeholder.
constexpr const char* kTexture = "[PP]/Common/Props/NoSuchPicture.tga";
constexpr const char* kSound = "[PP]/Common/Audio/Music/music_menu.wav";
constexpr const char* kMissingSound = "[PP]/Common/Audio/NoSuchSound.wav";

// The game's texture, model-file and sound managers over the sample data, with the loader under test
// installed as the one AssetLoader while it lives: either a plain one or one held at a closed gate.
class AssetLoaderTest : public CharacterFixture
{
protected:
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // loader it names still exists.
    ~AssetLoaderTest() override { AssetLoader::SetInstance(nullptr); }

    // Takes ownership of the loader; the returned reference holds until m_loader is reset or
    // replaced.
    AssetLoader& Install(std::unique_ptr<AssetLoader> loader)
    {
        m_loader = std::move(loader);
        AssetLoader::SetInstance(m_loader.get());
        return *m_loader;
    }

    // A loader on its thread, its loads held until the test serves them.
    AssetLoader& InstallHeld()
    {
        AssetLoader& loader = m_gated.emplace().Loader();
        AssetLoader::SetInstance(&loader);
        return loader;
    }

    // Declared before the gate, and therefore made before it: a gate refuses to serve once a
    // CapturedLog has been made after it, as the last test shows.
    CapturedLog m_log;
    std::optional<GatedAssetLoader> m_gated;
    std::unique_ptr<AssetLoader> m_loader;
};
} // namespace

TEST_F(AssetLoaderTest, InlineRequestsAreServedAtOnceAndShareOneHandlePerResource)
{
    const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
    AssetLoader& loader = Install(std::make_unique<AssetLoader>());
    AssetRequestList assets;
    EXPECT_TRUE(assets.IsIdle());

    AssetLoader::Texture* first = assets.AddTexture(loader.RequestTexture(kTexture, 2));
    AssetLoader::Texture* second = assets.AddTexture(loader.RequestTexture(kTexture, 2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Each request counts one reference even when it returns the same pointer, so two requests
    // give 2 and the list has two to give back.
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_NE(first->GetImpl(), nullptr) << "a missing picture takes the placeholder";
    Gr2File* model = assets.AddGr2File(loader.RequestGr2File(kModel));
    EXPECT_NE(model->fileInfo, nullptr);
    EXPECT_EQ(loader.GetLoadState(model), AssetLoadState::Settled);
    EXPECT_EQ(loader.GetQueueLength(), 0u);
    EXPECT_TRUE(m_log.Contains("Loading asset '[CHARP]/Marvik/Marvik.gr2'..."));
    EXPECT_TRUE(assets.IsIdle());
    EXPECT_TRUE(assets.WaitUntilLoaded());

    assets.ReleaseAll();
    EXPECT_TRUE(assets.IsEmpty());
    // Empty only if ReleaseAll gave back both references to the shared texture.
    EXPECT_TRUE(TextureManager::GetInstance()->GetTextures().map.empty());
}

TEST_F(AssetLoaderTest, QueuedRequestsAreServedInOrderAndFailedLoadsCountAsDone)
{
    AssetLoader& loader = InstallHeld();
    AssetRequestList assets;
    Gr2File* model = assets.AddGr2File(loader.RequestGr2File(kModel));
    Gr2File* missing = assets.AddGr2File(loader.RequestGr2File(kMissingModel));
    SoundSampleData* silent = assets.AddSound(loader.RequestSoundSample(kMissingSound));
    // A missing file still yields an object; the failure shows only in its load state once the
    // request has been served.
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(loader.GetQueueLength(), 3u);
    EXPECT_EQ(loader.GetLoadState(model), AssetLoadState::Pending);
    EXPECT_EQ(model->fileInfo, nullptr);
    EXPECT_FALSE(assets.IsIdle());

    // The thread serves the three one after another.
    EXPECT_EQ(m_gated->Serve(), 3u);
    EXPECT_EQ(loader.GetQueueLength(), 0u);
    EXPECT_NE(model->fileInfo, nullptr);
    EXPECT_EQ(loader.GetLoadState(model), AssetLoadState::Settled);
    EXPECT_EQ(loader.GetLoadState(missing), AssetLoadState::Failed);
    EXPECT_EQ(loader.GetLoadState(silent), AssetLoadState::Failed);
    EXPECT_TRUE(m_log.Contains("AssetLoader: '[CHARP]/Nobody/Nobody.gr2' could not be loaded"));
    // Idle means that nothing is pending, not that everything loaded: two of these three requests
    // failed.
    EXPECT_TRUE(assets.IsIdle());
    EXPECT_TRUE(assets.WaitUntilLoaded());

    // The requests were served in order.
    std::vector<std::string> loads;
    // rfind with position 0 matches only at the start of a message, so the "could not be loaded"
    // lines are left out.
    for (const std::string& message : m_log.Messages())
        if (message.rfind("Loading asset '", 0) == 0)
            loads.push_back(message);
    EXPECT_EQ(loads, (std::vector<std::string>{"Loading asset '[CHARP]/Marvik/Marvik.gr2'...",
                                               "Loading asset '[CHARP]/Nobody/Nobody.gr2'...",
                                               "Loading asset '[PP]/Common/Audio/NoSuchSound.wav'..."}));

    // A later request of the failed file tries again and is pending once more.
    Gr2File* again = loader.RequestGr2File(kMissingModel);
    EXPECT_EQ(loader.GetLoadState(again), AssetLoadState::Pending);
    m_gated->Serve();
    // This reference never went into the list, so it has to be released by hand.
    again->Release();
}

TEST_F(AssetLoaderTest, ReleasingAStillQueuedRequestIsSafe)
{
    AssetLoader& loader = InstallHeld();
    AssetRequestList assets;
    // The returned pointers are not kept, so the list holds the only references and ReleaseAll
    // drops them while both requests are still queued.
    assets.AddTexture(loader.RequestTexture(kTexture, 0));
    assets.AddGr2File(loader.RequestGr2File(kModel));
    assets.ReleaseAll();
    EXPECT_TRUE(TextureManager::GetInstance()->GetTextures().map.empty());

    // The loads find no stub, load afresh and drop what they loaded.
    EXPECT_EQ(m_gated->Serve(), 2u);
    EXPECT_TRUE(TextureManager::GetInstance()->GetTextures().map.empty());
    // The loader's failure messages begin with this prefix, so neither orphaned load was reported
    // as failed.
    EXPECT_FALSE(m_log.Contains("AssetLoader: "));
}

TEST_F(AssetLoaderTest, AListWaitsForSoundsStillLoadingAndGivesUpAfterTheLimit)
{
    // Asked of the sound engine directly, with no AssetLoader installed by this test, so the list
    // has to notice the unfinished load from the sound itself.
    SoundSampleData* loading = SoundEngine::GetInstance()->GetSound(kSound);
    AssetRequestList assets;
    assets.AddSound(loading);
    EXPECT_FALSE(assets.IsIdle());

    // Polling goes through the services clock; the limit is real time.
    const ManualClock clock;
    const ScopedWaitLimit limit(20);
    EXPECT_FALSE(assets.WaitUntilLoaded());
    EXPECT_TRUE(m_log.Contains("AssetRequestList: the requested assets: gave up waiting"));
    // Giving up does not empty the list; the sound still has to be released.
    assets.ReleaseAll();
}

TEST_F(AssetLoaderTest, TheLoaderThreadServesRequestsAndEndsWithTheLoader)
{
    // A real loader with no gate: between the requests and the wait any number of them may already
    // be served, so nothing is checked in between.
    Install(std::make_unique<AssetLoader>());
    AssetRequestList assets;
    // Repeating the same paths lets later requests meet an entry that is still queued, already
    // loaded or already failed.
    for (int i = 0; i < 3; ++i)
    {
        assets.AddGr2File(m_loader->RequestGr2File(kModel));
        assets.AddGr2File(m_loader->RequestGr2File(kMissingModel));
        assets.AddTexture(m_loader->RequestTexture(kTexture, 0));
    }
    EXPECT_TRUE(assets.WaitUntilLoaded());
    EXPECT_EQ(m_loader->GetQueueLength(), 0u);
    // Must come before ReleaseAll: the list still holds the loaded model, so the new request
    // returns it filled without another wait.
    EXPECT_NE(assets.AddGr2File(m_loader->RequestGr2File(kModel))->fileInfo, nullptr);
    assets.ReleaseAll();

    // Requests left at destruction stay unprocessed.
    m_loader->RequestGr2File(kMissingModel)->Release();
    // The global pointer goes first, so that nobody can reach the loader while it is being
    // destroyed.
    AssetLoader::SetInstance(nullptr);
    m_loader.reset();
}

TEST_F(AssetLoaderTest, MenusAndVoiceOversRequestThroughTheLoader)
{
    // Both are made before a loader is installed, yet their requests reach it, so they have to
    // look the instance up when requesting.
    MiniGameAssetLoader menus;
    MiniGameVoiceOverWorld voices;
    AssetLoader& loader = InstallHeld();
    std::unique_ptr<UiAssetRequestList> list = menus.CreateRequestList();
    list->AddModel(kModel);
    EXPECT_FALSE(list->IsLoaded());
    SoundSampleData* sample = menus.RequestSoundSample(kMissingSound);
    SoundStreamData* stream = voices.RequestSoundStream(kMissingSound);
    // One model, one sample and one stream: the shared sound path still makes two requests,
    // because a sample and a stream are different resources.
    EXPECT_EQ(loader.GetQueueLength(), 3u);
    EXPECT_EQ(m_gated->Serve(), 3u);
    EXPECT_TRUE(list->IsLoaded());
    EXPECT_TRUE(sample->HasLoadFailed());
    EXPECT_TRUE(stream->HasLoadFailed());
    list->ProcessFinished();
    sample->Release();
    stream->Release();
}

TEST_F(AssetLoaderTest, ALogCapturedAfterTheGateFailsTheTestInsteadOfLettingLoadsRunUnheld)
{
    InstallHeld();
    // Reverses the order the fixture keeps: the gate exists already when this log is made. The
    // macro below expects the resulting failure, so the test passes only if Serve reports it.
    const CapturedLog late;
    EXPECT_NONFATAL_FAILURE(m_gated->Serve(), "a CapturedLog made after the gate disabled it");
}
