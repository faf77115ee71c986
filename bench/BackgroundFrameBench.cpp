#include "app/ScreenLayout.h"
#include "foundation/core/RandomGenerator.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "ui/background/BackgroundAnim.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 54;
constexpr int kWarmUpFrames = 120;

// An open stand-in device with the managers and the immediate-draw state, and the background loaded
// (its textures are placeholders) and run for two seconds, so that its ring of streaks is full.
class BackgroundScene
{
public:
    BackgroundScene() : m_window(1280, 720)
    {
        D3D9StandIn::Restore();
        RenderDevice::SetInstance(m_device.get());
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = 1280;
        settings.height = 720;
        settings.refreshRate = 60;
        m_device->CreateDevice(settings, 0);
        MatrixStack::SetInstance(&m_matrixStack);
        m_textures = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textures.get());
        m_shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_shaders.get());
        ImmediateDrawState::Startup();
        g_randomGenerator->SetSeed(kSeed);
        m_background.Load();
        m_background.SetAspect(ScreenLayout::ASPECT_RATIO);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            m_background.Update(kFrameTime);
    }

    ~BackgroundScene()
    {
        m_background.Unload();
        ImmediateDrawState::Shutdown();
        ImmediatePrimitive::Shutdown();
        ShaderManager::SetInstance(nullptr);
        m_shaders.reset();
        TextureManager::SetInstance(nullptr);
        m_textures.reset();
        MatrixStack::SetInstance(nullptr);
        RenderDevice::SetInstance(nullptr);
        m_device.reset();
    }

    BackgroundAnim& Background() { return m_background; }

private:
    Window m_window;
    std::unique_ptr<RenderDevice> m_device = std::make_unique<RenderDevice>();
    MatrixStack m_matrixStack;
    std::unique_ptr<TextureManager> m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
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
