// The tree-felling game in the driver: a scripted player one against the computer writes the same
// transcript twice for one seed; the autoplayer finishes against the computer at every difficulty within
// the frames two turns and a few replays allow; scripted humans play 0 : 0, equal trees in different
// times and equal trees in equal times.
#include "tools/minigamerun/RunTestPlay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTreeGame = "BaeumeFaellenMiniGame";

// A turn at most: 60 s of clock, the countdown, the voice-overs before it, the 5 s result and the
// hand-over with its ready-up.
constexpr std::int64_t kTreeTurnSeconds = 60 + 4 + 8 + 5 + 8;
// Two turns, at most two replays of both, and a minute for the intro and the end.
constexpr std::int64_t kTreeMaxFrames = (3 * 2 * kTreeTurnSeconds + 60) * 60;

// A side's swings, triggered by the game's own transcript events: the first 200 frames after its turn
// starts (a third of a second into the cut, a good stroke), then one after every good stroke; once
// a tree falls it stops. With `every` strokes (period in frames) it goes on to the next trees too.
std::string TreeSideScript(std::int32_t player, std::int32_t period, bool nextTrees)
{
    const std::string side = "tree stroke player " + std::to_string(player);
    std::string script = "on \"tree turn player " + std::to_string(player) + "\" every after 200 motion 0 40 0\n";
    for (const char* kind : {" good", " perfect"})
        script += "on \"" + side + kind + "\" every after " + std::to_string(period) + " motion 0 40 0\n";
    script += "on \"" + side + " miss\" every after 130 motion 0 40 0\n";
    if (nextTrees)
        script += "on \"" + side + " last\" every after 190 motion 0 40 0\n";
    return script;
}

class BaeumeFaellenRunTest : public testing::Test
{
protected:
    ~BaeumeFaellenRunTest() override
    {
        for (const std::filesystem::path& script : m_scripts)
            std::filesystem::remove(script);
    }

    std::string WriteScript(const std::string& name, const std::string& text)
    {
        const std::filesystem::path script =
            std::filesystem::path(testing::TempDir()) / ("velmora_" + std::to_string(::getpid()) + "_tree_" + name + ".script");
        std::ofstream(script) << text;
        m_scripts.push_back(script);
        return script.string();
    }

    // The players whose turns began, in order.
    static std::vector<int> Turns(const std::string& transcript)
    {
        std::vector<int> turns;
        const std::string marker = " tree turn player ";
        for (std::size_t at = transcript.find(marker); at != std::string::npos; at = transcript.find(marker, at + 1))
            turns.push_back(transcript[at + marker.size()] - '0');
        return turns;
    }

    // Two human sides with their scripts; nothing is drawn.
    MiniGameRunOptions TwoHumans(const std::string& first, const std::string& second)
    {
        MiniGameRunOptions options;
        options.game = kTreeGame;
        options.seed = 9;
        options.first = {first.empty() ? MiniGameSide::Kind::Idle : MiniGameSide::Kind::Script,
                         first.empty() ? std::string() : WriteScript("first", first)};
        options.second = {second.empty() ? MiniGameSide::Kind::Idle : MiniGameSide::Kind::Script,
                          second.empty() ? std::string() : WriteScript("second", second)};
        options.renderEvery = 0;
        return options;
    }

    std::vector<std::filesystem::path> m_scripts;
};
} // namespace

TEST_F(BaeumeFaellenRunTest, AScriptedGameAgainstTheComputerIsTheSameForOneSeed)
{
    MiniGameRunOptions options;
    options.game = kTreeGame;
    options.seed = 4;
    options.first = {MiniGameSide::Kind::Script, WriteScript("scripted", TreeSideScript(1, 90, true))};
    options.renderEvery = 30;
    options.maxFrames = kTreeMaxFrames;
    MiniGameRunStatus first = MiniGameRunStatus::FrameBound;
    MiniGameRunStatus second = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string once = PlayRunTranscript(options, first, &frames);
    const std::string again = PlayRunTranscript(options, second, &frames);
    EXPECT_EQ(first, MiniGameRunStatus::GameOver);
    EXPECT_EQ(second, MiniGameRunStatus::GameOver);
    EXPECT_EQ(once, again);
    EXPECT_EQ(Turns(once), (std::vector<int>{1, 2})) << "the human begins";
    EXPECT_GE(CountInTranscript(once, " tree felled player 1 "), 3);
    EXPECT_GE(CountInTranscript(once, " tree felled player 2 "), 1);
    EXPECT_NE(once.find(" voice ID_1TURN 0"), std::string::npos);
    EXPECT_NE(once.find(" voice ID_YOURTURN 1"), std::string::npos);
    EXPECT_EQ(CountInTranscript(once, " voice ID_COMMG ") + CountInTranscript(once, " voice ID_COMMB "), 2) << "one half-time comment per turn";
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
}

