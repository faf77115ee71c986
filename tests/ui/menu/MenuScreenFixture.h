#pragma once

#include "data/xml/TextManager.h"
#include "foundation/core/ThreadingMode.h"
#include "tests/ui/menu/MainMenuFixture.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MainMenuScreen.h"

#include <algorithm>
#include <string>
#include <vector>

// The main menu over the sample data's menu movies and text sheet, with the save
// data fake, loaded and opened on the profile screen (Start). The tests walk the screens by firing the
// movies' callbacks and read what reached the movies, the voice-overs the moderator was asked to speak
// (the draws always give index 5, so "..._06.wav"), the controller counts and the profiles.
class MenuScreenFixture : public MainMenuFixture
{
protected:
    static constexpr const char* TEXT_GROUP = "MenuScreenTexts";
    static constexpr const char* VOICE_FOLDER = "[CP]/MiniGames/Common/VoiceOvers/";

    MenuScreenFixture() : m_menu(m_camera, m_playQueue)
    {
        for (const char* movie : MainMenuFakes::MENU_MOVIES)
            CopySample(std::string("Common/Gui/menu/") + movie + ".swf");
        CopySample("Common/Text/german.csv");
        TextManager::GetInstance()->LoadTextFile("[PP]/Common/Text/german.csv", TEXT_GROUP, true);
        m_menu.SetRandomGenerator(&m_random);
        MainScreen::ForgetLastSeenCash();
    }
    ~MenuScreenFixture() override
    {
        m_menu.Unload();
        MainScreen::ForgetLastSeenCash();
        TextManager::GetInstance()->UnloadGroup(TEXT_GROUP);
        LoadingScreen::GetInstance()->Disable();
        LoadingScreen::GetInstance()->FadeOutLogo(0.0f);
    }

    // Loads the menu and opens the profile screen, with the stage's lights that entering the menu creates
    // (the character screen moves them).
    void Start()
    {
        m_menu.Load(false, false);
        m_menu.GetStage().CreateLights();
        Frame();
    }

    // One menu frame: a screen switched to loads and activates, queued methods run.
    void Frame(float dt = 0.0f) { m_menu.Update(dt); }

    MainMenuScreen& Current() const { return *m_menu.GetCurrentScreen(); }
    template <typename Screen>
    Screen& ScreenOf(MenuScreenId id) const
    {
        return static_cast<Screen&>(*m_menu.GetScreen(id));
    }

    // The current movie calls back, then the frame that answers it.
    void Fire(const std::string& callback)
    {
        {
            LockScope lock(GetFlashManager().lock);
            SwfStandIn::FireExternalCall(Current().GetMovie()->GetPlayer(), callback.c_str());
        }
        Frame();
    }

    // A value of the current movie as the stand-in writes it ("true", "3", "\"Anna\""); "-" when absent.
    std::string Var(const std::string& path) const
    {
        const SwfVariables variables = SwfStandIn::GetVariables(Current().GetMovie()->GetPlayer());
        const auto found = variables.find(path);
        return found != variables.end() ? found->second : "-";
    }
    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    // The methods called on the current movie since the logs were cleared, in order.
    std::vector<std::string> Methods() const
    {
        std::vector<std::string> names;
        const std::uint32_t player = Number(Current().GetMovie());
        for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
            if (call.method && call.player == player)
                names.push_back(call.name);
        return names;
    }
    std::int32_t MethodCount(const std::string& name) const
    {
        const std::vector<std::string> names = Methods();
        return static_cast<std::int32_t>(std::count(names.begin(), names.end(), name));
    }

    // The voice-overs asked for since the last call, as file names in the voice-over folder.
    std::vector<std::string> TakeVoiceOvers()
    {
        for (std::int32_t frame = 0; frame < 8; ++frame)
            Frame();
        std::vector<std::string> files;
        for (const std::string& path : PlayQueuePaths())
            files.push_back(path.substr(std::string(VOICE_FOLDER).size()));
        for (MenuVoiceOver& request : m_playQueue)
            request.sample->Release();
        m_playQueue.clear();
        return files;
    }

    // Picks the profile slot and opens the main screen.
    void OpenMain(std::int32_t profile)
    {
        Fire("triggerProfile" + std::to_string(profile));
    }

    std::int32_t RequiredControllers() { return m_flow.stack.GetControllerConfig().GetRequiredControllerCount(); }

    ProfileSaveDataFake::Profile& Profile(std::int32_t profile)
    {
        return m_save.profiles[static_cast<std::size_t>(profile)];
    }

    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    MainMenuFakes::FixedRandom m_random{5};
    MainMenu m_menu;
};
