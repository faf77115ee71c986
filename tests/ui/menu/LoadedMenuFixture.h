#pragma once

#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "data/xml/TextManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "tests/ui/menu/MenuScreenFixture.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/MainMenuScreen.h"

#include <string>
#include <vector>

namespace MenuScreenFakes
{
// The engine's generator formula on a state of its own, so that a test's draws repeat and touch no
// process-wide sequence.
class SeededRandom final : public RandomGenerator
{
public:
    explicit SeededRandom(std::uint32_t seed) : m_state(seed) {}
    void SetSeed(std::uint32_t seed) override { m_state = seed; }
    float GetFloat() override { return static_cast<float>(Next()) / 32768.0f; }
    float GetFloatSigned() override { return (static_cast<float>(Next()) - 16383.0f) / 16384.5f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override
    {
        return max > min ? min + Next() % (max - min) : min;
    }
    std::int32_t GetIndex(std::int32_t n) override
    {
        return n < 1 ? 0 : static_cast<std::int32_t>(GetFloat() * static_cast<float>(n));
    }

private:
    std::int32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<std::int32_t>((m_state >> 16) & 0x7FFFu);
    }

    std::uint32_t m_state;
};

} // namespace MenuScreenFakes

// The menu of MenuScreenFixture loaded and entered, with the active profile 0 and a seeded generator, for
// walking one screen by its movie's callbacks.
class LoadedMenuFixture : public MenuScreenFixture
{
protected:
    LoadedMenuFixture()
    {
        m_save.activeProfile = 0;
        m_menu.SetRandomGenerator(&m_seeded);
        m_menu.Load(false, false);
        m_menu.Enter(false, false);
        m_camera.Arrive();
    }

    MainMenuScreen& Screen(MenuScreenId id) const { return *m_menu.GetScreen(id); }

    // Makes the screen current from the current one and runs the update that loads and activates it.
    MainMenuScreen& Open(MenuScreenId id, std::int32_t mode = MainMenuScreen::MODE_SHOW, bool showMode = true)
    {
        MainMenuScreen& screen = Screen(id);
        screen.SwitchTo(mode, showMode, m_menu.GetCurrentScreen() != &screen ? m_menu.GetCurrentScreen() : nullptr);
        m_menu.Update(0.0f);
        EXPECT_TRUE(screen.IsMovieLoaded());
        return screen;
    }

    using MenuScreenFixture::Fire;
    // The screen's movie calls back as its script would.
    static void Fire(const MainMenuScreen& screen, const char* callback)
    {
        LockScope lock(GetFlashManager().lock);
        SwfStandIn::FireExternalCall(screen.GetMovie()->GetPlayer(), callback);
    }

    // A variable of the screen's movie as text ("" when it has none).
    static std::string Variable(const MainMenuScreen& screen, const std::string& path)
    {
        LockScope lock(GetFlashManager().lock);
        const SwfVariables variables = SwfStandIn::GetVariables(screen.GetMovie()->GetPlayer());
        const auto found = variables.find(path);
        return found != variables.end() ? found->second : std::string();
    }

    static std::int32_t MethodCalls(const MainMenuScreen& screen, const std::string& name)
    {
        const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
        return static_cast<std::int32_t>(std::count_if(calls.begin(), calls.end(), [&](const SwfScriptCallRecord& call) {
            return call.player == Number(screen.GetMovie()) && call.name == name;
        }));
    }

    // Updates until the play queue holds count voice-overs.
    void PlayVoiceOvers(std::size_t count)
    {
        for (std::int32_t frame = 0; frame < 20 && m_playQueue.size() < count; ++frame)
            m_menu.Update(0.0f);
    }

    MenuScreenFakes::SeededRandom m_seeded{12345};
};

// The sound engine on the silent driver with the game's four channels, shut down again at the end.
class ScopedSoundChannels
{
public:
    ScopedSoundChannels()
    {
        SoundEngine& engine = *SoundEngine::GetInstance();
        engine.Initialize(0, 1);
        for (std::int32_t id = 1; id <= 3; ++id)
            engine.CreateChannel(id);
    }
    ~ScopedSoundChannels() { SoundEngine::GetInstance()->Shutdown(); }
    ScopedSoundChannels(const ScopedSoundChannels&) = delete;
    ScopedSoundChannels& operator=(const ScopedSoundChannels&) = delete;

    static SoundChannel& Channel(std::int32_t id) { return *SoundEngine::GetInstance()->FindChannel(id); }
};