TEST_F(BaeumeFaellenRunTest, TheAutoplayerFinishesAgainstTheComputerAtEveryDifficulty)
{
    for (const std::int32_t difficulty : {0, 1, 2})
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options;
        options.game = kTreeGame;
        options.seed = 3 + static_cast<std::uint32_t>(difficulty);
        options.difficulty = difficulty;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 0;
        options.maxFrames = kTreeMaxFrames;
        MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
        std::int64_t frames = 0;
        const std::string transcript = PlayRunTranscript(options, status, &frames);
        EXPECT_EQ(status, MiniGameRunStatus::GameOver);
        EXPECT_LE(frames, kTreeMaxFrames);
        EXPECT_LE(CountInTranscript(transcript, " tree turn player "), 6);
        EXPECT_GE(CountInTranscript(transcript, " tree felled player 1 "), 1);
        EXPECT_GE(CountInTranscript(transcript, " tree felled player 2 "), 1);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
    }
}

TEST_F(BaeumeFaellenRunTest, NoTreesOnEitherSideReplaysBothTurnsStartingPlayerFirst)
{
    MiniGameRunOptions options = TwoHumans("", "");
    options.maxFrames = (2 * kTreeTurnSeconds + 60 + 30) * 60;
    MiniGameRunStatus status = MiniGameRunStatus::GameOver;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::FrameBound) << "a 0 : 0 outside the tryout never ends by itself";
    EXPECT_GE(CountInTranscript(transcript, " voice ID_GAMETIE "), 1);
    const std::vector<int> turns = Turns(transcript);
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NE(turns[0], turns[1]);
    EXPECT_EQ(turns[2], turns[0]) << "the replay starts with the starting player";
    EXPECT_NE(transcript.find(" tree decision trees 0 0 "), std::string::npos);

    // In the tryout the game ends after both turns instead.
    options.tryout = true;
    const std::string tryout = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    EXPECT_EQ(Turns(tryout).size(), 2u);
}

TEST_F(BaeumeFaellenRunTest, EqualTreesGoToTheSideWhoseLastTreeFellSooner)
{
    // Both fell one tree; player one strikes every 90 frames, player two every 100.
    MiniGameRunOptions options = TwoHumans(TreeSideScript(1, 90, false), TreeSideScript(2, 100, false));
    options.maxFrames = kTreeMaxFrames;
    options.verbose = true;
    MiniGameRunStatus status = MiniGameRunStatus::FrameBound;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::GameOver);
    EXPECT_EQ(CountInTranscript(transcript, " tree felled player 1 trees 1 "), 1);
    EXPECT_EQ(CountInTranscript(transcript, " tree felled player 2 trees 1 "), 1);
    EXPECT_NE(transcript.find(" player 1 wins"), std::string::npos);
    EXPECT_NE(transcript.find(" minigame over winner 0"), std::string::npos);
    EXPECT_EQ(CountInTranscript(transcript, " voice ID_GAMETIE "), 0);
    // The result table shows both sides' entries.
    for (const char* entry : {" hud HudBaeumeFaellen.swf name1 ", " hud HudBaeumeFaellen.swf time2 ",
                              " hud HudBaeumeFaellen.swf trees1 \"1\"", " hud HudBaeumeFaellen.swf trees2 \"1\""})
        EXPECT_NE(transcript.find(entry), std::string::npos) << entry;
}

TEST_F(BaeumeFaellenRunTest, EqualTreesInEqualTimesReplayBothTurns)
{
    MiniGameRunOptions options = TwoHumans(TreeSideScript(1, 90, false), TreeSideScript(2, 90, false));
    options.maxFrames = (2 * kTreeTurnSeconds + 60 + 30) * 60;
    MiniGameRunStatus status = MiniGameRunStatus::GameOver;
    std::int64_t frames = 0;
    const std::string transcript = PlayRunTranscript(options, status, &frames);
    EXPECT_EQ(status, MiniGameRunStatus::FrameBound);
    EXPECT_NE(transcript.find(" tree decision trees 1 1 "), std::string::npos);
    EXPECT_NE(transcript.find(" tie"), std::string::npos);
    EXPECT_GE(CountInTranscript(transcript, " voice ID_GAMETIE "), 1);
    const std::vector<int> turns = Turns(transcript);
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns[2], turns[0]);
}
