#include "bench/HeadlessDevice.h"
#include "data/files/FileSystem.h"
#include "foundation/text/Text.h"
#include "platform/swf/Swf.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/swf/SwfValues.h"
#include "platform/windows/ManualClock.h"
#include "render/device/DeviceLock.h"
#include "render/screen/ScreenLayout.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudSchaetzen.h"
#include "ui/hud/HudTimeStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "ui/hud/HudYesNo.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int kWidgetCount = 40;
constexpr std::int64_t kFrameMicroseconds = 16667;

// The Flash player started on the headless device over the generated sample data's movies, with the
// stand-in's recording of value writes off (the game has none), and a manual clock that each frame
// advances by a sixtieth of a second, so that the movies tick at their own rate.
class FlashScene
{
public:
    FlashScene()
    {
        SwfStandIn::Restore();
        SwfStandIn::SetValueRecording(false);
        ScreenLayout::Initialize();
        FileSystem::GetInstance()->AddShortcut("[PP]", VELMORA_SAMPLE_DATA_DIR "/DvdPc");
        FileSystem::GetInstance()->AddShortcut("[CP]", "[PP]/Common");
        FlashFile::CreateHeap();
        FlashFile::Initialize();
    }

    ~FlashScene()
    {
        FlashFile::Shutdown();
        FlashFile::DestroyHeap();
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
        SwfStandIn::Restore();
    }

    FlashScene(const FlashScene&) = delete;
    FlashScene& operator=(const FlashScene&) = delete;

    void NextFrame()
    {
        m_clock.AdvanceTicks(kFrameMicroseconds);
        // The device's log keeps every call; the Flash player's keeps the latest ones by itself.
        D3D9StandIn::GetCallLog().Clear();
    }

private:
    ManualClock m_clock;
    HeadlessDevice m_device;
};

// A visible widget and its five values of a frame.
struct FrameWidget
{
    std::unique_ptr<UiBase> widget;
    std::function<void(UiBase&, std::int32_t)> setFive;
};

template <typename Widget>
std::function<void(UiBase&, std::int32_t)> Five(void (*set)(Widget&, std::int32_t))
{
    return [set](UiBase& widget, std::int32_t frame) { set(static_cast<Widget&>(widget), frame); };
}

std::vector<FrameWidget> MakeHud()
{
    std::vector<FrameWidget> widgets;
    for (int index = 0; widgets.size() < kWidgetCount; ++index)
    {
        switch (index % 6)
        {
        case 0:
            widgets.push_back({std::make_unique<HudPlayer>(true), Five<HudPlayer>([](HudPlayer& w, std::int32_t f) {
                                   w.SetPoints(f); w.SetMaxPoints(7); w.SetActive(f % 2 == 0); w.SetCounter(f % 10);
                                   w.SetSideText(Text(u"Runde"));
                               })});
            break;
        case 1:
            widgets.push_back({std::make_unique<HudPercent>(2), Five<HudPercent>([](HudPercent& w, std::int32_t f) {
                                   w.SetPercent(static_cast<float>(f % 100) / 100.0f); w.SetFirstMarker(0.25f);
                                   w.SetSecondMarker(0.75f); w.SetFirstMarkerVisible(true); w.SetRegionVisible(f % 2 == 0);
                               })});
            break;
        case 2:
            widgets.push_back({std::make_unique<HudYesNo>(true), Five<HudYesNo>([](HudYesNo& w, std::int32_t f) {
                                   w.SetActive(true); w.SetAnswerStateYes(f % 3); w.SetAnswerStateNo(f % 2);
                                   w.SetIconYesLeft(1); w.SetIconNoRight(2);
                               })});
            break;
        case 3:
            widgets.push_back({std::make_unique<HudSchaetzen>(), Five<HudSchaetzen>([](HudSchaetzen& w, std::int32_t f) {
                                   w.SetFirstCorrect(f % 2 == 0); w.SetFirstIcon(1); w.SetFirstText("120");
                                   w.SetSecondIcon(2); w.SetCorrectText("110");
                               })});
            break;
        case 4:
            widgets.push_back({std::make_unique<HudToolCount>(), Five<HudToolCount>([](HudToolCount& w, std::int32_t f) {
                                   w.SetToolType(1); w.SetMaxToolCount(4); w.SetToolCount(f % 4); w.SetToolType(f % 3);
                                   w.SetMaxToolCount(5);
                               })});
            break;
        default:
            widgets.push_back({std::make_unique<HudTimeStatistics>(),
                               Five<HudTimeStatistics>([](HudTimeStatistics& w, std::int32_t f) {
                                   w.SetFirstColor(f % 3); w.SetSecondColor(1); w.SetGoalTimeVisible(true);
                                   w.SetFirstTime(Text(u"00:09:98")); w.SetPlayerIcon1(2);
                               })});
            break;
        }
    }
    return widgets;
}

// One HUD frame: 40 visible widgets each set five values and update (one "UpdateHudElement" each), then
// every movie ticks and draws on the stand-ins. Goal: at most 0.5 ms.
void BM_HudFrame(benchmark::State& state)
{
    FlashScene scene;
    std::vector<FrameWidget> hud = MakeHud();
    std::int32_t frame = 0;
    for (auto _ : state)
    {
        scene.NextFrame();
        for (FrameWidget& entry : hud)
        {
            entry.setFive(*entry.widget, frame);
            entry.widget->Update();
        }
        FlashFile::TickAll();
        {
            DeviceLock lock;
            FlashFile::DrawAll();
        }
        ++frame;
    }
}

// A widget's setter: the name, the Flash lock and the player's setter. Goal: at most twice the player's
// own setter below.
void BM_WidgetSetter(benchmark::State& state)
{
    FlashScene scene;
    HudPercent bar(2);
    float share = 0.0f;
    for (auto _ : state)
    {
        bar.SetPercent(share);
        share = share < 1.0f ? share + 0.001f : 0.0f;
    }
}

// The player's own setter call, on the root path by the name's text.
void BM_StandInSetter(benchmark::State& state)
{
    FlashScene scene;
    HudPercent bar(2);
    SwfValuePath* root = SwfPlayerRootPath(bar.GetMovie()->GetPlayer());
    float share = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(SwfValueSetF32RS(root, nullptr, "percent", share));
        share = share < 1.0f ? share + 0.001f : 0.0f;
    }
}
} // namespace

BENCHMARK(BM_HudFrame);
BENCHMARK(BM_WidgetSetter);
BENCHMARK(BM_StandInSetter);
