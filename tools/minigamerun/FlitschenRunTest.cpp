// The slingshot game in the driver: a scripted player one against the computer writes the same
// transcript twice for one seed; the autoplayer finishes games against the computer within the innings
// the rules allow; the pull, the fire button, the computer's first wait, a tie and the tryout as the
// rules have them.
#include "minigames/action/flitschen/FlitschenMiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "foundation/diagnostics/Log.h"
#include "ui/hud/HudPercent.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kSlingGame = "FlitschenMiniGame";

// Player one presses the pull button, swings the mouse for a few frames, lets go after half a second,
// and fires a second and a half into the aim with the pointer at the screen's centre.
constexpr const char* kSlingScript = "at 1 action 0x40564000 0 639.5 for 1000000\n"
                                     "at 1 action 0x40564001 0 359.5 for 1000000\n"
                                     "on \"minigame enters WAITING FOR BUTTON\" every after 10 action 0x40574019 0 1\n"
                                     "on \"minigame enters STRETCHING\" every motion 0 120 0 for 8\n"
                                     "on \"minigame enters STRETCHING\" every after 30 action 0x40574042 0 1\n"
                                     "on \"minigame enters AIMING\" every after 90 action 0x40574015 0 1\n";

// The longest game the tests allow: five rounds of two innings and at most three one-round tie-breaks,
// each inning at most 45 s (voice-overs, three bands of at most 5 s wait, 1.5 s flight and 0.6 s
// landing, the result), and a minute for the intro and the end.
constexpr std::int64_t kSlingMaxInnings = 5 * 2 + 3 * 2;
constexpr std::int64_t kSlingMaxFrames = (kSlingMaxInnings * 45 + 60) * 60;

std::int32_t SlingCount(const std::string& transcript, const std::string& line)
{
    std::int32_t count = 0;
    for (std::size_t at = transcript.find(line); at != std::string::npos; at = transcript.find(line, at + 1))
        ++count;
    return count;
}

// A test's own player one, deciding by a function of the game each frame.
class SlingRulePlayer final : public AutoPlayer
{
public:
    using Rule = std::function<void(FlitschenMiniGame&, SideInput&)>;
    explicit SlingRulePlayer(Rule rule) : m_rule(std::move(rule)) {}
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        if (auto* game = dynamic_cast<FlitschenMiniGame*>(&view.game); game != nullptr && game->GetCurrentPlayer() == view.side)
            m_rule(*game, input);
    }

private:
    Rule m_rule;
};

struct SlingRun
{
    explicit SlingRun(const MiniGameRunOptions& options) : run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder())
    {
        std::string error;
        EXPECT_TRUE(run.Load(options, error)) << error;
    }
    FlitschenMiniGame& Game() { return *dynamic_cast<FlitschenMiniGame*>(run.GetGame()); }
    std::string State() { return CurrentStateName(*run.GetGame()); }

    MiniGameRun run;
    std::ostringstream transcript;
};

MiniGameRunOptions SlingOptions(std::uint32_t seed)
{
    MiniGameRunOptions options;
    options.game = kSlingGame;
    options.seed = seed;
    options.renderEvery = 30;
    options.maxFrames = kSlingMaxFrames;
    return options;
}
} // namespace

TEST(FlitschenRunTest, AScriptedGameAgainstTheComputerIsTheSameForOneSeed)
{
    const std::filesystem::path script = std::filesystem::path(testing::TempDir()) /
                                         ("velmora_" + std::to_string(::getpid()) + "_slingshot.script");
    std::ofstream(script) << kSlingScript;
    // A tryout (one round) keeps the two games short; the five-round game's repetition is the
    // difficulty test's.
    MiniGameRunOptions options = SlingOptions(5);
    options.first.kind = MiniGameSide::Kind::Script;
    options.first.script = script.string();
    options.tryout = true;
    std::string transcripts[2];
    for (std::string& transcript : transcripts)
    {
        SlingRun game(options);
        EXPECT_EQ(game.run.Play(game.transcript), MiniGameRunStatus::GameOver);
        transcript = game.transcript.str();
    }
    EXPECT_EQ(transcripts[0], transcripts[1]);
    const std::string& once = transcripts[0];
    // Whole innings of three bands, each heard leaving and landing, each scored with a line.
    const std::int32_t shots = SlingCount(once, " minigame enters SHOT FIRED\n");
    EXPECT_EQ(shots, 6);
    const std::string sounds = "/Sfx/Minigames/FlitschenMiniGame/";
    EXPECT_EQ(SlingCount(once, sounds + "release_rubber.wav"), shots);
    EXPECT_EQ(SlingCount(once, sounds + "rubber_hit.wav"), shots);
    std::int32_t lines = 0;
    for (const char* line : {"ID_NOPOINT", "ID_1POINT", "ID_2POINT", "ID_3POINT"})
        lines += SlingCount(once, std::string(" voice ") + line + " ");
    EXPECT_EQ(lines, shots);
    EXPECT_NE(once.find(" minigame over winner "), std::string::npos);
    std::filesystem::remove(script);
}

