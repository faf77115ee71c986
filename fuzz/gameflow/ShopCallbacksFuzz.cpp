// Feeds arbitrary callback names to the shop, as its movies would send them, one a line, on the screen
// and category the input's first byte chooses (category = byte % 6, screen = byte / 6 % 4), over a
// profile with fixed cash and one unlocked picture. After each line the shop runs a frame. Whatever the
// names and numbers, the shop must never unlock an item outside the table, never pay more than it has,
// and the cash it gives must be exactly the price of what it unlocked.
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "audio/effects/UiSoundManager.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/ThreadingMode.h"
#include "fuzz/gameflow/FlashFuzzWorld.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "gameflow/unlockables/UnlockablesMenuState.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "platform/swf/SwfStandIn.h"
#include "tools/sampledata/ShopData.h"
#include "ui/base/UiBase.h"
#include "ui/flash/FlashFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace
{
constexpr std::size_t kMaximumInput = 4096;
constexpr std::uint32_t kShopFuzzCash = 120000;

// The Flash player with the shop's movies, the managers the shop uses and one shop, made once for the
// run.
struct ShopFuzzWorld
{
    ShopFuzzWorld()
    {
        flash.WriteMovie("Gui/menu/UnlockablesCategories.swf", ShopData::CATEGORIES_MOVIE);
        flash.WriteMovie("Gui/menu/UnlockablesDetails.swf", ShopData::DETAILS_MOVIE);
        flash.WriteMovie("Gui/menu/UnlockablesFullscreen.swf", ShopData::FULLSCREEN_MOVIE);
        flash.WriteMovie("Gui/menu/Background.swf", ShopData::BACKGROUND_MOVIE);
        CastManager::SetInstance(&casts);
        AssetLoader::SetInstance(&loader);
        UiSoundManager::SetInstance(&sounds);
        MusicManager::SetInstance(&music);
        ZMK3SaveData::SetCurrent(&data);
        stack.SetLoadOnThread(false);
    }

    // The shop leaves before the managers it uses.
    ~ShopFuzzWorld()
    {
        stack.PopAllNow();
        ZMK3SaveData::SetCurrent(nullptr);
        MusicManager::SetInstance(nullptr);
        UiSoundManager::SetInstance(nullptr);
        AssetLoader::SetInstance(nullptr);
    }

    FlashFuzzWorld flash{"shop"};
    CastManager casts;
    ScopedThreadingMode inlineLoads{ThreadingMode::Inline};
    AssetLoader loader;
    UiSoundManager sounds;
    MusicManager music;
    ZMK3SaveData data;
    GameStateStack stack;
};

// The shop on the stack, as the main menu pushes it: one that left in the last input is popped and a new one
// is pushed.
UnlockablesMenuState& ShopFuzzShop(GameStateStack& stack)
{
    stack.ProcessCommands(0.0f);
    if (stack.GetTop() == nullptr)
    {
        stack.QueuePush(new GameStateParameters(UnlockablesMenuState::STATE_NAME));
        stack.ProcessCommands(0.0f);
        stack.ProcessCommands(0.0f);
    }
    return static_cast<UnlockablesMenuState&>(*stack.GetTop());
}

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
    UnlockablesMenuState& shop = ShopFuzzShop(world.stack);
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
