// The air-hockey table step: a seeded 120-s match of 7,200 steps with both mallets driven by the
// computer's steering rule, against a step that works out each slab's normal with cos and sin at every
// test (checked to move the bodies alike); and one step in a corner with several slabs penetrated,
// against a whole frame of the match as the minigame driver runs it.
#include "bench/AlternatingTurns.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Scalar.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"
#include "minigames/action/airhockey/AirhockeyTable.h"
#include "tools/minigamerun/MiniGameRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
constexpr float kStep = 1.0f / 60.0f;
constexpr int kMatchSteps = 7200;

// The step as written first: each slab's normal from cos and sin whenever it is tested.
class NaiveAirhockeyStep
{
public:
    explicit NaiveAirhockeyStep(const AirhockeyMiniGameInfo& info) : m_info(info) {}

    // One step of the table's bodies; the side of a goal, else -1.
    int Step(AirhockeyTable& table, float dt) const
    {
        TableBody& puck = table.GetPuck();
        const float speed = puck.velocity.Length();
        if (speed > m_info.maximumPuckVelocity)
            puck.velocity = puck.velocity * (m_info.maximumPuckVelocity / speed);
        for (int mallet = 0; mallet < 2; ++mallet)
            Strike(table.GetBody(mallet), puck);
        for (int index = 0; index < 3; ++index)
        {
            const int goal = Move(table, index, dt);
            if (goal >= 0)
                return goal;
        }
        for (int index = 0; index < 3; ++index)
        {
            TableBody& body = table.GetBody(index);
            const float s = body.velocity.Length();
            if (s > 0.0f)
                body.velocity -= (body.velocity / s) * std::min((index == 2 ? 2.0f : 8.0f) * dt, s);
        }
        return -1;
    }

private:
    static void Strike(TableBody& mallet, TableBody& puck)
    {
        const Vector2 d = mallet.position - puck.position;
        const float distanceSquared = d.LengthSquared();
        const float contact = puck.radius + mallet.radius;
        if (distanceSquared == 0.0f || distanceSquared > contact * contact)
            return;
        const Vector2 n = d * (1.0f / std::sqrt(distanceSquared));
        puck.position = mallet.position - n * contact;
        const float impulse = 2.0f * n.Dot(puck.velocity - mallet.velocity) / 1.3333334f;
        mallet.velocity += n * (impulse * 0.33333334f);
        puck.velocity -= n * impulse;
    }

    int Move(AirhockeyTable& table, int index, float dt) const
    {
        TableBody& body = table.GetBody(index);
        for (int pass = 0; pass < AirhockeyTable::MAX_PASSES; ++pass)
        {
            const Vector2 old = body.position;
            const Vector2 step = body.velocity * dt;
            body.position += step;
            if (index == 2 && body.position.x * old.x <= 0.0f)
                table.SetFoulClock(AirhockeyTable::FOUL_TIME);
            int winner = -1;
            float furthest = -1.0f;
            Vector2 winnerNormal;
            for (int slab = 0; slab < AirhockeyTable::SLABS; ++slab)
            {
                const float angle = static_cast<float>(slab) * (Pi / 6.0f);
                const Vector2 n(-std::cos(angle), -std::sin(angle));
                const float reach = table.GetSlabOffset(index, slab) + body.radius;
                const float depth = body.position.Dot(n) - reach;
                if (depth >= 0.0f)
                    continue;
                const float denominator = (-step).Dot(n);
                if (FloatEquals(denominator, 0.0f))
                    continue;
                const float fraction = -depth / denominator;
                if (fraction < 0.0f || fraction <= furthest)
                    continue;
                furthest = fraction;
                winner = slab;
                winnerNormal = n;
            }
            if (index == 2 && (winner == 0 || winner == 6) && std::fabs(body.position.y) <= m_info.halfGoalWidth)
                return body.position.x < 0.0f ? 0 : 1;
            if (winner >= 0)
            {
                body.position += (-step) * furthest;
                body.velocity -= winnerNormal * ((index == 2 ? 2.0f : 1.01f) * body.velocity.Dot(winnerNormal));
            }
            if (std::fabs(body.position.x) > m_info.halfFieldWidth + body.radius ||
                std::fabs(body.position.y) > m_info.halfFieldHeight + body.radius)
            {
                body.position = index == 2 ? Vector2(0.0f, 0.0f) : AirhockeyTable::MALLET_START[index];
                body.velocity = Vector2(0.0f, 0.0f);
            }
            if (winner < 0)
                break;
        }
        return -1;
    }

    const AirhockeyMiniGameInfo& m_info;
};

// Both mallets by the computer's rule, the first one mirrored to its half.
void SteerBoth(AirhockeyTable& table, const AirhockeyMiniGameInfo& info)
{
    table.SteerComputerMallet(kStep);
    const TableBody& mallet = table.GetBody(0);
    TableBody puck = table.GetPuck();
    puck.position.x = -puck.position.x;
    puck.velocity.x = -puck.velocity.x;
    Vector2 target = AirhockeyComputerTarget(Vector2(-mallet.position.x, mallet.position.y), puck, info.halfFieldWidth,
                                             info.halfFieldHeight, 2);
    target.x = -target.x;
    if ((target - mallet.position).Length() > 1.0f)
        table.DriveMalletTo(0, target, kStep);
}

