/*
 * Picks the line-up of a show and keeps it in the progress record. Choose answers the stored names
 * while the record is in use; otherwise it has Draw take random games from both lists, stores the
 * result and marks the record in use, so a later call gets the same line-up.
 */
#include "gameflow/mainmenu/MiniGameDraw.h"

#include "foundation/core/RandomGenerator.h"
#include "gameflow/save/GameProgressData.h"
#include "minigames/framework/MiniGameDescription.h"

#include <algorithm>

namespace
{
using MiniGameList = std::vector<const MiniGameDescription*>;

constexpr std::int32_t kFirstMainStagePlace = MiniGameDraw::GAME_COUNT - 2;

bool IsOnMainStage(const MiniGameDescription* description)
{
    return description->stage == MiniGameDraw::MAIN_STAGE;
}

bool HasMainStageGame(const MiniGameList& games)
{
    return std::any_of(games.begin(), games.end(), IsOnMainStage);
}
} // namespace

std::vector<String> MiniGameDraw::Draw(MiniGameList& quizGames, MiniGameList& actionGames, RandomGenerator& random)
{
    std::vector<String> names;
    for (std::int32_t place = 0; place < GAME_COUNT; ++place)
    {
        // Even turns draw a quiz game while there is one; a dropped draw moves on to the next turn.
        for (std::int32_t turn = place;; ++turn)
        {
            if (quizGames.empty() && actionGames.empty())
                return names;
            // An empty list hands its turn to the other. With both filled, turn 4 draws a quiz
            // game and, if that is dropped, turn 5 an action game.
            MiniGameList& games = (turn % 2 == 0 && !quizGames.empty()) || actionGames.empty() ? quizGames : actionGames;
            const auto drawn = games.begin() + random.GetIndex(static_cast<std::int32_t>(games.size()));
            const MiniGameDescription* game = *drawn;
            // Erased even if the draw is dropped below, so no list entry is drawn twice and the
            // turns must come to an end.
            games.erase(drawn);
            const bool mainStageLeft = HasMainStageGame(quizGames) || HasMainStageGame(actionGames);
            // The last two places drop a game from another stage only while a main-stage game is
            // left to draw.
            if (place < kFirstMainStagePlace || IsOnMainStage(game) || !mainStageLeft)
            {
                names.push_back(game->name);
                break;
            }
        }
    }
    return names;
}

// The lists are taken by value because Draw uses them up.
std::vector<String> MiniGameDraw::Choose(GameProgressData& progress, MiniGameList quizGames, MiniGameList actionGames,
                                         RandomGenerator& random)
{
    std::vector<String> names;
    if (progress.IsInUse())
    {
        for (std::int32_t place = 0; place < GAME_COUNT; ++place)
            names.push_back(progress.GetEntry(place).miniGameName);
        return names;
    }
    names = Draw(quizGames, actionGames, random);
    for (std::int32_t place = 0; place < GAME_COUNT; ++place)
    {
        const bool drawn = place < static_cast<std::int32_t>(names.size());
        // Places beyond a short draw get an empty name, which overwrites whatever an earlier
        // line-up stored there.
        progress.SetMiniGameName(place, drawn ? names[static_cast<std::size_t>(place)] : String());
        progress.SetDecision(place, -1);
    }
    progress.SetInUse(true);
    return names;
}
