// The action games whose classes name their creators are made by the registries through those creators.
#include "minigames/action/airhockey/AirhockeyMiniGame.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/action/spaghetti/SpaghettiMiniGame.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"

#include "minigames/framework/MiniGameRegistries.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// One game's registry name with the two creators that its classes declare.
struct RegisteredCreators
{
    const char* game;
    MiniGameRegistry::Creator gameCreator;
    MiniGameInfoRegistry::Creator infoCreator;
};

// Calls the creator and takes ownership of the result. A null result and an object of another
// class both give false.
template <typename Info>
bool MakesItsOwnSettings(MiniGameInfoRegistry::Creator creator)
{
    const std::unique_ptr<MiniGameInfo> info(creator());
    return dynamic_cast<const Info*>(info.get()) != nullptr;
}
} // namespace

TEST(RegisteredCreatorsTest, BothRegistriesHoldTheClassesOwnCreators)
{
    const RegisteredCreators cases[] = {
        {"AirhockeyMiniGame", &AirhockeyMiniGame::Create, &AirhockeyMiniGameInfo::Create},
        {"KnoepfchenDrueckenMiniGame", &KnoepfchenDrueckenMiniGame::Create, &KnoepfchenDrueckenMiniGameInfo::Create},
        {"SpaghettiMiniGame", &SpaghettiMiniGame::Create, &SpaghettiMiniGameInfo::Create},
    };
    // Fatal checks, since the loop below calls through both pointers.
    ASSERT_NE(MiniGameRegistry::Get(), nullptr);
    ASSERT_NE(MiniGameInfoRegistry::Get(), nullptr);
    for (const RegisteredCreators& entry : cases)
    {
        SCOPED_TRACE(entry.game);
        const String game(entry.game);
        // Compares function pointers, so no game is built here.
        EXPECT_EQ(MiniGameRegistry::Get()->Find(game), entry.gameCreator);
        // The settings are filed under the game's name with "Info" added: "AirhockeyMiniGame"
        // becomes "AirhockeyMiniGameInfo".
        EXPECT_EQ(MiniGameInfoRegistry::Get()->Find(game + "Info"), entry.infoCreator);
    }
    // The loop shows that the registries hold these creators, and these calls show that each
    // creator makes its own class. Both are needed to know what a registry lookup will build.
    EXPECT_TRUE(MakesItsOwnSettings<AirhockeyMiniGameInfo>(&AirhockeyMiniGameInfo::Create));
    EXPECT_TRUE(MakesItsOwnSettings<KnoepfchenDrueckenMiniGameInfo>(&KnoepfchenDrueckenMiniGameInfo::Create));
    EXPECT_TRUE(MakesItsOwnSettings<SpaghettiMiniGameInfo>(&SpaghettiMiniGameInfo::Create));
}
