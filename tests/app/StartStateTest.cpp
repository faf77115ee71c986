#include "app/GameApplication.h"
#include "app/gamestates/GameStateParameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// "MenuState" is a state the app tests register (tests/app/gamestates/GameStateFakes.cpp).
TEST(StartState, TheSettingsNameARegisteredStateOrTheStartUpScreensRun)
{
    struct Case
    {
        std::vector<std::pair<String, String>> attributes;
        const char* state;
    };
    const Case cases[] = {
        {{{"name", "MenuState"}, {"Mode", "Show"}}, "MenuState"},
        {{{"name", "NoSuchState"}}, "StartupState"},
        {{{"name", "StartupState"}}, "StartupState"},
        {{}, "StartupState"},
    };
    for (const Case& entry : cases)
    {
        const std::unique_ptr<GameStateParameters> parameters(GameApplication::MakeStartStateParameters(entry.attributes));
        EXPECT_EQ(parameters->GetStateName(), String(entry.state));
        EXPECT_FALSE(parameters->Has("name")) << "the name is no parameter";
    }
    const std::unique_ptr<GameStateParameters> parameters(
        GameApplication::MakeStartStateParameters({{"name", "MenuState"}, {"Mode", "Show"}}));
    EXPECT_EQ(parameters->GetString("Mode"), String("Show"));
}