TEST(FlitschenRunTest, TheAutoplayerFinishesAgainstTheComputerAtEachDifficulty)
{
    // Whatever difficulty the options chose, every game plays at Medium: the three games are one.
    std::string transcripts[3];
    for (const std::int32_t difficulty : {0, 1, 2})
    {
        SCOPED_TRACE(difficulty);
        MiniGameRunOptions options = SlingOptions(3);
        options.difficulty = difficulty;
        options.first.kind = MiniGameSide::Kind::Auto;
        options.renderEvery = 0;
        SlingRun game(options);
        EXPECT_EQ(game.run.Play(game.transcript), MiniGameRunStatus::GameOver);
        const std::string transcript = game.transcript.str();
        EXPECT_LE(SlingCount(transcript, " minigame enters NEW INNING\n"), kSlingMaxInnings);
        EXPECT_EQ(SlingCount(transcript, " minigame enters SHOT FIRED\n") % 3, 0);
        EXPECT_NE(transcript.find(" minigame over winner "), std::string::npos);
        transcripts[difficulty] = transcript;
    }
    EXPECT_EQ(transcripts[0], transcripts[1]);
    EXPECT_EQ(transcripts[2], transcripts[1]);
}

TEST(FlitschenRunTest, PullFireAndTheComputersFirstWaitFollowTheRules)
{
    MiniGameRunOptions options = SlingOptions(8);
    SlingRun game(options);
    // Lets go at once the first time (no strength), then pulls properly and presses fire all through
    // the aim.
    std::int32_t releases = 0;
    game.run.SetAutoPlayer(0, std::make_unique<SlingRulePlayer>([&releases](FlitschenMiniGame& sling, SideInput& input) {
        const std::string state = CurrentStateName(sling);
        if (state == "WAITING FOR BUTTON")
            input.Press(FlitschenMiniGame::ACTION_PULL);
        if (state == "STRETCHING")
        {
            input.SetMotion(120.0f, 0.0f);
            if (releases == 0 || sling.GetHud().GetPullBar()->GetPercent() > 0.3f)
            {
                ++releases;
                input.Press(FlitschenMiniGame::ACTION_RELEASE);
            }
        }
        if (state == "AIMING")
            input.Press(FlitschenMiniGame::ACTION_FIRE);
    }));
    game.run.Begin(game.transcript);
    std::string previous;
    float handBefore = 0.0f;
    std::int32_t aimingFrames = 0;
    std::int32_t zeroReturns = 0;
    std::int64_t waitStart = -1;
    std::int32_t firstWaitsChecked = 0;
    for (std::int64_t frame = 0; game.run.Step() && frame < 60 * 200; ++frame)
    {
        FlitschenMiniGame& sling = game.Game();
        const std::string state = game.State();
        if (previous == "STRETCHING" && state == "WAITING FOR BUTTON")
            ++zeroReturns;
        if (state == "AIMING")
            ++aimingFrames;
        if (previous == "AIMING" && state == "SHOT FIRED")
        {
            // The fire button, held from the first frame of the aim, acted only with the hand fully up.
            EXPECT_EQ(handBefore, 1.0f);
            EXPECT_GT(aimingFrames, 10);
            aimingFrames = 0;
        }
        const bool computer = sling.GetPlayer(sling.GetCurrentPlayer())->IsComputer();
        if (computer && sling.GetBandIndex() == 0 && state == "WAITING FOR BUTTON" && previous != state)
            waitStart = frame;
        if (computer && waitStart >= 0 && state == "SHOT FIRED" && previous != state)
        {
            // The computer's first band of an inning comes 3 s after its wait began: 180 frames, one more
            // where the summed frame times fall a rounding short of 3.
            EXPECT_GE(frame - waitStart, 180);
            EXPECT_LE(frame - waitStart, 181);
            waitStart = -1;
            ++firstWaitsChecked;
        }
        handBefore = sling.GetHandHeight();
        previous = state;
    }
    EXPECT_EQ(zeroReturns, 1);
    EXPECT_GE(firstWaitsChecked, 1);
}

