/*
 * Checks that a switch to a minigame's stage loads the set named in its description, and that the
 * current set is kept when the next minigame uses the same one. The fixture fills the shared
 * manager with descriptions, and reloads are detected by counting file messages in the log. The
 * steps of the test depend on their order, as each starts from the stage the one before it left.
 */
#include "minigames/framework/MiniGameManager.h"
#include "tests/world/stage/StageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The sample stages with two minigames on the main stage's minigame set and one outdoors.
class StageSwitchTest : public StageFixture
{
protected:
    StageSwitchTest()
    {
        Describe("AlphaMiniGame", 0, "MainStage", "StageMinigame");
        Describe("BetaMiniGame", 1, "MainStage", "StageMinigame");
        Describe("OutdoorMiniGame", 2, "Outdoor", "");
    }
    // The manager is a singleton that outlives the fixture, so descriptions left in it would reach
    // later tests.
    ~StageSwitchTest() override { MiniGameManager::GetInstance()->ClearDescriptions(); }

    static void Describe(const char* name, std::int32_t id, const char* stage, const char* sideStage)
    {
        MiniGameDescription description;
        description.name = name;
        description.id = id;
        description.stage = stage;
        description.sideStage = sideStage;
        MiniGameManager::GetInstance()->AddDescription(description);
    }

    std::size_t FilesOpened() const
    {
        const std::vector<std::string> messages = m_log.Messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test.
            return m.rfind("Open filename=", 0) == 0;
        }));
    }
};
} // namespace

TEST_F(StageSwitchTest, MinigamesSwitchToTheirStageSetAndShareAnUnchangedOne)
{
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    // A name without description plays on the main stage's minigame set.
    Stage* stage = manager.SwitchStageFor("UnknownMiniGame");
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->IsLoaded());
    EXPECT_EQ(stage->GetStageName(), String("MainStage"));
    EXPECT_EQ(stage->GetAdditionalModel(), String("StageMinigame"));
    EXPECT_EQ(stage->GetSkyDomeModel(), String(""));

    // Two minigames on that set reload nothing.
    m_log.Clear();
    EXPECT_EQ(manager.SwitchStageFor("AlphaMiniGame"), stage);
    EXPECT_EQ(manager.SwitchStageFor("BetaMiniGame"), stage);
    EXPECT_EQ(FilesOpened(), 0u);

    Stage* outdoor = manager.SwitchStageFor("OutdoorMiniGame");
    EXPECT_EQ(Stage::GetCurrent(), outdoor);
    EXPECT_EQ(outdoor->GetStageName(), String("Outdoor"));
    EXPECT_TRUE(outdoor->IsLoaded());
    // The count was still 0 before this switch, so the files found now were opened for the outdoor
    // set.
    EXPECT_GT(FilesOpened(), 0u);
}
