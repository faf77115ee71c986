// Feeds arbitrary callback names to the shop, as its movies would send them, one a line, on the screen
// and category the input's first byte chooses (category = byte % 6, screen = byte / 6 % 4), over a
// profile with fixed cash and one unlocked picture. After each line the shop runs a frame. Whatever the
// names and numbers, the shop must never unlock an item outside the table, never pay more than it has,
// and the cash it gives must be exactly the price of what it unlocked.
#include "app/ScreenLayout.h"
#include "app/gamestates/GameStateParameters.h"
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/ThreadingMode.h"
#include "fuzz/FuzzRenderDevice.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "gameflow/unlockables/UnlockablesMenuState.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "platform/swf/SwfStandIn.h"
#include "render/shaders/MatrixStack.h"
#include "render/textures/TextureManager.h"
#include "tools/sampledata/ShopData.h"
#include "tools/swfmovie/SwfMovieWriter.h"
#include "ui/base/UiBase.h"
#include "ui/flash/FlashFile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace
{
constexpr std::size_t kMaximumInput = 4096;
constexpr std::uint32_t kShopFuzzCash = 120000;

void WriteShopFuzzMovie(const std::filesystem::path& path, const char* declaration)
{
    SwfMovieSettings settings;
    settings.compressed = true;
    const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The Flash player, the shop's movies in a scratch data folder, the managers it uses and one shop,
// made once for the run.
struct ShopFuzzWorld
{
    ShopFuzzWorld()
    {
        MatrixStack::SetInstance(&matrices);
        TextureManager::SetInstance(&textures);
        ScreenLayout::Initialize();
        const std::filesystem::path common = folder / "Common";
        WriteShopFuzzMovie(common / "Gui/Misc/Fonts.swf", "swfdecl 1\n");
        WriteShopFuzzMovie(common / "Gui/menu/UnlockablesCategories.swf", ShopData::CATEGORIES_MOVIE);
        WriteShopFuzzMovie(common / "Gui/menu/UnlockablesDetails.swf", ShopData::DETAILS_MOVIE);
        WriteShopFuzzMovie(common / "Gui/menu/UnlockablesFullscreen.swf", ShopData::FULLSCREEN_MOVIE);
        WriteShopFuzzMovie(common / "Gui/menu/Background.swf", ShopData::BACKGROUND_MOVIE);
        FileSystem::GetInstance()->AddShortcut("[PP]", folder.c_str());
        FileSystem::GetInstance()->AddShortcut("[CP]", "[PP]/Common");
        FlashFile::CreateHeap();
        FlashFile::Initialize();
        CastManager::SetInstance(&casts);
        AssetLoader::SetInstance(&loader);
        ZMK3SaveData::SetCurrent(&data);
        GameStateParameters parameters(UnlockablesMenuState::STATE_NAME);
        shop.Initialize(parameters);
        shop.Load(parameters);
        shop.OnLoaded(parameters);
    }

    // The price table leaves its cast before the shop that owns it; the folder goes.
    ~ShopFuzzWorld()
    {
        casts.RemoveCast(String(UnlockablesInfo::CAST_NAME));
        ZMK3SaveData::SetCurrent(nullptr);
        AssetLoader::SetInstance(nullptr);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    FuzzRenderDevice device{64};
    MatrixStack matrices;
    TextureManager textures;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora_shopfuzz_" + std::to_string(getpid()));
    CastManager casts;
    ScopedThreadingMode inlineLoads{ThreadingMode::Inline};
    AssetLoader loader;
    ZMK3SaveData data;
    UnlockablesMenuState shop;
};

UiBase* ShopFuzzMovie(const UnlockablesMenuState& shop)
{
    switch (shop.GetScreen())
    {
    case UnlockablesMenuState::SCREEN_CATEGORIES:
        return shop.GetCategoriesMovie();
    case UnlockablesMenuState::SCREEN_VIEWER:
        return shop.GetFullscreenMovie();
    default:
        return shop.GetDetailsMovie();
    }
}

void ShopFuzzFire(UnlockablesMenuState& shop, const std::string& name)
{
    SwfStandIn::FireExternalCall(ShopFuzzMovie(shop)->GetMovie()->GetPlayer(), name.c_str());
    shop.Update(0.0f, true);
}

// Brings the shop to the screen with the category (a picture category for the viewer).
void ShopFuzzNavigate(UnlockablesMenuState& shop, std::int32_t screen, std::int32_t category)
{
    if (shop.GetScreen() == UnlockablesMenuState::SCREEN_VIEWER)
        shop.CloseViewer();
    shop.BackToCategories();
    if (screen == UnlockablesMenuState::SCREEN_CATEGORIES)
        return;
    if (screen == UnlockablesMenuState::SCREEN_VIEWER)
        category = category % 2 == 0 ? UnlockablesMenuState::CATEGORY_ARTWORK : UnlockablesMenuState::CATEGORY_PHOTOS;
    shop.SelectCategory(category);
    if (screen == UnlockablesMenuState::SCREEN_VIEWER)
        ShopFuzzFire(shop, "triggerItem1");
    else if (screen == UnlockablesMenuState::SCREEN_FACTS)
        ShopFuzzFire(shop, "showFacts1");
}

std::uint64_t UnlockedValue(const UnlockablesData& unlocks, const UnlockablesInfo& info)
{
    std::uint64_t value = 0;
    for (std::int32_t category = 0; category < UnlockablesInfo::CATEGORY_COUNT; ++category)
        for (std::int32_t item = 0; item < UnlockablesInfo::GetItemCount(category); ++item)
            if (unlocks.IsUnlocked(category, item))
                value += info.GetPrice(category, item);
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kMaximumInput)
        return 0;
    static ShopFuzzWorld world;
    UnlockablesMenuState& shop = world.shop;
    GameStateParameters parameters(UnlockablesMenuState::STATE_NAME);
    shop.Initialize(parameters);
    UnlockablesData& unlocks = world.data.GetUnlockables();
    unlocks.Reset();
    unlocks.Unlock(UnlockablesMenuState::CATEGORY_ARTWORK, 0);
    unlocks.Unlock(UnlockablesMenuState::CATEGORY_PHOTOS, 0);
    world.data.SetAvailableCash(kShopFuzzCash);
    const std::uint64_t startValue = UnlockedValue(unlocks, *shop.GetInfo());
    ShopFuzzNavigate(shop, data[0] / 6 % 4, data[0] % 6);

    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ShopFuzzFire(shop, std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    const std::uint32_t cash = world.data.GetAvailableCash();
    if (cash > kShopFuzzCash || kShopFuzzCash - cash != UnlockedValue(unlocks, *shop.GetInfo()) - startValue)
        __builtin_trap();
    return 0;
}
