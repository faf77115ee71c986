#pragma once

#include "foundation/text/Text.h"

#include <cstdint>
#include <vector>

// One player of a team as the menu screens set it up: the chosen name, the character slot on the menu's
// stage (0 the host to 5) and the outfit (0 to 2). A team lists its members by pointer; the name screen
// owns them and lends the teams to the character and minigame screens.
struct TeamMember
{
    Text name;
    std::int32_t slot = 0;
    std::int32_t outfit = 0;
};

using Team = std::vector<TeamMember*>;
