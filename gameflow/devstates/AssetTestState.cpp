#include "gameflow/devstates/AssetTestState.h"

#include "data/files/FileUtil.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "models/gr2/Gr2File.h"
#include "render/cameras/FreeFlyController.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"

FACTORY_REGISTER(GameState, AssetTestState);

namespace
{
constexpr std::uint32_t kAssetTestClearAll = 7;
constexpr std::uint32_t kAssetTestClearColour = 0x800000FFu; // (128, 0, 0, 255)

// Waits until the handle reports loaded and answers whether it did; a load that failed ends the wait at
// once, and a failed load or one past the wait limit is logged. A request for a file already loaded
// answers at once while its load stays queued. Giving up is safe: the asset loader loads by path and
// never touches the handle, which the caller then releases.
bool WaitForAssetTestFile(const AssetLoader& loader, Gr2File& file)
{
    BoundedWait wait("AssetTestState: the camera file");
    bool loaded = false;
    const bool ended = wait.Until(
        [&] {
            loaded = file.IsLoaded();
            return loaded || loader.GetLoadState(&file) == AssetLoadState::Failed;
        },
        AssetTestState::POLL_MILLISECONDS);
    if (ended && loaded)
        return true;
    Log("AssetTestState: '%s' did not load", AssetTestState::CAMERA_FILE);
    return false;
}
} // namespace

AssetTestState::AssetTestState() = default;

AssetTestState::~AssetTestState() = default;

void AssetTestState::Initialize(GameStateParameters& /*parameters*/)
{
    SetUpTestData(m_controller);
    FileUtil::FindFiles(m_files, "[CASTP]/Textures/", "Profile*", true, 1, false);
}

void AssetTestState::Shutdown()
{
    TearDownTestData(m_controller);
    for (ReferenceCounted* resource : m_heldResources)
        resource->Release();
    m_heldResources.clear();
}

void AssetTestState::Update(float dt, bool /*isTop*/)
{
    UpdateCameras(dt);
    AssetLoader* loader = AssetLoader::GetInstance();
    Gr2File* first = loader->RequestGr2File(CAMERA_FILE);
    if (WaitForAssetTestFile(*loader, *first))
    {
        for (std::int32_t repeat = 0; repeat < REPEATS; ++repeat)
        {
            Gr2File* again = loader->RequestGr2File(CAMERA_FILE);
            const bool loaded = WaitForAssetTestFile(*loader, *again);
            again->Release();
            if (!loaded)
                break;
        }
    }
    first->Release();
}

void AssetTestState::Render()
{
    const ScopedTestFrame frame(GetCamera());
    frame.GetDevice().Clear(kAssetTestClearAll, kAssetTestClearColour, 1.0f, 0);
}
