#pragma once

#include "app/gamestates/GameState.h"
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/ThreadingMode.h"
#include "gameflow/mainmenu/MainMenuState.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "minigames/framework/MiniGameManager.h"
#include "tests/gameflow/GameFlowTestInput.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/ui/menu/MainMenuFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/menu/MainScreen.h"

#include <algorithm>
#include <string>
#include <vector>

// A state the main menu moves on to, recording the request it was created with.
class MenuTargetStandIn final : public GameState
{
public:
    static inline std::vector<GameStateParameters> s_requests;

    explicit MenuTargetStandIn(const char* name) : m_name(name) {}
    String GetName() const override { return m_name; }
    void Initialize(GameStateParameters& parameters) override { s_requests.push_back(parameters); }
    void Load(GameStateParameters&) override {}
    void OnLoaded(GameStateParameters&) override {}
    void Shutdown() override {}
    void PrepareRender() override {}
    void Render() override {}

private:
    String m_name;
};

// The main-menu state on the game-state stack the menus see (loads inline), over the sample menu movies
// and text sheet, the menu fakes, scripted input and a current profile 0 in a scratch save folder. The
// states it moves on to ("MiniGameState", "UnlockablesMenuState", "GameEndState") are recording
// stand-ins while the test runs. Everything touched is put back afterwards.
class MenuStateFixture : public MainMenuFixture
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    // Frames a greeting of two lines takes from its request to its play.
    static constexpr std::int32_t GREETING_FRAMES = 6;
    static constexpr const char* TEXT_GROUP = "MenuStateTexts";
    static constexpr const char* TARGETS[] = {"MiniGameState", "UnlockablesMenuState", "GameEndState"};

    MenuStateFixture()
    {
        for (const char* movie : MainMenuFakes::MENU_MOVIES)
            CopySample(std::string("Common/Gui/menu/") + movie + ".swf");
        CopySample("Common/Text/german.csv");
        TextManager::GetInstance()->LoadTextFile("[PP]/Common/Text/german.csv", TEXT_GROUP, true);
        MainScreen::ForgetLastSeenCash();
        const GameStateRegistry& states = *GameStateRegistry::Get();
        for (std::size_t i = 0; i < std::size(TARGETS); ++i)
            m_previousTargets[i] = states.Find(String(TARGETS[i]));
        GameStateRegistry::Register("MiniGameState", [] { return Target("MiniGameState"); });
        GameStateRegistry::Register("UnlockablesMenuState", [] { return Target("UnlockablesMenuState"); });
        GameStateRegistry::Register("GameEndState", [] { return Target("GameEndState"); });
        MenuTargetStandIn::s_requests.clear();
        Stack().SetLoadOnThread(false);
        MusicManager::SetInstance(&m_music);
        ZMK3SaveData::SetCurrent(new ZMK3SaveData());
        ZMK3SaveData::GetCurrent()->SetActiveProfile(0);
    }

    ~MenuStateFixture() override
    {
        Stack().PopAllNow();
        // A save a draw asked for is made here, in the scratch folder, so that no later test finds it.
        SaveGame::SaveIfRequested();
        WaitForSave();
        for (std::size_t i = 0; i < std::size(TARGETS); ++i)
            GameStateRegistry::Register(TARGETS[i], m_previousTargets[i]);
        MenuTargetStandIn::s_requests.clear();
        MiniGameManager& manager = *MiniGameManager::GetInstance();
        manager.ClearDescriptions();
        // Back to the show mode without the show's intro screen.
        manager.AbortShow();
        manager.ClearShowEndRequest();
        FlashFile::SetRenderingEnabled(true);
        FlashFile::SetInputEnabled(true);
        MainScreen::ForgetLastSeenCash();
        TextManager::GetInstance()->UnloadGroup(TEXT_GROUP);
        LoadingScreen::GetInstance()->Disable();
        LoadingScreen::GetInstance()->FadeOutLogo(0.0f);
        RestoreHotspotsAndCursor();
        MusicManager::SetInstance(nullptr);
    }

    static GameState* Target(const char* name) { return new MenuTargetStandIn(name); }

    GameStateStack& Stack() { return m_flow.stack; }

    // Pushes the state (with "startMinigame" unless start is negative) and runs the frames the push takes.
    MainMenuState& Push(std::int32_t start = -1)
    {
        auto* parameters = new GameStateParameters(MainMenuState::STATE_NAME);
        if (start >= 0)
            parameters->SetInt(MainMenuState::START_PARAMETER, start);
        Stack().QueuePush(parameters);
        Stack().ProcessCommands(FRAME);
        Stack().ProcessCommands(FRAME);
        return static_cast<MainMenuState&>(*Stack().GetTop());
    }

    // Pushes the state and runs frames until its menu takes input and the greeting has gone by (its
    // files are missing here, so its lines end as soon as they come to play).
    MainMenuState& PushInteractive(std::int32_t start = -1)
    {
        MainMenuState& state = Push(start);
        for (std::int32_t frame = 0; frame < 20 && !state.GetMenu()->IsInteractive(); ++frame)
            Frame();
        EXPECT_TRUE(state.GetMenu()->IsInteractive());
        for (std::int32_t frame = 0; frame < GREETING_FRAMES; ++frame)
            Frame();
        return state;
    }

    void Frame()
    {
        Stack().ProcessCommands(FRAME);
        Stack().Update(FRAME);
    }

    // One frame with the action held.
    void Press(std::uint32_t action)
    {
        m_input.values[action] = 1.0f;
        Frame();
        m_input.values.erase(action);
    }

    // Makes the menu's screen current (loaded and activated) in the mode.
    static void Open(MainMenuState& state, MenuScreenId id, std::int32_t mode, bool showMode)
    {
        MainMenu& menu = *state.GetMenu();
        MainMenuScreen& screen = *menu.GetScreen(id);
        screen.SwitchTo(mode, showMode, menu.GetCurrentScreen() != &screen ? menu.GetCurrentScreen() : nullptr);
        menu.Update(0.0f);
    }

    std::string TopName() const { return m_flow.stack.GetTop()->GetName().GetCString(); }

    // Until a started save has finished (the save system's wait is in real time, whatever the clock).
    static void WaitForSave()
    {
        EXPECT_TRUE(SaveGame::GetInstance()->WaitUntilFinished("the test's save"))
            << "the save did not finish";
    }

    static std::int32_t ScriptCalls(const std::string& name)
    {
        const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
        return static_cast<std::int32_t>(
            std::count_if(calls.begin(), calls.end(), [&](const SwfScriptCallRecord& call) { return call.name == name; }));
    }

    ScopedThreadingMode m_threading{ThreadingMode::Inline};
    ScratchSaveFolder m_saveFolder{"menustate"};
    GameFlowTestInput m_input;
    MusicManager m_music;
    GameStateRegistry::Creator m_previousTargets[std::size(TARGETS)] = {};
};
