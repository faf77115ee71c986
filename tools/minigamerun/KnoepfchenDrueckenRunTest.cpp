// The button-mashing game in the driver: a scripted player one against the computer writes the same
// transcript in two runs of one seed and shows the minute's timeline; the autoplayer against the
// computer ends at each difficulty within a bounded number of attempts; equal counts replay the minute.
#include "minigames/action/knoepfchendruecken/ButtonCounter.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"
#include "world/characters/Character.h"
#include "world/objects/TransformationComponent.h"
#include "world/players/Player.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kMashGame = "KnoepfchenDrueckenMiniGame";
constexpr const char* kMashClickA = "KnoepfchenDrueckenMiniGame/button_click_A";

// The frame numbers of the transcript's lines that hold the text.
std::vector<long> MashFramesOf(const std::string& transcript, const std::string& text)
{
    std::vector<long> frames;
    std::istringstream lines(transcript);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.find(text) != std::string::npos)
            frames.push_back(std::stol(line.substr(0, 6)));
    }
    return frames;
}

std::size_t MashCount(const std::string& transcript, const std::string& text)
{
    return MashFramesOf(transcript, text).size();
}

// Presses as fast as the button allows (down and up on alternate frames) until its count reaches the
// host's drawn target plus the lead of the attempt: 0 in the first attempt, 1 after it.
class MashTargetPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto& game = dynamic_cast<KnoepfchenDrueckenMiniGame&>(view.game);
        if (IsInState(game, "TIE"))
            m_lead = 1;
        if (!IsInState(game, "BUTTON MASHING") && !IsInState(game, "END COUNTDOWN"))
            return;
        if (m_down)
        {
            input.Press(KnoepfchenDrueckenMiniGame::ACTION_BUTTON_UP);
            m_down = false;
        }
        else if (game.GetCount(view.side) < game.GetHostTargetCount() + m_lead)
        {
            input.Press(KnoepfchenDrueckenMiniGame::ACTION_BUTTON_DOWN);
            m_down = true;
        }
    }

private:
    bool m_down = false;
    std::int32_t m_lead = 0;
};
} // namespace

TEST(KnoepfchenDrueckenRunTest, AScriptedPlayerRepeatsForOneSeedAlongTheMinutesTimeline)
{
    // Player one presses every 9th frame of the mashing (6.7 presses a second, about 400 in the minute)
    // and lets go 3 frames after each press.
    std::ostringstream script;
    for (int press = 0; press < 400; ++press)
    {
        const int frame = 2 + 9 * press;
        script << "on \"minigame enters BUTTON MASHING\" every after " << frame << " action 0x40574032 0 1\n"
               << "on \"minigame enters BUTTON MASHING\" every after " << frame + 3 << " action 0x40574033 0 1\n";
    }
    MiniGameRunOptions options;
    options.game = kMashGame;
    options.seed = 11;
    options.renderEvery = 8;
    options.verbose = true;
    const std::string once = PlayScriptedRunTwice(options, "mash", script.str());

    // The countdown shows 3, 2, 1, a second apart, each with its beep.
    const std::vector<long> countdown = MashFramesOf(once, "minigame enters START COUNTDOWN");
    ASSERT_EQ(countdown.size(), 1u);
    const std::vector<long> shown = MashFramesOf(once, "call HudNumber.swf FadeInNumber");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1] - shown[0], 60);
    EXPECT_EQ(shown[2] - shown[1], 60);
    for (const char* number : {"number \"3\"", "number \"2\"", "number \"1\""})
        EXPECT_NE(once.find(number), std::string::npos) << number;

    // 50 s of mashing, then 10 s more with a tick each second; the comment in the first frame with 30 s
    // passed and the last-seconds line in the frame the 50 s run out (the state leaves in the next).
    const long mashing = MashFramesOf(once, "minigame enters BUTTON MASHING").at(0);
    const long endCountdown = MashFramesOf(once, "minigame enters END COUNTDOWN").at(0);
    const long end = MashFramesOf(once, "minigame enters END").back();
    EXPECT_EQ(endCountdown - mashing, 50 * 60 + 1);
    EXPECT_EQ(end - endCountdown, 10 * 60);
    EXPECT_EQ(MashFramesOf(once, "voice ID_COMMENT"), std::vector<long>{mashing + 30 * 60});
    EXPECT_EQ(MashFramesOf(once, "voice ID_END"), std::vector<long>{endCountdown - 1});
    std::size_t ticks = 0;
    for (const long frame : MashFramesOf(once, "sound [PP]/Common/Audio/Sfx/Gui/sfx_countdown.wav"))
        ticks += frame >= endCountdown ? 1 : 0;
    EXPECT_EQ(ticks, 10u);

    // Player one's presses each click once; the side texts count up with three digits; marks sound at
    // every tenth press, the fiftieth ones highlighted instead.
    const std::size_t clicks = MashCount(once, kMashClickA);
    EXPECT_GT(clicks, 300u);
    EXPECT_NE(once.find("sideText \"007\""), std::string::npos);
    EXPECT_NE(once.find("sideText \"123\""), std::string::npos);
    const std::size_t fifties = MashCount(once, "KnoepfchenDrueckenMiniGame/mark_50");
    const std::size_t tens = MashCount(once, "KnoepfchenDrueckenMiniGame/mark_10");
    EXPECT_EQ(MashCount(once, "highlightSideText"), fifties);
    EXPECT_GT(fifties, 0u);
    EXPECT_GT(tens, fifties);
    EXPECT_NE(once.find(" minigame over winner 0"), std::string::npos);
}