// The mallets' velocities after the steering of each step of the match, and the sides that served.
struct AirhockeyDrive
{
    std::vector<Vector2> velocities[2];
    std::vector<int> serves;
};

// The match: a serve drawn from the seed, each goal served by the side that conceded. With steer, the
// mallets follow the computer's rule and the drive is recorded; without, the recorded drive is replayed,
// so that a turn times the steps alone. The puck's positions go to track when given.
template <typename StepFunction>
int PlayMatch(AirhockeyTable& table, StepFunction step, AirhockeyDrive& drive, bool steer, std::vector<Vector2>* track)
{
    const AirhockeyMiniGameInfo info;
    g_randomGenerator->SetSeed(42);
    std::size_t serve = 0;
    if (steer)
        drive.serves.push_back(g_randomGenerator->GetIndex(2));
    table.PlaceForServe(drive.serves[serve++]);
    int goals = 0;
    for (int i = 0; i < kMatchSteps; ++i)
    {
        if (steer)
            SteerBoth(table, info);
        for (int mallet = 0; mallet < 2; ++mallet)
        {
            if (steer)
                drive.velocities[mallet].push_back(table.GetBody(mallet).velocity);
            else
                table.GetBody(mallet).velocity = drive.velocities[mallet][i];
        }
        const int goal = step(table);
        if (track != nullptr)
            track->push_back(table.GetPuck().position);
        if (goal >= 0)
        {
            ++goals;
            if (steer)
                drive.serves.push_back(goal);
            table.PlaceForServe(drive.serves[serve++]);
        }
    }
    return goals;
}

void MatchSteps(benchmark::State& state)
{
    const AirhockeyMiniGameInfo info;
    AirhockeyTable table(info, nullptr);
    table.SetComputerMallet(true, 2);
    const NaiveAirhockeyStep naive(info);
    auto engineStep = [](AirhockeyTable& t) {
        t.Step(kStep);
        return t.GetGoalSide();
    };
    auto naiveStep = [&](AirhockeyTable& t) { return naive.Step(t, kStep); };
    AirhockeyDrive drive;
    std::vector<Vector2> steered;
    std::vector<Vector2> engineTrack;
    std::vector<Vector2> naiveTrack;
    const int goals = PlayMatch(table, engineStep, drive, true, &steered);
    PlayMatch(table, engineStep, drive, false, &engineTrack);
    PlayMatch(table, naiveStep, drive, false, &naiveTrack);
    if (engineTrack != steered || naiveTrack != steered)
    {
        state.SkipWithError("the replayed or the naive steps move the puck apart");
        return;
    }
    state.counters["goals"] = goals;
    TimeInAlternatingTurns(state, "step", "naive", kMatchSteps,
                           [&] { benchmark::DoNotOptimize(PlayMatch(table, engineStep, drive, false, nullptr)); },
                           [&] { benchmark::DoNotOptimize(PlayMatch(table, naiveStep, drive, false, nullptr)); });
}
BENCHMARK(MatchSteps)->Unit(benchmark::kMillisecond);

// The puck driven into the corner at 30° and 0°: both slabs penetrated, the bounce decided by the
// contact further back and the puck simulated again.
void CornerStep(AirhockeyTable& table)
{
    table.PlaceForServe(0);
    table.GetPuck().position = Vector2(18.9f, 9.0f);
    table.GetPuck().velocity = Vector2(16.0f, 12.0f);
    table.Step(kStep);
}

// A whole tryout match of the autoplayer against the computer in the driver's library, drawing every
// frame; the frames it took.
std::int64_t DriverMatch()
{
    MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    MiniGameRunOptions options;
    options.game = "AirhockeyMiniGame";
    options.seed = 7;
    options.tryout = true;
    options.first.kind = MiniGameSide::Kind::Auto;
    std::string error;
    if (!run.Load(options, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    std::ostringstream transcript;
    run.Play(transcript);
    return run.GetFrame();
}

void CornerStepAgainstMatchFrame(benchmark::State& state)
{
    const AirhockeyMiniGameInfo info;
    AirhockeyTable table(info, nullptr);
    const std::int64_t frames = DriverMatch();
    // One turn of each: as many corner steps as the match has frames, and the match.
    TimeInAlternatingTurns(state, "corner_step", "match_frame", static_cast<double>(frames),
                           [&] {
                               for (std::int64_t i = 0; i < frames; ++i)
                                   CornerStep(table);
                               benchmark::DoNotOptimize(table.GetPuck().position);
                           },
                           [&] { benchmark::DoNotOptimize(DriverMatch()); });
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(CornerStepAgainstMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(4);
} // namespace
