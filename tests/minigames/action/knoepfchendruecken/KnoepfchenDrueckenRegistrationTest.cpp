// The button-mashing game and its tunables are made by the registries through their own creators.
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"

#include "minigames/framework/MiniGameRegistries.h"

#include <gtest/gtest.h>

#include <memory>

// Looks up both registries by class name and compares the function pointers found with the
// classes' static Create, so an entry with another creator fails. The null checks come first
// because the lookups dereference the registries. An info made by Create must also have the right
// type and the default mean.
TEST(KnoepfchenDrueckenRegistrationTest, BothRegistriesHoldTheClassesOwnCreators)
{
    ASSERT_NE(MiniGameRegistry::Get(), nullptr);
    ASSERT_NE(MiniGameInfoRegistry::Get(), nullptr);
    EXPECT_EQ(MiniGameRegistry::Get()->Find(String("KnoepfchenDrueckenMiniGame")), &KnoepfchenDrueckenMiniGame::Create);
    EXPECT_EQ(MiniGameInfoRegistry::Get()->Find(String("KnoepfchenDrueckenMiniGameInfo")), &KnoepfchenDrueckenMiniGameInfo::Create);

    const std::unique_ptr<MiniGameInfo> info(KnoepfchenDrueckenMiniGameInfo::Create());
    const auto* settings = dynamic_cast<const KnoepfchenDrueckenMiniGameInfo*>(info.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->hostCountMean[1], KnoepfchenDrueckenMiniGameInfo().hostCountMean[1]);
}
