// The shuffleboard's disc physics and the computer's shot, each against a frame of a game run by the
// minigame driver's library (update and render slots every frame, on the driver's stand-in display):
//   - the physics step with eight active discs sliding apart without impact, with a break shot into a
//     cluster of seven in a row (seven impacts in one step), and with two discs touching at the start,
//     against a frame of the framework's sample action minigame;
//   - the computer's choice (every aim point's path tested against seven discs, the speed, the faults)
//     and one step of its shot simulated to rest, against a frame of the shuffleboard while a disc slides.
// Each step case also checks that the heap's use stays the same over a thousand steps.
#include "bench/AlternatingTurns.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/memory/Memory.h"
#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardBoard.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"
#include "minigames/action/shuffleboard/ShuffleboardShot.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/MiniGameRun.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr float kShuffleBenchStep = 1.0f / 60.0f;
constexpr int kShuffleRepeats = 200;
constexpr int kShuffleFramesPerTurn = 30;

// A game in the driver, kept running across turns: each turn plays a number of frames, the game starting
// again when it is over.
class ShuffleDriverGame
{
public:
    ShuffleDriverGame(const char* name, bool tryout) : m_name(name), m_tryout(tryout) { Restart(); }

    MiniGame& Game() { return *m_run->GetGame(); }
    // One frame; false when the game ended with it (and has started again).
    bool Frame()
    {
        if (m_run->Step())
            return true;
        Restart();
        return false;
    }

private:
    void Restart()
    {
        m_run.reset();
        m_transcript.str(std::string());
        m_run = std::make_unique<MiniGameRun>(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        MiniGameRunOptions options;
        options.game = m_name;
        options.seed = 7;
        options.tryout = m_tryout;
        options.first.kind = MiniGameSide::Kind::Auto;
        std::string error;
        if (!m_run->Load(options, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        m_run->Begin(m_transcript);
    }

    std::string m_name;
    bool m_tryout;
    std::unique_ptr<MiniGameRun> m_run;
    std::ostringstream m_transcript;
};

// Eight discs on the default settings.
struct ShuffleBenchDiscs
{
    ShuffleBenchDiscs()
    {
        Disc::SetShared(settings.discRadius, settings.discMass);
        for (std::size_t index = 0; index < discs.size(); ++index)
        {
            discs[index] = std::make_unique<Disc>(&settings, 0u);
            discs[index]->shot = true;
            pointers[index] = discs[index].get();
        }
        physics.SetDiscs(pointers);
    }
    void Place(std::size_t index, Vector2 position, Vector2 velocity)
    {
        discs[index]->position = position;
        discs[index]->velocity = velocity;
    }

    ShuffleboardMiniGameInfo settings;
    std::array<std::unique_ptr<Disc>, ShuffleboardPhysics::DISCS> discs;
    std::array<Disc*, ShuffleboardPhysics::DISCS> pointers{};
    ShuffleboardPhysics physics;
};

// A turn of the engine side did work items, a turn of the reference side kShuffleFramesPerTurn frames:
// the time of one item over the time of one frame.
void ShuffleShare(benchmark::State& state, const char* name, int work)
{
    const double item = state.counters["steps_ns"].value / work;
    const double frame = state.counters["frames_ns"].value / kShuffleFramesPerTurn;
    state.counters["item_ns"] = item;
    state.counters["frame_ns"] = frame;
    state.counters[name] = item / frame;
}

enum class ShuffleCase
{
    Apart,
    Break,
    Touching
};

void ShuffleLay(ShuffleBenchDiscs& board, ShuffleCase layout)
{
    for (std::size_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
    {
        const float row = static_cast<float>(index);
        switch (layout)
        {
        case ShuffleCase::Apart:
            board.Place(index, Vector2(-50.0f, 60.0f + 4.0f * row), Vector2(40.0f, 2.0f * (row - 3.5f)));
            break;
        case ShuffleCase::Break:
            // Disc 0 a little short of the first of seven resting discs in a row a hair apart.
            board.Place(index, index == 0 ? Vector2(-0.2f, 75.0f) : Vector2(1.5245f * row, 75.0f),
                        index == 0 ? Vector2(50.0f, 0.0f) : Vector2(0.0f, 0.0f));
            break;
        case ShuffleCase::Touching:
            board.Place(index, index < 2 ? Vector2(1.524f * row, 75.0f) : Vector2(-50.0f, 60.0f + 4.0f * row),
                        index == 0 ? Vector2(30.0f, 0.0f) : Vector2(20.0f, 0.0f));
            break;
        }
    }
}

void PhysicsStep(benchmark::State& state, ShuffleCase layout)
{
    ShuffleBenchDiscs board;
    ShuffleLay(board, layout);
    board.physics.Step(kShuffleBenchStep);
    state.counters["impacts"] = board.physics.GetImpactCount();
    HeapStatistics before{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &before);
    for (int step = 0; step < 1000; ++step)
    {
        ShuffleLay(board, layout);
        board.physics.Step(kShuffleBenchStep);
    }
    HeapStatistics after{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &after);
    if (after.used != before.used)
    {
        state.SkipWithError("the physics step allocated");
        return;
    }
    ShuffleDriverGame sample("SampleAction01MiniGame", true);
    TimeInAlternatingTurns(state, "steps", "frames", 1.0,
                           [&] {
                               for (int repeat = 0; repeat < kShuffleRepeats; ++repeat)
                               {
                                   ShuffleLay(board, layout);
                                   board.physics.Step(kShuffleBenchStep);
                               }
                               benchmark::DoNotOptimize(board.discs[1]->position);
                           },
                           [&] {
                               for (int frame = 0; frame < kShuffleFramesPerTurn; ++frame)
                                   sample.Frame();
                           });
    ShuffleShare(state, "step_per_frame", kShuffleRepeats);
}
BENCHMARK_CAPTURE(PhysicsStep, apart, ShuffleCase::Apart)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, break_into_cluster, ShuffleCase::Break)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStep, touching_at_start, ShuffleCase::Touching)->Unit(benchmark::kMicrosecond);

// Seven discs on the board and one to shoot: every aim point's path passes one of them except the last
// tried, so that each candidate is tested against all seven.
void ShuffleLayForChoice(ShuffleBenchDiscs& board, const ShuffleboardBoard& zones)
{
    const ShuffleboardBoard::AimPoints& points = zones.GetAimPoints();
    const Vector2 from(-55.8f, 79.572f);
    for (std::size_t index = 0; index < 7; ++index)
    {
        const Vector3& point = points[index];
        const Vector2 halfway((from.x + point.x) / 2.0f, (from.y + point.z) / 2.0f);
        board.Place(index, index == 6 ? Vector2(60.0f, 50.0f) : halfway, Vector2(0.0f, 0.0f));
    }
    board.Place(7, from, Vector2(0.0f, 0.0f));
    board.discs[7]->shot = false;
}

struct ShuffleSlidingGame
{
    ShuffleSlidingGame() : driver(ShuffleboardMiniGame::NAME, false)
    {
        while (!IsInState(driver.Game(), "FOLLOW DISC"))
            driver.Frame();
    }
    ShuffleboardMiniGame& Game() { return *dynamic_cast<ShuffleboardMiniGame*>(&driver.Game()); }
    // Frames with the current disc kept sliding down the board.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            if (Disc* disc = Game().GetCurrentDisc(); disc != nullptr && disc->velocity.Length() < 10.0f)
            {
                disc->position = Vector2(-40.0f, 75.0f);
                disc->velocity = Vector2(30.0f, 0.0f);
            }
            driver.Frame();
        }
    }

