#pragma once

#include "app/gamestates/GameState.h"
#include "app/gamestates/GameStateParameters.h"

#include <string>
#include <vector>

// "MainMenuState" as the states that leave for it see it: records the parameters of each push as
// "startMinigame N". Tests register it in place of the real menu and clear the record.
class MainMenuStandIn final : public GameState
{
public:
    static inline std::vector<std::string> s_pushes;

    String GetName() const override { return String("MainMenuState"); }
    void Initialize(GameStateParameters& parameters) override
    {
        s_pushes.push_back("startMinigame " + std::to_string(parameters.GetInt("startMinigame")));
    }
    void Load(GameStateParameters&) override {}
    void OnLoaded(GameStateParameters&) override {}
    void Shutdown() override {}
    void PrepareRender() override {}
    void Render() override {}
};