// One attempt lasts under 75 s from START to its end (start line, countdown, the minute, the end's 3 s,
// the tie line); intro and close take under 20 s. The autoplayer draws its rate like the host's count, so
// equal counts are rare: two replays at most are allowed.
TEST(KnoepfchenDrueckenRunTest, TheAutoplayerAgainstTheComputerEndsAtEachDifficulty)
{
    constexpr double kAttemptSeconds = 75.0;
    constexpr double kIntroAndClose = 20.0;
    constexpr int kMostAttempts = 3;
    for (std::int32_t difficulty = 0; difficulty < 3; ++difficulty)
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options;
        options.game = kMashGame;
        options.seed = 21;
        options.difficulty = difficulty;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 16;
        options.maxFrames = static_cast<std::int64_t>((kMostAttempts * kAttemptSeconds + kIntroAndClose) * 60.0);
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        const std::string transcript = PlayRunTranscript(options, status);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript.substr(transcript.size() - 400);
        EXPECT_LE(MashCount(transcript, "voice ID_START"), static_cast<std::size_t>(kMostAttempts));
        int first = 0;
        int second = 0;
        const std::size_t summary = transcript.find(" summary frames ");
        ASSERT_NE(summary, std::string::npos);
        ASSERT_EQ(std::sscanf(transcript.c_str() + transcript.find(" points ", summary), " points %d:%d", &first, &second), 2);
        EXPECT_NE(first, second);
        EXPECT_GT(first, 100);
        EXPECT_GT(second, 100);
    }
}

TEST(KnoepfchenDrueckenRunTest, EqualCountsReplayAWholeNewMinute)
{
    MiniGameRunOptions options;
    options.game = kMashGame;
    options.seed = 4;
    options.renderEvery = 0;
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    ASSERT_TRUE(run.Load(options, error)) << error;
    run.SetAutoPlayer(0, std::make_unique<MashTargetPlayer>());
    std::ostringstream transcript;
    run.Begin(transcript);
    auto& game = dynamic_cast<KnoepfchenDrueckenMiniGame&>(*run.GetGame());
    std::vector<std::int32_t> targets;
    bool wasStart = false;
    bool checkedPlacing = false;
    while (run.Step())
    {
        const bool isStart = IsInState(game, "START");
        if (isStart && !wasStart)
        {
            targets.push_back(game.GetHostTargetCount());
            EXPECT_EQ(game.GetCount(0), 0);
            EXPECT_EQ(game.GetCount(1), 0);
            EXPECT_EQ(game.GetElapsed(), 0.0f);
        }
        wasStart = isStart;
        if (IsInState(game, "BUTTON MASHING") && !checkedPlacing)
        {
            // The characters move by their graphs only, and each device stands where its character stands.
            checkedPlacing = true;
            for (std::int32_t side = 0; side < 2; ++side)
            {
                const Player* player = game.GetPlayer(side);
                EXPECT_TRUE(player->GetCharacter()->IsStateGraphEnabled());
                if (player->GetArms() != nullptr)
                {
                    EXPECT_TRUE(player->GetArms()->IsStateGraphEnabled());
                }
                const Vector3 at = player->GetCharacter()->GetTransform().GetPosition();
                const Vector3 device = game.GetDevice(side)->GetTransformation().GetTransform().GetPosition();
                EXPECT_NEAR((device - at).Length(), 0.0f, 1e-4f);
            }
        }
    }
    EXPECT_TRUE(checkedPlacing);
    // A clear lead is 21 presses or more.
    struct Lead
    {
        std::int32_t first, second;
        bool clear;
    };
    for (const Lead& lead : {Lead{121, 100, true}, Lead{120, 100, false}, Lead{100, 121, false}, Lead{0, 0, false}})
    {
        game.GetPlayer(0)->SetPoints(lead.first);
        game.GetPlayer(1)->SetPoints(lead.second);
        EXPECT_EQ(game.IsClearLead(), lead.clear) << lead.first << ":" << lead.second;
    }
    game.GetPlayer(0)->SetPoints(targets.back() + 1);
    game.GetPlayer(1)->SetPoints(targets.back());
    EXPECT_EQ(run.Finish(), MiniGameRunStatus::GameOver);
    // Leaving the game (its casts go first, then the game unloads) gives the characters back to their
    // clips and deletes the devices.
    Character* first = game.GetPlayer(0)->GetCharacter();
    game.Exit();
    EXPECT_FALSE(first->IsStateGraphEnabled());
    EXPECT_EQ(game.GetDevice(0), nullptr);
    EXPECT_EQ(game.GetDevice(1), nullptr);
    const std::string text = transcript.str();
    ASSERT_EQ(targets.size(), 2u) << "the tie replays once, then player one leads by one";
    EXPECT_EQ(MashCount(text, "voice ID_TIE"), 1u);
    EXPECT_EQ(MashCount(text, "voice ID_START"), 2u);
    EXPECT_EQ(MashCount(text, "minigame enters BUTTON MASHING"), 2u);
    EXPECT_EQ(game.GetCount(0), targets[1] + 1);
    EXPECT_EQ(game.GetCount(1), targets[1]);
    EXPECT_NE(text.find(" minigame over winner 0"), std::string::npos);
}