TEST(FlitschenRunTest, ATieAfterFiveRoundsIsBrokenByOneRoundFromNothingWithoutAReadyUp)
{
    MiniGameRunOptions options = SlingOptions(11);
    options.first.kind = MiniGameSide::Kind::Auto;
    options.renderEvery = 0;
    SlingRun game(options);
    game.run.Begin(game.transcript);
    bool tieSeen = false;
    std::size_t tieAt = 0;
    while (game.run.Step())
    {
        FlitschenMiniGame& sling = game.Game();
        const std::string state = game.State();
        // The game starts in its last round, to stay short.
        if (state == "NEW ROUND" && !sling.IsTieBreak() && sling.GetRoundsPlayed() == 0)
            sling.SetRoundsPlayed(4);
        // Before the tie-break, both sides stand level after every inning's last band: nobody is ever
        // decided early, and the game ends 15 : 15.
        if (!sling.IsTieBreak() && state == "END RUBBER BAND" && sling.GetBandIndex() == 3)
        {
            sling.GetPlayer(0)->SetPoints(15);
            sling.GetPlayer(1)->SetPoints(15);
        }
        if (state == "END GAME" && !tieSeen && sling.IsTieBreak())
        {
            tieSeen = true;
            EXPECT_EQ(sling.GetRoundsPlayed(), 5);
            EXPECT_EQ(sling.GetCurrentSceneName(), String("SCENE_CENTER"));
            tieAt = game.transcript.str().size();
        }
        if (tieSeen && state == "NEW ROUND")
        {
            EXPECT_EQ(sling.GetRoundsPlayed(), 0);
            EXPECT_EQ(sling.GetPlayer(0)->GetPoints() + sling.GetPlayer(1)->GetPoints(), 0);
        }
    }
    EXPECT_EQ(game.run.Finish(), MiniGameRunStatus::GameOver);
    ASSERT_TRUE(tieSeen);
    const std::string transcript = game.transcript.str();
    const std::string afterTie = transcript.substr(tieAt);
    EXPECT_EQ(SlingCount(transcript, " voice ID_GAMETIE "), 1 + SlingCount(afterTie, " voice ID_GAMETIE "));
    EXPECT_EQ(SlingCount(afterTie, " minigame enters NEW GAME\n"), SlingCount(afterTie, " voice ID_GAMETIE ") + 1);
    EXPECT_EQ(SlingCount(afterTie, " minigame enters PLAYER READY UP\n"), 0);
    EXPECT_EQ(SlingCount(afterTie, " minigame enters END ROUND\n"), SlingCount(afterTie, " minigame enters NEW GAME\n"));
}

TEST(FlitschenRunTest, TheTryoutIsOneRoundAndNeverReplaysATie)
{
    MiniGameRunOptions options = SlingOptions(2);
    options.first.kind = MiniGameSide::Kind::Auto;
    options.tryout = true;
    options.renderEvery = 0;
    SlingRun game(options);
    game.run.Begin(game.transcript);
    while (game.run.Step())
    {
        FlitschenMiniGame& sling = game.Game();
        if (game.State() == "END RUBBER BAND" && sling.GetBandIndex() == 3)
        {
            sling.GetPlayer(0)->SetPoints(4);
            sling.GetPlayer(1)->SetPoints(4);
        }
    }
    EXPECT_EQ(game.run.Finish(), MiniGameRunStatus::GameOver);
    const std::string transcript = game.transcript.str();
    EXPECT_EQ(SlingCount(transcript, " minigame enters NEW GAME\n"), 1);
    EXPECT_EQ(SlingCount(transcript, " minigame enters NEW INNING\n"), 2);
    EXPECT_EQ(SlingCount(transcript, " voice ID_GAMETIE "), 0);
    EXPECT_NE(transcript.find(" minigame enters FINAL WIDESHOT\n"), std::string::npos);
}

TEST(FlitschenRunTest, ABandLeavesFromTheHoldBoneOrFromTheModelsOriginWithoutIt)
{
    SlingRun game(SlingOptions(1));
    game.run.Begin(game.transcript);
    const FlitschenProps& props = game.Game().GetProps();
    ASSERT_GE(props.GetHoldBone(), 1);
    const Matrix4 model = Matrix4::Translation(Vector3(2.0f, 0.0f, 0.0f));
    // The sample band holds it 1.4 up and 0.5 along z.
    const Vector3 held = props.HoldMatrix(props.GetStrainedBand(), props.GetHoldBone(), model).GetTranslation();
    EXPECT_NEAR(held.x, 2.0f, 1e-4f);
    EXPECT_NEAR(held.y, 1.4f, 1e-4f);
    EXPECT_NEAR(held.z, 0.5f, 1e-4f);
    // Without the bone or the model: the model's origin, said once.
    struct Counter : LogSink
    {
        void Write(const char* /*message*/) override { ++lines; }
        int lines = 0;
    } counter;
    LogSink* previous = SetLogSink(&counter);
    EXPECT_EQ(props.HoldMatrix(props.GetStrainedBand(), -1, model), model);
    EXPECT_EQ(props.HoldMatrix(nullptr, props.GetHoldBone(), model), model);
    SetLogSink(previous);
    EXPECT_EQ(counter.lines, 1);
}
