// A minigame played against a host of its own in place of the minigame manager: what the game asks of the
// show reaches the host it was given, and the manager is left as it was.
#include "minigames/framework/minigame/MiniGameHost.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::Contains;

namespace
{
using MiniGameHostTest = MiniGameFixture;

// The fixture's players and moderator, the difficulty a test sets, and a diary of what the game asks of
// the show.
class DiaryHost final : public MiniGameHost
{
public:
    DiaryHost(Player& first, Player& second, Character& moderator) : m_first(first), m_second(second), m_moderator(&moderator) {}

    Player* GetPlayer(std::int32_t index) const override { return index == 0 ? &m_first : index == 1 ? &m_second : nullptr; }
    Player* GetOpponent(const Player* player) const override { return player == &m_first ? &m_second : &m_first; }
    Player* GetActivePlayer() const override { return m_active; }
    void SetActivePlayer(Player* player) override
    {
        m_active = player;
        diary.push_back(player == nullptr ? "clear active" : player == &m_first ? "active 1" : "active 2");
    }
    void SetBothPlayersActive() override
    {
        m_active = nullptr;
        diary.push_back("both active");
    }
    void ClearActivePlayer() override
    {
        m_active = nullptr;
        diary.push_back("clear active");
    }
    Character* GetModerator() const override { return m_moderator; }
    void SetModerator(Character* moderator) override { m_moderator = moderator; }
    std::int32_t GetMode() const override { return MODE_SHOW; }
    std::int32_t GetPlatform() const override { return PLATFORM_PC; }
    std::int32_t GetDifficulty() const override { return difficulty; }
    bool IsFirstPersonView() const override { return false; }
    const String& GetCurrentName() const override { return m_name; }
    const MiniGameDescription* FindDescription(const String& /*name*/) const override { return nullptr; }
    Stage* SwitchStageFor(const String& /*name*/) override { return nullptr; }
    void RecordDecision(std::int32_t decision) override { diary.push_back("decision " + std::to_string(decision)); }
    void ShowTutorialText(std::int32_t offset, bool /*inFront*/) override { diary.push_back("tutorial " + std::to_string(offset)); }
    void ShowTutorialTexts(std::int32_t firstOffset, std::int32_t secondOffset, bool /*inFront*/) override
    {
        diary.push_back("tutorials " + std::to_string(firstOffset) + " " + std::to_string(secondOffset));
    }
    void HideTutorial() override { diary.push_back("hide tutorial"); }
    void SetHotspotSetThisFrame(bool /*set*/) override {}
    void SetHotspotSuspended(bool /*suspended*/) override {}

    std::int32_t difficulty = 1;
    std::vector<std::string> diary;

private:
    Player& m_first;
    Player& m_second;
    Character* m_moderator;
    Player* m_active = nullptr;
    String m_name{"HostedMiniGame"};
};
} // namespace

TEST_F(MiniGameHostTest, AGameTakesItsDifficultyFromItsHostAndTellsItTheDecision)
{
    Manager().SetCurrentName("HostedMiniGame");
    Manager().AddResult({"HostedMiniGame", ShowResult::UNDECIDED});
    DiaryHost host(m_first, m_second, m_moderator);
    host.difficulty = 7;
    auto game = std::make_unique<ScriptedMiniGame>("ScriptedMiniGame", 1.0f, 5, 2);
    game->SetMiniGameHost(host);
    Prepare(*game);
    EXPECT_EQ(game->GetDifficulty(), MiniGame::MAX_DIFFICULTY);

    PlayToGame(*game);
    ASSERT_TRUE(RunUntilState(*game, "GAME OVER", 20.0f));
    for (float seconds = 0.0f; game->GetRunState() != MiniGame::RUN_STATE_FINISHED && seconds < 10.0f; seconds += FRAME)
        game->Update(FRAME);

    EXPECT_TRUE(game->IsFinished());
    EXPECT_THAT(host.diary, Contains("decision 0"));
    EXPECT_THAT(host.diary, Contains("hide tutorial"));
    EXPECT_THAT(host.diary, Contains("clear active"));
    EXPECT_EQ(Manager().GetResults()[0].decision, ShowResult::UNDECIDED);
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
}
