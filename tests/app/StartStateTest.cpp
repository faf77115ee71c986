#include "app/GameApplication.h"
#include "app/gamestates/GameStateParameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// "MenuState" is a state the app tests register (tests/app/gamestates/GameStateFakes.cpp): a registered
// state the settings name starts no more than one that is not.
TEST(StartState, TheStartUpScreensRunWhateverTheSettingsNameAndEveryAttributeIsAParameter)
{
    const std::vector<std::pair<String, String>> cases[] = {
        {{"name", "MenuState"}, {"Mode", "Show"}},
        {{"name", "NoSuchState"}},
        {{"name", "StartupState"}},
        {},
    };
    for (const std::vector<std::pair<String, String>>& attributes : cases)
    {
        const std::unique_ptr<GameStateParameters> parameters(GameApplication::MakeStartStateParameters(attributes));
        EXPECT_EQ(parameters->GetStateName(), String("StartupState"));
        EXPECT_EQ(parameters->Has("name"), !attributes.empty());
        for (const std::pair<String, String>& attribute : attributes)
            EXPECT_EQ(parameters->GetString(attribute.first), attribute.second) << attribute.first.GetCString();
    }
}