    ShuffleDriverGame driver;
};

void ComputerChoice(benchmark::State& state)
{
    ShuffleBenchDiscs board;
    ShuffleboardBoard zones(board.settings);
    zones.Rebuild();
    ShuffleLayForChoice(board, zones);
    ShuffleboardShot::Discs discs{};
    for (std::size_t index = 0; index < discs.size(); ++index)
        discs[index] = board.discs[index].get();
    RandomGeneratorStd random;
    random.SetSeed(3);
    ShuffleSlidingGame sliding;
    float sink = 0.0f;
    TimeInAlternatingTurns(state, "steps", "frames", 1.0,
                           [&] {
                               for (int repeat = 0; repeat < kShuffleRepeats; ++repeat)
                               {
                                   const ShuffleboardShot::AiShot shot = ShuffleboardShot::ChooseAiShot(
                                       board.settings, zones, discs, 7, 1, 6, 0.762f, 0.425f, random);
                                   // The angle's fault is drawn before the strength's, as the game draws them.
                                   const float angle = random.GetFloatSigned() * ShuffleboardShot::GetAngleFault(board.settings, 1);
                                   const float strength = random.GetFloatSigned() * ShuffleboardShot::GetStrengthFault(board.settings, 1);
                                   sink += shot.power + angle + strength;
                               }
                               benchmark::DoNotOptimize(sink);
                           },
                           [&] { sliding.Frames(kShuffleFramesPerTurn); });
    ShuffleShare(state, "choice_per_frame", kShuffleRepeats);
}
BENCHMARK(ComputerChoice)->Unit(benchmark::kMicrosecond);

// The computer's shot from the choice to rest: the steps it took.
int ShuffleShotToRest(ShuffleBenchDiscs& board, const ShuffleboardBoard& zones, RandomGenerator& random)
{
    ShuffleLayForChoice(board, zones);
    ShuffleboardShot::Discs discs{};
    for (std::size_t index = 0; index < discs.size(); ++index)
        discs[index] = board.discs[index].get();
    const ShuffleboardShot::AiShot shot =
        ShuffleboardShot::ChooseAiShot(board.settings, zones, discs, 7, 1, 6, 0.762f, 0.425f, random);
    Disc& disc = *board.discs[7];
    const float turn = random.GetFloatSigned() * ShuffleboardShot::GetAngleFault(board.settings, 1);
    disc.velocity = ShuffleboardShot::PushVelocity(disc.position, shot.aimPoint, turn, board.settings.GetPushSpeed(shot.power));
    disc.shot = true;
    int steps = 1;
    while (!board.physics.Step(kShuffleBenchStep) && steps < 10000)
        ++steps;
    return steps;
}

void ComputerShotToRest(benchmark::State& state)
{
    ShuffleBenchDiscs board;
    ShuffleboardBoard zones(board.settings);
    zones.Rebuild();
    RandomGeneratorStd random;
    random.SetSeed(3);
    const int steps = ShuffleShotToRest(board, zones, random);
    state.counters["steps"] = steps;
    state.counters["impacts"] = board.physics.GetImpactCount();
    ShuffleSlidingGame sliding;
    TimeInAlternatingTurns(state, "steps", "frames", 1.0,
                           [&] {
                               random.SetSeed(3);
                               benchmark::DoNotOptimize(ShuffleShotToRest(board, zones, random));
                           },
                           [&] { sliding.Frames(kShuffleFramesPerTurn); });
    ShuffleShare(state, "step_per_frame", steps);
}
BENCHMARK(ComputerShotToRest)->Unit(benchmark::kMillisecond);
} // namespace
