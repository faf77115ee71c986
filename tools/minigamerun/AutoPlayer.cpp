/*
 * Keeps a registry from a game's class name to the maker of its autoplayer, filled by
 * AutoPlayerRegistration objects, and offers helpers that autoplayers can use to query a game's
 * state and aim the pointer.
 */
#include "tools/minigamerun/AutoPlayer.h"

#include "foundation/core/State.h"
#include "minigames/framework/minigame/MiniGame.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
std::map<std::string, AutoPlayerMaker>& AutoPlayerMakers()
{
    // Built at the first call, so registrations made during static initialisation in other source
    // files find the map ready whatever their order.
    static std::map<std::string, AutoPlayerMaker> makers;
    return makers;
}
} // namespace

AutoPlayerRegistration::AutoPlayerRegistration(const char* gameClassName, AutoPlayerMaker maker)
{
    // A second registration under the same name replaces the first.
    AutoPlayerMakers()[gameClassName] = maker;
}

std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& gameClassName)
{
    const auto found = AutoPlayerMakers().find(gameClassName);
    return found != AutoPlayerMakers().end() ? found->second() : nullptr;
}

std::vector<std::string> GetAutoPlayerNames()
{
    std::vector<std::string> names;
    for (const auto& [name, maker] : AutoPlayerMakers())
        names.push_back(name);
    return names;
}

std::string CurrentStateName(const MiniGame& game)
{
    const State* state = game.GetCurrentState();
    return state != nullptr ? state->GetName().GetCString() : std::string();
}

bool IsInState(const MiniGame& game, const char* state)
{
    return CurrentStateName(game) == state;
}

// Inverts the response 1 - (1 - m)^exponent and maps -1..1 onto 0..range: offset 0.75, exponent 2
// and range 1280 give m = 0.5 and the pointer 960; -0.75 gives 320. An exponent of zero or less
// gives the centre.
float PointerForResponse(float offset, float exponent, float range)
{
    const float wanted = std::clamp(offset, -1.0f, 1.0f);
    const float magnitude = exponent > 0.0f ? 1.0f - std::pow(1.0f - std::fabs(wanted), 1.0f / exponent) : 0.0f;
    return ((wanted < 0.0f ? -magnitude : magnitude) + 1.0f) * range / 2.0f;
}
