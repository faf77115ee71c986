/*
 * Sets up a running game with a pause menu that can be pushed over it, and drives both frame by
 * frame on one thread. The constructor brings up sound, the pause movie and the state registry
 * before it pushes the paused game; the destructor empties the stack first and then takes these
 * down. Tests call Pause to open the menu, act on it through callbacks or scripted input, and call
 * Frame to let the queued stack commands take effect. The sound engine, the minigame manager and
 * the registry are global, so what a test changes there would otherwise reach the next one.
 */
#pragma once

#include "app/gamestates/GameState.h"
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "data/serialization/Factory.h"
#include "foundation/core/ThreadingMode.h"
#include "gameflow/pause/PauseFlashLoader.h"
#include "gameflow/pause/PauseState.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "minigames/framework/MiniGameManager.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "tests/gameflow/MainMenuStandIn.h"
#include "tests/support/minigames/ScriptedInputMapper.h"
#include "tests/ui/screens/ScreenFixture.h"

#include <string>
#include <vector>

// A state under the pause menu, as a running minigame's state would be.
class PausedGameStandIn final : public GameState
{
public:
    String GetName() const override { return String("PausedGame"); }
    void Initialize(GameStateParameters&) override {}
    void Load(GameStateParameters&) override {}
    void OnLoaded(GameStateParameters&) override {}
    void Shutdown() override {}
    void PrepareRender() override {}
    void Render() override {}
};

// The screens' Flash fixture with the pause movie preloaded, the sound engine's four channels (0.8, 0.8,
// 0.5, 0.8), scripted input, the minigame manager and a game-state stack that loads inline, holding a
// stand-in of the paused minigame's state. "MainMenuState" is a recording stand-in while the test runs.
// Everything touched is put back afterwards.
class PauseFixture : public ScreenFixture
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    PauseFixture()
    {
        for (const char* file : {"Common/Gui/menu/PauseMenu.swf", "Common/Audio/Music/music_minigame_intro.wav"})
            CopySampleFile(m_folder, file);
        // Clears what an earlier test left in the sound library before the engine starts on it.
        SndlibStandIn::Restore();
        SoundEngine& engine = *SoundEngine::GetInstance();
        engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        const float volumes[] = {0.8f, 0.8f, 0.5f, 0.8f};
        for (std::int32_t id = 0; id < 4; ++id)
            engine.CreateChannel(id)->SetVolume(volumes[id]);
        // The pause movie has to be loaded before a test pauses, since Movie() dereferences it
        // without a check.
        PauseFlashLoader::GetInstance()->Load();
        // Read before the next line replaces the entry, so the destructor can register the same
        // creator again.
        m_previousMenu = GameStateRegistry::Get()->Find(String("MainMenuState"));
        GameStateRegistry::Register("MainMenuState", []() -> GameState* { return new MainMenuStandIn(); });
        GameStateRegistry::Register("PausedGame", []() -> GameState* { return new PausedGameStandIn(); });
        // The list is static and outlives a fixture, so pushes from an earlier test have to go.
        MainMenuStandIn::s_pushes.clear();
        m_stack.SetLoadOnThread(false);
        Push(new GameStateParameters("PausedGame"));
    }

    ~PauseFixture() override
    {
        // The states go first, while the movie, the sound engine and the registry entries they may
        // use still exist.
        m_stack.PopAllNow();
        GameStateRegistry::Register("MainMenuState", m_previousMenu);
        GameStateRegistry::Register("PausedGame", nullptr);
        PauseFlashLoader::GetInstance()->Unload();
        MiniGameManager& manager = *MiniGameManager::GetInstance();
        // The running minigame is often a local of the test body and already gone, so the manager
        // must drop its pointer.
        manager.SetRunningMiniGame(nullptr);
        // Back to the show mode without an intro screen.
        manager.Shutdown();
        manager.AbortShow();
        manager.SetPlatform(MiniGameManager::PLATFORM_PC);
        manager.ClearShowEndRequest();
        SoundEngine::GetInstance()->Shutdown();
        SndlibStandIn::Restore();
        ScriptedInputMapper::Remove();
    }

    // Pushes and runs the frames the push takes.
    void Push(GameStateParameters* parameters)
    {
        // The push takes two rounds of commands: the first loads the state, the second puts it on
        // the stack.
        m_stack.QueuePush(parameters);
        m_stack.ProcessCommands(FRAME);
        m_stack.ProcessCommands(FRAME);
    }

    // Pauses the sample minigame with three pictures.
    PauseState& Pause(const char* name = "WoLiegtWasMiniGame", std::int32_t isTryout = 0, std::int32_t isPractice = 0,
                      std::int32_t isMove = 0)
    {
        auto* parameters = new GameStateParameters("PauseState");
        parameters->SetString("minigameName", name);
        parameters->SetInt("minigameNumber", 7);
        parameters->SetInt("isTryout", isTryout);
        parameters->SetInt("isPractice", isPractice);
        parameters->SetInt("isMove", isMove);
        Push(parameters);
        EXPECT_EQ(m_stack.GetTop()->GetName(), String("PauseState"));
        // The reference is good while the menu is on the stack; after a resume or an exit a test
        // has to call Pause again.
        return static_cast<PauseState&>(*m_stack.GetTop());
    }

    void Frame(float dt = FRAME)
    {
        // Commands run before the update, so a push or pop queued during an update waits for the
        // next Frame. That is why tests run another frame after a menu action.
        m_stack.ProcessCommands(dt);
        m_stack.Update(dt);
    }

    std::vector<std::string> StateNames() const
    {
        // Listed from the bottom of the stack to the top, so the pause menu comes after the game
        // it covers.
        std::vector<std::string> names;
        for (std::size_t i = 0; i < m_stack.GetStateCount(); ++i)
            names.emplace_back(m_stack.GetState(i)->GetName().GetCString());
        return names;
    }

    static HudGeneric& Movie() { return *PauseFlashLoader::GetInstance()->GetMovie(); }
    static float Volume(std::int32_t channel) { return SoundEngine::GetInstance()->FindChannel(channel)->GetVolume(); }

    // Members are built in this order before the constructor body runs, so inline threading and
    // the scripted input are in place for the first push.
    ScopedThreadingMode m_threading{ThreadingMode::Inline};
    ScriptedInputMapper& m_input = ScriptedInputMapper::Install();
    GameStateStack m_stack;
    GameStateRegistry::Creator m_previousMenu = nullptr;
};
