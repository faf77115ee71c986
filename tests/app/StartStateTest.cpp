#include "app/GameApplication.h"
#include "app/gamestates/GameStateParameters.h"
#include "tests/support/CapturedLog.h"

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
        CapturedLog log;
        const std::unique_ptr<GameStateParameters> parameters(GameApplication::MakeStartStateParameters(entry.attributes));
        EXPECT_EQ(parameters->GetStateName(), String(entry.state));
        EXPECT_EQ(parameters->Has("name"), !entry.attributes.empty()) << "every attribute is a parameter";
        const bool unknown = !entry.attributes.empty() && entry.attributes[0].second == String("NoSuchState");
        EXPECT_EQ(log.Contains("The settings name the start state 'NoSuchState', which is not registered; "
                               "StartupState starts instead"),
                  unknown);
    }
    const std::unique_ptr<GameStateParameters> parameters(
        GameApplication::MakeStartStateParameters({{"name", "MenuState"}, {"Mode", "Show"}}));
    EXPECT_EQ(parameters->GetString("name"), String("MenuState"));
    EXPECT_EQ(parameters->GetString("Mode"), String("Show"));
}
