// One simulated minute of a busy minigame on virtual time at 60 frames per second, over the sound
// library's stand-in: a SoundManager with 50 endless sounds whose volumes are faded up and down all the
// time, plus a short hit every few frames; a UiSoundManager that receives a burst of 20 GUI sounds every
// second; and the MusicManager changing tracks every two seconds, so that it is always fading. The
// counter "realtime" is how many times faster than real time the minute runs (goal: 1000).
#include "audio/effects/SoundManager.h"
#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "data/files/FileSystem.h"
#include "platform/windows/ManualClock.h"
#include "tools/wavwriter/WavWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace
{
constexpr std::int32_t kFramesPerSecond = 60;
constexpr std::int32_t kSeconds = 60;
constexpr float kFrameTime = 1.0f / kFramesPerSecond;
constexpr std::int64_t kFrameTicks = ManualClock::FREQUENCY / kFramesPerSecond;
constexpr std::int32_t kLoopingSounds = 50;
constexpr std::int32_t kRefadeFrames = 30;
constexpr std::int32_t kHitFrames = 7;
constexpr std::int32_t kGuiBurst = 20;
constexpr std::int32_t kMusicChangeFrames = 120;
const char* const kGuiNames[] = {"sfx_click", "sfx_buttonpress", "sfx_buttonrollover", "sfx_arrows", "sfx_confirm"};

// The sound files in a temporary folder behind "[BENCH]", and the engine with the game's four channels.
class SoundWorld
{
public:
    SoundWorld() : m_folder(std::filesystem::temp_directory_path() / "velmora_sound_managers_bench")
    {
        std::filesystem::create_directories(m_folder);
        Write("loop_01.wav", 700);
        Write("loop_02.wav", 900);
        Write("loop_03.wav", 1100);
        Write("hit_01.wav", 120);
        Write("hit_02.wav", 160);
        for (const char* name : kGuiNames)
            Write(std::string(name) + ".wav", 100);
        Write("music_menu.wav", 3000);
        Write("music_action.wav", 3000);
        WavWriter::WriteFile((m_folder / "Music.csv").string(),
                             "Group;File\r\nmenu;[BENCH]/music_menu.wav\r\naction;[BENCH]/music_action.wav\r\n");
        FileSystem::GetInstance()->AddShortcut("[BENCH]", String((m_folder.string() + "/").c_str()));
        SoundEngine& engine = *SoundEngine::GetInstance();
        engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        for (std::int32_t channel = 1; channel <= 3; ++channel)
            engine.CreateChannel(channel);
    }

    ~SoundWorld()
    {
        SoundEngine::GetInstance()->Shutdown();
        FileSystem::GetInstance()->RemoveShortcut("[BENCH]");
        std::filesystem::remove_all(m_folder);
    }

private:
    void Write(const std::string& name, std::uint32_t milliseconds)
    {
        WavWriter::WriteFile((m_folder / name).string(), WavWriter::Silence({22050, 1}, milliseconds));
    }

    std::filesystem::path m_folder;
};

// The three managers of a running minigame, set up as the game does.
struct Managers
{
    Managers()
    {
        effects.RegisterSound("[BENCH]", "loop");
        effects.RegisterSound("[BENCH]", "hit");
        for (const char* name : kGuiNames)
            gui.RegisterSound("[BENCH]", name);
        music.LoadMusicCsv("[BENCH]/Music.csv");
        for (std::int32_t i = 0; i < kLoopingSounds; ++i)
            effects.PlaySoundDelayed("loop", 0.0f, 0);
    }

    void RunFrame(std::int32_t frame)
    {
        if (frame % kRefadeFrames == 0)
            effects.FadeAll(0.5f, (frame / kRefadeFrames) % 2 == 0 ? 0.3f : 1.0f);
        if (frame % kHitFrames == 0)
            effects.PlaySoundDelayed("hit", 0.0f, 1);
        if (frame % kFramesPerSecond == 0)
        {
            for (std::int32_t i = 0; i < kGuiBurst; ++i)
                gui.PlaySound(kGuiNames[i % std::size(kGuiNames)], 0.05f * static_cast<float>(i % 4), 1);
        }
        if (frame % kMusicChangeFrames == 0)
            music.PlayMusic((frame / kMusicChangeFrames) % 2 == 0 ? "menu" : "action", true);
        effects.Update(kFrameTime);
        gui.Update(kFrameTime);
        music.Update(kFrameTime);
    }

    SoundManager effects;
    UiSoundManager gui;
    MusicManager music;
};

void BM_BusyMinigameMinute(benchmark::State& state)
{
    static SoundWorld world;
    ManualClock clock;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* managers = new Managers();
        state.ResumeTiming();
        for (std::int32_t frame = 0; frame < kSeconds * kFramesPerSecond; ++frame)
        {
            clock.AdvanceTicks(kFrameTicks);
            managers->RunFrame(frame);
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(managers->effects.GetActiveCount());
        delete managers;
        state.ResumeTiming();
    }
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(kSeconds) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyMinigameMinute)->Unit(benchmark::kMillisecond);
} // namespace
