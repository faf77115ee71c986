// The button-mashing game's draw of the host's count: from the engine-wide generator, with the mean and
// deviation of the game's difficulty, a first number of 0 drawn again.
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"

#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class KnoepfchenDrueckenGameTest : public SampleGameFixture
{
};
} // namespace

TEST_F(KnoepfchenDrueckenGameTest, TheHostCountIsDrawnForTheDifficulty)
{
    struct Case
    {
        const char* name;
        std::int32_t difficulty;
        std::vector<float> draws;
        std::int32_t count;
    };
    // z = sqrt(-2 ln U1) cos(2 pi U2); U1 = e^-0.5 gives sqrt(1) = 1. The defaults: Easy 250 +- 75,
    // Medium 300 +- 75, Hard 350 +- 37.5.
    const float unitRadius = std::exp(-0.5f);
    const Case cases[] = {
        {"z = +1 at Medium: one standard deviation (25) above", 1, {unitRadius, 0.0f}, 325},
        {"z = -1 at Hard: 12.5 below, rounded", 2, {unitRadius, 0.5f}, 338},
        {"cos = 0 at Easy: the mean", 0, {unitRadius, 0.25f}, 250},
        {"a first draw of 0 is drawn again", 1, {0.0f, 0.0f, unitRadius, 0.0f}, 325},
    };
    std::unique_ptr<MiniGame> created = Create("KnoepfchenDrueckenMiniGame");
    auto* game = dynamic_cast<KnoepfchenDrueckenMiniGame*>(created.get());
    ASSERT_NE(game, nullptr);
    ScriptedRandomScope random;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game->SetDifficulty(c.difficulty);
        // One draw more than the count needs, which must be left over.
        std::vector<float> draws = c.draws;
        draws.push_back(0.5f);
        random->Script(draws);
        EXPECT_EQ(game->DrawHostCount(), c.count);
        EXPECT_EQ(random->Remaining(), 1u);
    }
}
