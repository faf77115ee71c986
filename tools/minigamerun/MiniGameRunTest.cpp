// The driver's library run in one process as the games' tests run it: each run leaves the process as it
// found it, so a second run of one seed writes the same transcript.
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include "data/files/FileSystem.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/RenderDevice.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/sampleminigames/SampleQuizMiniGame.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Buzzes at once in every question and gives the first answer.
class BuzzAtOnceAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        if (IsInState(view.game, SampleQuizMiniGame::QUESTION_STATE))
            input.Press(Player::ACTION_BUTTON);
        else if (IsInState(view.game, SampleQuizMiniGame::ANSWER_STATE))
            input.Press(SampleQuizMiniGame::ANSWER_ACTIONS[0]);
    }
};
} // namespace

TEST(MiniGameRunTest, TwoRunsOfOneSeedInOneProcessWriteTheSameTranscript)
{
    MiniGameRunOptions options;
    options.game = "SampleQuiz01MiniGame";
    options.seed = 11;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 4;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    const std::string once = PlayRunTranscript(options, first);
    const std::string again = PlayRunTranscript(options, second);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

TEST(MiniGameRunTest, AnUnknownGameIsRefusedWithTheRegisteredNamesAndTheCallersShortcutsComeBack)
{
    FileSystem& files = *FileSystem::GetInstance();
    files.AddShortcut("[PP]", "/the/callers/data");
    {
        MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        MiniGameRunOptions options;
        options.game = "NoSuchMiniGame";
        std::string error;
        EXPECT_FALSE(run.Load(options, error));
        EXPECT_NE(error.find("Factory: could not create \"NoSuchMiniGame\""), std::string::npos);
        EXPECT_NE(error.find("SampleAction01MiniGame (sample)"), std::string::npos);
        EXPECT_EQ(run.GetGame(), nullptr);
    }
    EXPECT_STREQ(files.ResolvePath("[PP]/x").GetCString(), "\\the\\callers\\data\\x");
    files.RemoveShortcut("[PP]");
}

TEST(MiniGameRunTest, AStepwiseRunPlaysASideByATestsOwnPlayer)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    MiniGameRunOptions options;
    options.game = "SampleQuiz02MiniGame";
    options.renderEvery = 0;
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    run.SetAutoPlayer(0, std::make_unique<BuzzAtOnceAutoPlayer>());
    std::ostringstream transcript;
    run.Begin(transcript);
    std::int32_t answersByPlayerOne = 0;
    while (run.Step())
    {
        const auto& game = dynamic_cast<const SampleQuizMiniGame&>(*run.GetGame());
        answersByPlayerOne += IsInState(game, SampleQuizMiniGame::ANSWER_STATE) && game.GetAnsweringPlayer() == 0 ? 1 : 0;
    }
    EXPECT_EQ(run.Finish(), MiniGameRunStatus::GameOver);
    EXPECT_EQ(answersByPlayerOne, 3) << "player one buzzed first in each of the three questions";
    EXPECT_NE(transcript.str().find(" summary frames "), std::string::npos);
}

TEST(MiniGameRunTest, EveryFrameIsMarkedInOrderOnTheScreenAsked)
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder(), MiniGameRunScreen{1920, 1080});
    const D3DPRESENT_PARAMETERS screen = RenderDevice::GetInstance()->GetDevice()->GetPresentParameters();
    EXPECT_EQ(screen.BackBufferWidth, 1920u);
    EXPECT_EQ(screen.BackBufferHeight, 1080u);
    MiniGameRunOptions options;
    options.game = "SampleAction01MiniGame";
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 8;
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    std::vector<MiniGameFrameMark> marks;
    run.SetFrameMarks([&](MiniGameFrameMark mark) { marks.push_back(mark); });
    std::ostringstream transcript;
    EXPECT_EQ(run.Play(transcript), MiniGameRunStatus::GameOver);
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(run.GetFrame()) * 3);
    for (std::size_t i = 0; i < marks.size(); ++i)
        ASSERT_EQ(marks[i], static_cast<MiniGameFrameMark>(i % 3)) << "mark " << i;
}
