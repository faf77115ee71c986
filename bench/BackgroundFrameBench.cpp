#include "bench/HeadlessDevice.h"
#include "foundation/core/RandomGenerator.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/screen/ScreenLayout.h"
#include "ui/background/BackgroundAnim.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 54;
constexpr int kWarmUpFrames = 120;

// The headless device with the immediate-draw state, and the background loaded (its textures are
// placeholders) and run for two seconds, so that its ring of streaks is full.
class BackgroundScene
{
public:
    BackgroundScene()
    {
        StartImmediateDrawing();
        g_randomGenerator->SetSeed(kSeed);
        m_background.Load();
        m_background.SetAspect(ScreenLayout::ASPECT_RATIO);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            m_background.Update(kFrameTime);
    }

    ~BackgroundScene()
    {
        m_background.Unload();
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
    }

    BackgroundScene(const BackgroundScene&) = delete;
    BackgroundScene& operator=(const BackgroundScene&) = delete;

    BackgroundAnim& Background() { return m_background; }

private:
    HeadlessDevice m_device;
    BackgroundAnim m_background;
};

// One frame of the menu background: the simulation of 64 emitters and 512 streaks, then drawing the
// layers and the two streak passes into the target on the stand-in device. Goal: at most 0.25 ms.
void BM_BackgroundFrame(benchmark::State& state)
{
    BackgroundScene scene;
    for (auto _ : state)
    {
        scene.Background().Update(kFrameTime);
        scene.Background().Render();
        D3D9StandIn::GetCallLog().Clear();
    }
}

// The simulation alone, for comparison.
void BM_BackgroundUpdate(benchmark::State& state)
{
    BackgroundScene scene;
    for (auto _ : state)
        scene.Background().Update(kFrameTime);
}
} // namespace

BENCHMARK(BM_BackgroundFrame);
BENCHMARK(BM_BackgroundUpdate);
