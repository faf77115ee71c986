// Every action game loaded on its sample data and unloaded as its destructor does when the game is deleted
// without Exit: the objects it put among the game objects have left that cast, so that the minigame's
// removal of its casts afterwards never reads an object the game has deleted.
#include "data/serialization/Cast.h"
#include "data/serialization/CastMember.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{
class ActionGameTeardownTest : public SampleGameFixture
{
};

// The members of the cast that their callers keep (AddGameObject's). Their objects are not touched: after
// a faulty unload they are deleted.
std::int32_t KeptMemberCount(const Cast& cast)
{
    std::int32_t count = 0;
    for (std::int32_t index = 0; index < cast.GetMemberCount(); ++index)
        count += cast.GetMember(index)->IsStatic() ? 1 : 0;
    return count;
}
} // namespace

TEST_F(ActionGameTeardownTest, UnloadTakesEveryGameObjectOutOfTheCastBeforeTheCastGoes)
{
    for (const char* name : {"AirhockeyMiniGame", "ArmbrustschiessenMiniGame", "AutoreifenMiniGame",
                             "BaeumeFaellenMiniGame", "EisenbahnMiniGame", "FlitschenMiniGame", "KartenduellMiniGame",
                             "KerzenAnzuendenMiniGame", "KnoepfchenDrueckenMiniGame", "ShuffleboardMiniGame",
                             "SpaghettiMiniGame"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<MiniGame> game = Create(name);
        ASSERT_NE(game, nullptr);
        LoadAndInitialize(*game, name, String("[PP]/Common/MiniGames/") + name);
        ASSERT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        const Cast* objects = game->GetGameObjectsCast();
        ASSERT_NE(objects, nullptr);
        game->Unload();
        EXPECT_EQ(KeptMemberCount(*objects), 0);
        // The destructor unloads again, then removes the casts.
        game.reset();
    }
}
