// The slingshot's computer shot set-up (the wanted-area draw, the rejection sampling of the landing
// point, laying and scoring the band in its landing pose) over 10,000 seeded shots at each difficulty,
// against a set-up that follows the steps literally, forcing the band model's graph into its landing state
// and advancing it by 1000 s on every try (checked to give the same landing points and scores); the set-up's mean and
// worst time and one frame of a band's flight (position, pose and trail) against a whole frame of the
// slingshot game as the minigame driver runs it.
#include "bench/AlternatingTurns.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Scalar.h"
#include "foundation/text/String.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/flitschen/FlitschenMiniGame.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/WorldPose.h"
#include "tools/minigamerun/MiniGameRun.h"
#include "world/characters/Character.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
constexpr int kSlingShots = 10000;
const Vector3 kSlingShooter(-7.0f, 0.0f, -4.0f);

// The slingshot game in the driver: a tryout of the autoplayer against the computer, drawing every frame.
struct SlingRun
{
    SlingRun() : run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder())
    {
        MiniGameRunOptions options;
        options.game = FlitschenMiniGame::NAME;
        options.seed = 7;
        options.tryout = true;
        options.first.kind = MiniGameSide::Kind::Auto;
        std::string error;
        if (!run.Load(options, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
    }
    FlitschenMiniGame& Game() { return *dynamic_cast<FlitschenMiniGame*>(run.GetGame()); }

    MiniGameRun run;
    std::ostringstream transcript;
};

std::int64_t SlingWholeGame()
{
    SlingRun sling;
    sling.run.Play(sling.transcript);
    return sling.run.GetFrame();
}

// The set-up as the steps read: every try forces the band's graph into its landing state (the relaxed
// band moves by its state graph, as the game's end poses are read), advances it by 1000 s and reads its
// bones.
class NaiveSlingSetUp
{
public:
    NaiveSlingSetUp(const FlitschenMiniGameInfo& info, Character& band) : m_info(info), m_band(band) {}

    FlitschenShooting::BandLayout Lay(RandomGenerator& random, std::int32_t wanted)
    {
        Vector3 landing = m_info.GetTargetCenterPosition();
        for (std::int32_t attempt = 0; attempt < FlitschenShooting::MAX_TRIES; ++attempt)
        {
            const float r1 = random.GetFloatSigned();
            const float r2 = random.GetFloatSigned();
            landing = FlitschenShooting::ComputerLandingPoint(m_info, r1, r2, 0.75f);
            if ((FlitschenShooting::TableArea(m_info, landing) > 0) == (wanted > 0))
                break;
        }
        FlitschenShooting::BandLayout band;
        if (wanted == 0)
        {
            band.position = FlitschenShooting::FloorLandingPoint(m_info, landing, kSlingShooter);
            band.landingAngles = Vector2((random.GetFloat() + 10.0f) * Pi, HalfPi);
            band.variant = random.GetInt(1, 4);
            return band;
        }
        const Vector3 depth = FlitschenShooting::Axes(m_info.GetTableNormal()).depth;
        const float pitch = std::atan2(depth.y, depth.x) + HalfPi;
        band.onTable = true;
        for (std::int32_t attempt = 0; attempt < FlitschenShooting::MAX_TRIES && FlitschenShooting::TableArea(m_info, landing) > 0;
             ++attempt)
        {
            band.position = landing;
            band.landingAngles = Vector2((random.GetFloat() + 10.0f) * Pi, pitch);
            band.variant = random.GetInt(1, 4);
            band.score = Score(band);
            if (!band.partlyOff && band.score == wanted)
                return band;
            const float r1 = random.GetFloatSigned();
            const float r2 = random.GetFloatSigned();
            landing = FlitschenShooting::ComputerLandingPoint(m_info, r1, r2, 0.5f);
        }
        band.position = FlitschenShooting::WantedStripePoint(m_info, random, wanted);
        band.score = wanted;
        return band;
    }

private:
    std::int32_t Score(FlitschenShooting::BandLayout& band)
    {
        m_band.ForceState(String::Format("landV%d", band.variant));
        m_band.Update(1000.0f);
        MeshGroupAnimator* animator = m_band.GetAnimator();
        const Matrix4 matrix = FlitschenShooting::BandMatrix(band.position, band.startAngles, band.landingAngles, 1.0f);
        std::int32_t best = 0;
        band.partlyOff = false;
        for (std::int32_t bone = 1; bone < animator->GetSampler().GetModel().GetBoneCount(); ++bone)
        {
            Matrix4 world;
            animator->GetWorldPose()->GetBoneMatrix(bone, world);
            const std::int32_t area = FlitschenShooting::TableArea(m_info, matrix.TransformPoint(world.GetTranslation()));
            best = std::max(best, area);
            band.partlyOff = band.partlyOff || area == 0;
        }
        return best;
    }

    const FlitschenMiniGameInfo& m_info;
    Character& m_band;
};

FlitschenShooting::BandLayout SlingSetUp(const FlitschenMiniGameInfo& info, const FlitschenShooting::EndPoses& poses,
                                         RandomGenerator& random, std::int32_t difficulty)
{
    const std::int32_t wanted = FlitschenShooting::WantedArea(info, difficulty, random.GetFloat() * 100.0f);
    return FlitschenShooting::LayComputerBand(info, random, wanted, poses, kSlingShooter);
}

void SetUpAgainstNaive(benchmark::State& state)
{
    const auto difficulty = static_cast<std::int32_t>(state.range(0));
    SlingRun sling;
    sling.run.Begin(sling.transcript);
    FlitschenMiniGame& game = sling.Game();
    const FlitschenMiniGameInfo& info = *game.GetSettings();
    const FlitschenShooting::EndPoses poses = game.GetProps().GetEndPoses();
    Character& model = *game.GetProps().GetBand(1).relaxed;
    NaiveSlingSetUp naive(info, model);
    // The generator is one sequence for the process: each side's shots are drawn from its own seeding.
    RandomGeneratorStd engineRandom;
    RandomGeneratorStd naiveRandom;
    std::vector<FlitschenShooting::BandLayout> engineShots;
    engineRandom.SetSeed(11);
    for (int shot = 0; shot < kSlingShots; ++shot)
        engineShots.push_back(SlingSetUp(info, poses, engineRandom, difficulty));
    naiveRandom.SetSeed(11);
    for (int shot = 0; shot < kSlingShots; ++shot)
    {
        const FlitschenShooting::BandLayout& a = engineShots[static_cast<std::size_t>(shot)];
        const std::int32_t wanted = FlitschenShooting::WantedArea(info, difficulty, naiveRandom.GetFloat() * 100.0f);
        const FlitschenShooting::BandLayout b = naive.Lay(naiveRandom, wanted);
        if (!(a.position == b.position) || a.score != b.score || a.variant != b.variant)
        {
            std::fprintf(stderr, "shot %d: the naive set-up lands elsewhere\n", shot);
            std::abort();
        }
    }
    TimeInAlternatingTurns(
        state, "setup", "naive_setup", kSlingShots,
        [&] {
            engineRandom.SetSeed(3);
            for (int shot = 0; shot < kSlingShots; ++shot)
                benchmark::DoNotOptimize(SlingSetUp(info, poses, engineRandom, difficulty).score);
        },
        [&] {
            naiveRandom.SetSeed(3);
            for (int shot = 0; shot < kSlingShots; ++shot)
            {
                const std::int32_t wanted = FlitschenShooting::WantedArea(info, difficulty, naiveRandom.GetFloat() * 100.0f);
                benchmark::DoNotOptimize(naive.Lay(naiveRandom, wanted).score);
            }
        });
}
BENCHMARK(SetUpAgainstNaive)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(4);

// The set-ups of one game's worth of frames and the flight frames against the game's frames; the worst
// single set-up as a counter.
void SetUpAndFlightAgainstGameFrame(benchmark::State& state)
{
    FlitschenMiniGameInfo info;
    FlitschenShooting::EndPoses poses;
    {
        SlingRun sling;
        sling.run.Begin(sling.transcript);
        FlitschenMiniGameInfo& played = *sling.Game().GetSettings();
        info.GetTargetCenter().SetPosition(played.GetTargetCenterPosition());
        info.GetTablePoint1().SetPosition(played.GetTablePoint1().GetPosition());
        info.GetTablePoint2().SetPosition(played.GetTablePoint2().GetPosition());
        info.UpdateTablePlane();
        std::copy(&played.chances[0][0], &played.chances[0][0] + 12, &info.chances[0][0]);
        poses = sling.Game().GetProps().GetEndPoses();
    }
    const std::int64_t frames = SlingWholeGame();
    RandomGeneratorStd random;
    random.SetSeed(5);
    // The worst shot: each shot seeded on its own and set up five times, its fastest time counting (a
    // shot's slowest time on a shared machine is the machine's, not the shot's).
    double worst = 0.0;
    for (int shot = 0; shot < kSlingShots; ++shot)
    {
        double fastest = 1e30;
        for (int repeat = 0; repeat < 5; ++repeat)
        {
            random.SetSeed(static_cast<std::uint32_t>(shot + 1));
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(SlingSetUp(info, poses, random, shot % 3).score);
            fastest = std::min(fastest, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
        }
        worst = std::max(worst, fastest);
    }
    CatmullRomSpline path;
    FlitschenShooting::BuildFlightPath(info, Vector3(-1.0f, 2.0f, 0.0f), info.GetTargetCenterPosition(), path);
    const bool flight = state.range(0) == 1;
    TimeInAlternatingTurns(
        state, flight ? "flight_frame" : "setup", "game_frame", static_cast<double>(frames),
        [&] {
            float progress = 0.0f;
            for (std::int64_t frame = 0; frame < frames; ++frame)
            {
                if (!flight)
                {
                    benchmark::DoNotOptimize(SlingSetUp(info, poses, random, static_cast<std::int32_t>(frame % 3)).score);
                    continue;
                }
                progress = progress >= 1.0f ? 0.0f : FlitschenShooting::AdvanceFlight(progress, 1.0f / 60.0f);
                const Vector3 head = path.PointAtLengthFraction(progress, FlitschenShooting::PATH_SAMPLES, &CatmullRomSpline::EuclideanDistance);
                Matrix4 pose = FlitschenShooting::BandMatrix(head, Vector2(0.3f, 0.2f), Vector2(31.0f, 1.9f), progress);
                Vector3 corners[4];
                FlitschenShooting::TrailCorners(path, head, progress, corners);
                benchmark::DoNotOptimize(pose);
                benchmark::DoNotOptimize(corners);
            }
        },
        [&] { benchmark::DoNotOptimize(SlingWholeGame()); });
    state.counters["frames"] = static_cast<double>(frames);
    if (!flight)
        state.counters["worst_setup_ns"] = worst;
}
BENCHMARK(SetUpAndFlightAgainstGameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
