// The toy railway's per-frame geometry against a frame of the framework's sample action minigame run by
// the minigame driver (its update and render slots on the stand-in device): one length-fraction query of
// the five-point marble run and of the slingshot's three-point flight path (100 samples each), and one
// track query (GetPoint, GetHeading, Project) on the sample track, each timed in alternating turns with
// the frames. The "ratio" counter is the frame's time over the query's.
#include "bench/AlternatingTurns.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/eisenbahn/EisenbahnTrack.h"
#include "tools/minigamerun/MiniGameRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace
{
constexpr int kRailFramesPerTurn = 30;

// The sample action minigame in the driver, drawing every frame; started again when a game ends.
class RailSampleFrames
{
public:
    void Play(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            if (m_run == nullptr || !m_run->Step())
                Restart();
        }
    }

private:
    void Restart()
    {
        if (m_run != nullptr)
            m_run->Finish();
        m_run.reset();
        m_run = std::make_unique<MiniGameRun>(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
        MiniGameRunOptions options;
        options.game = "SampleAction01MiniGame";
        options.seed = 7;
        options.renderEvery = 1;
        std::string error;
        if (!m_run->Load(options, error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        m_transcript.str("");
        m_run->Begin(m_transcript);
    }

    std::unique_ptr<MiniGameRun> m_run;
    std::ostringstream m_transcript;
};

CatmullRomSpline RailCurve(bool marbleRun)
{
    CatmullRomSpline curve;
    if (marbleRun)
    {
        for (const Vector3& point : {Vector3(4.0f, 2.0f, 8.0f), Vector3(6.0f, 4.0f, 20.0f), Vector3(9.0f, 5.5f, 32.0f),
                                     Vector3(12.0f, 5.5f, 40.0f), Vector3(13.3f, 4.6f, 45.0f)})
            curve.Add(point);
    }
    else
    {
        for (const Vector3& point : {Vector3(-1.0f, 2.0f, 0.0f), Vector3(14.5f, 6.0f, 0.0f), Vector3(30.0f, 1.5f, 0.0f)})
            curve.Add(point);
    }
    return curve;
}

// Arg 0: the marble run; arg 1: the slingshot's flight path.
void FractionAgainstFrame(benchmark::State& state)
{
    const CatmullRomSpline curve = RailCurve(state.range(0) == 0);
    RailSampleFrames frames;
    frames.Play(1);
    float fraction = 0.0f;
    TimeInAlternatingTurns(
        state, "fraction", "frame", kRailFramesPerTurn,
        [&] {
            for (int query = 0; query < kRailFramesPerTurn; ++query)
            {
                fraction = fraction >= 1.0f ? 0.0f : fraction + 0.0137f;
                benchmark::DoNotOptimize(curve.PointAtLengthFraction(fraction, 100, &CatmullRomSpline::EuclideanDistance));
            }
        },
        [&] { frames.Play(kRailFramesPerTurn); });
}
BENCHMARK(FractionAgainstFrame)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

// Arg 0: GetPoint; arg 1: GetHeading; arg 2: Project.
void TrackAgainstFrame(benchmark::State& state)
{
    const EisenbahnTrack track(Vector3(0.0f, 0.0f, 30.0f), 40.0f, 30.0f, 4.0f);
    RailSampleFrames frames;
    frames.Play(1);
    const int query = static_cast<int>(state.range(0));
    // Queries are far cheaper than a frame: many per frame's turn, counted per query.
    constexpr int queriesPerFrame = 1000;
    float time = 0.0f;
    TimeInAlternatingTurns(
        state, "track", "frame", kRailFramesPerTurn,
        [&] {
            for (int step = 0; step < kRailFramesPerTurn * queriesPerFrame; ++step)
            {
                time = time >= 1.0f ? 0.0f : time + 0.000731f;
                float distance = 0.0f;
                if (query == 0)
                    benchmark::DoNotOptimize(track.GetPoint(time));
                else if (query == 1)
                    benchmark::DoNotOptimize(track.GetHeading(time));
                else
                    benchmark::DoNotOptimize(track.Project(Vector3(20.0f * time - 10.0f, 0.0f, 30.0f * time + 14.0f), distance));
            }
        },
        [&] { frames.Play(kRailFramesPerTurn); });
    // The engine's time above is for 1000 queries a step.
    state.counters["query_share_of_frame"] =
        benchmark::Counter(1.0 / (state.counters["ratio"].value * queriesPerFrame), benchmark::Counter::kAvgThreads);
}
BENCHMARK(TrackAgainstFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
