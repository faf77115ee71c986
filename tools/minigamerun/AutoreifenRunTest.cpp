// The tire-rolling game in the driver: a scripted player one against the computer writes the same
// transcript in two runs of one seed; the autoplayer against the computer ends at each difficulty within
// ten tires and a bounded number of sudden-death pairs.
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "minigames/action/autoreifen/AutoreifenMiniGame.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/players/Player.h"
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTireRunGame = "AutoreifenMiniGame";

// For each follow of a tire: the frames from its start to its first check's result, and how many
// commentary lines came in between.
struct TireFollow
{
    long frames = 0;
    int comments = 0;
};

std::vector<TireFollow> TireFollows(const std::string& transcript)
{
    std::vector<TireFollow> follows;
    std::istringstream lines(transcript);
    std::string line;
    long start = -1;
    while (std::getline(lines, line))
    {
        const long frame = std::stol(line.substr(0, 6));
        if (line.find("minigame enters FOLLOWING TIRE") != std::string::npos)
        {
            start = frame;
            follows.push_back({});
        }
        else if (start >= 0 && line.find("voice ID_COMM") != std::string::npos)
            ++follows.back().comments;
        else if (start >= 0 && line.find("minigame event AUTOREIFEN_EVENT_TIRE_") != std::string::npos)
        {
            follows.back().frames = frame - start;
            start = -1;
        }
    }
    return follows;
}
} // namespace

TEST(AutoreifenRunTest, AScriptedPlayerAgainstTheComputerRepeatsForOneSeed)
{
    // Player one stops the indicator 40 frames into each aim, starts the power bar, swings hard for 8
    // frames and releases a little later (a release while the bar is still empty is ignored).
    std::string script = "on \"minigame enters PLAYER AIMING\" every after 40 action 0x40574038 0 1\n"
                         "on \"minigame enters LOADING POWERBAR\" every after 2 action 0x40574019 0 1\n"
                         "on \"minigame enters LOADING POWERBAR\" every after 3 motion 0 0 300 for 8\n";
    for (const int after : {22, 26, 30, 40, 60, 80})
        script += "on \"minigame enters LOADING POWERBAR\" every after " + std::to_string(after) + " action 0x40574042 0 1\n";
    MiniGameRunOptions options;
    options.game = kTireRunGame;
    options.seed = 13;
    options.renderEvery = 8;
    const std::string once = PlayScriptedRunTwice(options, "tire", script);
    EXPECT_GT(CountInTranscript(once, " tire throw 0 "), 0);
    EXPECT_GT(CountInTranscript(once, " tire throw 1 "), 0);
    EXPECT_EQ(CountInTranscript(once, " tire throw "), CountInTranscript(once, " tire passed ") + CountInTranscript(once, " tire missed "));
    EXPECT_NE(once.find(" statistic tireRollDistance "), std::string::npos);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

// A tire takes at most 40 s (the next tire's second, a slow aim, the power bar, the throw, a light tire
// rolling out for up to 20 s and the 5-s reaction); the regular game has ten tires and the test allows two
// sudden-death pairs; intro and close take under 30 s.
TEST(AutoreifenRunTest, TheAutoplayerAgainstTheComputerEndsAtEachDifficulty)
{
    constexpr double kLongestTire = 40.0;
    constexpr int kMostTires = 10 + 2 * 2;
    constexpr double kIntroAndClose = 30.0;
    for (std::int32_t difficulty = 0; difficulty < 3; ++difficulty)
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options;
        options.game = kTireRunGame;
        options.seed = 17;
        options.difficulty = difficulty;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 16;
        options.maxFrames = static_cast<std::int64_t>((kMostTires * kLongestTire + kIntroAndClose) * 60.0);
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        const std::string transcript = PlayRunTranscript(options, status);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver) << transcript.substr(transcript.size() - 600);
        EXPECT_LE(CountInTranscript(transcript, " tire throw "), kMostTires);
        EXPECT_GT(CountInTranscript(transcript, " tire throw 0 "), 0);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
        // No tire is decided during the follow's first 4 s, and each gets one comment on its throw.
        for (const TireFollow& follow : TireFollows(transcript))
        {
            EXPECT_GE(follow.frames, 4 * 60);
            EXPECT_EQ(follow.comments, 1);
        }
    }
}

TEST(AutoreifenRunTest, TheTryoutEndsAfterTheSecondTireAndOnlyHumanThrowsCount)
{
    MiniGameRunOptions options;
    options.game = kTireRunGame;
    options.seed = 23;
    options.tryout = true;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 0;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    const std::string transcript = PlayRunTranscript(options, status);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    EXPECT_EQ(CountInTranscript(transcript, " tire throw "), 2);
    EXPECT_EQ(CountInTranscript(transcript, " tire throw 0 "), 1) << "the sides take turns";
    EXPECT_EQ(CountInTranscript(transcript, " statistic tireRollDistance "), 1) << "the computer's throw counts nothing";
}

namespace
{
// The head bone's local rotation of player one's second model 60 frames into player one's first follow,
// with or without the first-person view; found tells whether the model has the bone.
Quaternion TireHeadDuringFollow(bool firstPerson, bool& found)
{
    MiniGameRunOptions options;
    options.game = kTireRunGame;
    options.seed = 29;
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 0;
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    std::string error;
    EXPECT_TRUE(run.Load(options, error)) << error;
    std::ostringstream transcript;
    run.Begin(transcript);
    auto& game = dynamic_cast<AutoreifenMiniGame&>(*run.GetGame());
    Quaternion rotation;
    found = false;
    int followFrames = 0;
    while (run.Step())
    {
        if (firstPerson && !game.IsFirstPersonView() && IsInState(game, "NEXT TIRE"))
            game.SetFirstPersonView(true);
        if (!IsInState(game, "FOLLOWING TIRE") || game.GetRollingPlayer() != game.GetPlayer(0))
            continue;
        if (++followFrames < 60)
            continue;
        EXPECT_EQ(game.IsFirstPersonView(), firstPerson);
        Character* arms = game.GetPlayer(0)->GetArms();
        MeshGroupAnimator* animator = arms != nullptr ? arms->GetAnimator() : nullptr;
        const std::int32_t bone = FindCharacterBone(arms, "bjHead");
        if (bone >= 0)
        {
            Transform head;
            animator->GetLocalPose()->GetBoneTransform(bone, head);
            rotation = head.GetRotation();
            found = true;
        }
        break;
    }
    run.Finish();
    return rotation;
}
} // namespace

TEST(AutoreifenRunTest, InTheFirstPersonViewTheHeadOfPlayerOnesSecondModelFollowsTheTire)
{
    bool watched = false;
    bool plain = false;
    const Quaternion followed = TireHeadDuringFollow(true, watched);
    const Quaternion still = TireHeadDuringFollow(false, plain);
    ASSERT_TRUE(watched && plain) << "player one's second model has the head bone";
    EXPECT_LT(std::fabs(followed.Dot(still)), 0.99999f) << "the head turned toward the tire";
}
