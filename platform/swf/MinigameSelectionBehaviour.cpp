// The minigame selection movie's script ("script MinigameSelection"): a board of the 25 minigames,
// five rows of five tiles, minigame i in row i / 5 and column i % 5. A click on the tile of a minigame
// the movie's "mgStates" mark available shows it as the root int "selectedMinigame" and starts it with
// the callback "StartMinigame", as the movie's own script does; a locked tile takes no click, and while
// the popup is open the board takes none.
#include "platform/swf/SwfMovieBehaviours.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr std::int32_t MINIGAME_SELECTION_COLUMNS = 5;
constexpr std::int32_t MINIGAME_SELECTION_COUNT = 25;
// The tiles in the movie's pixels (1280 x 720): the first tile's centre, the step between centres and
// the half sizes of a tile.
constexpr std::int32_t MINIGAME_SELECTION_FIRST_X = 240;
constexpr std::int32_t MINIGAME_SELECTION_FIRST_Y = 110;
constexpr std::int32_t MINIGAME_SELECTION_STEP_X = 200;
constexpr std::int32_t MINIGAME_SELECTION_STEP_Y = 110;
constexpr std::int32_t MINIGAME_SELECTION_HALF_WIDTH = 90;
constexpr std::int32_t MINIGAME_SELECTION_HALF_HEIGHT = 50;

// The minigame whose tile holds the point, or -1.
std::int32_t MinigameSelectionTileAt(std::int32_t x, std::int32_t y)
{
    for (std::int32_t minigame = 0; minigame < MINIGAME_SELECTION_COUNT; ++minigame)
    {
        const std::int32_t centreX = MINIGAME_SELECTION_FIRST_X + MINIGAME_SELECTION_STEP_X * (minigame % MINIGAME_SELECTION_COLUMNS);
        const std::int32_t centreY = MINIGAME_SELECTION_FIRST_Y + MINIGAME_SELECTION_STEP_Y * (minigame / MINIGAME_SELECTION_COLUMNS);
        if (std::abs(x - centreX) <= MINIGAME_SELECTION_HALF_WIDTH && std::abs(y - centreY) <= MINIGAME_SELECTION_HALF_HEIGHT)
            return minigame;
    }
    return -1;
}

class MinigameSelectionBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        for (const SwfMovieClick& click : movie.GetClicks())
        {
            if (movie.Get("popup.visible") == "true")
                return;
            const std::int32_t minigame = MinigameSelectionTileAt(click.x, click.y);
            if (minigame < 0 || movie.Get("mgStates[" + std::to_string(minigame) + "]") != "true")
                continue;
            movie.SetS32("selectedMinigame", minigame);
            movie.Fire("StartMinigame");
            return;
        }
    }
};

const SwfMovieBehaviourRegistration minigameSelectionRegistration(
    "MinigameSelection", [] { return std::unique_ptr<SwfMovieBehaviour>(new MinigameSelectionBehaviour()); });
} // namespace
