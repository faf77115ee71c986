/*
 * Puts into one phrase where the running game stands and remembers since which frame that phrase
 * has held. ReadRunPlace looks at the top of the game state stack and, for a minigame state, hands
 * over to DescribeMiniGamePlace, which asks the manager for the most telling screen first and
 * falls back to bare state numbers. The finished phrase is also what Note compares, so a change in
 * its wording counts as a new place.
 */
#include "exe/pc/RunPlace.h"

#include "app/GameApplication.h"
#include "gameflow/minigame/MiniGameState.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "ui/screens/TutorialScreen.h"

#include <utility>

namespace
{
std::string DescribeMiniGamePlace(const MiniGameManager& manager)
{
    const std::string name = manager.GetCurrentName().GetCString();
    if (manager.IsScoreScreenShown())
        return "the score screen after the minigame " + name;
    // A running minigame whose current state is still null falls through to the descriptions
    // below, so a state's name is read only from a state that exists.
    const MiniGame* game = manager.GetRunningMiniGame();
    if (game != nullptr && game->GetCurrentState() != nullptr &&
        manager.GetMiniGameState() == MiniGameManager::RUN_STATE_RUNNING)
        return "the minigame " + name + " in its state " + game->GetCurrentState()->GetName().GetCString();
    const TutorialScreen* tutorial = manager.GetTutorialScreen();
    if (tutorial != nullptr && tutorial->GetState() != TutorialScreen::NOT_LOADED)
        return "the tutorial screen of the minigame " + name;
    // Between the screens: the show's intro, a title card, a game loading or being left.
    std::string place = std::string(MiniGameState::STATE_NAME) + " (minigame manager state " +
                        std::to_string(manager.GetState());
    if (!name.empty())
        place += ", the minigame " + name + " in run state " + std::to_string(manager.GetMiniGameState());
    return place + ")";
}
} // namespace

void RunPlace::Note(std::int64_t frame, std::string place)
{
    // Equal text keeps the older frame: the same place noted for frames 5, 6 and 7 stays "since
    // frame 5".
    if (place == m_place)
        return;
    m_place = std::move(place);
    m_since = frame;
}

std::string RunPlace::Describe() const
{
    if (m_place.empty())
        return {};
    return m_place + " since frame " + std::to_string(m_since);
}

std::string ReadRunPlace()
{
    GameApplication* application = GameApplication::GetInstance();
    const GameState* top = application != nullptr ? application->GetGameStateStack().GetTop() : nullptr;
    if (top == nullptr)
        return {};
    // The manager is asked only where it runs: asked earlier, it would be made on first use.
    if (dynamic_cast<const MiniGameState*>(top) != nullptr)
        return DescribeMiniGamePlace(*MiniGameManager::GetInstance());
    return std::string("the screen ") + top->GetName().GetCString();
}
