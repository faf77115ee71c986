#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class GameProgressData;
class RandomGenerator;
struct MiniGameDescription;

// The line-up of a show or team-mode game: the 16 minigames the main menu requests. A show in progress
// (its progress record in use) plays on with its saved names in saved order. A fresh draw alternates
// quiz games (games 1, 3, 5, ...) and action games (2, 4, 6, ...), never draws a game twice, and puts
// main-stage games last: a draw for one of the last two places that is not on "MainStage" is dropped
// and the other type is tried, unless no main-stage game is left, when the draw stands. With fewer
// than 16 games loaded the show is shorter.
//
//   std::vector<String> names = MiniGameDraw::Choose(progress, quizGames, actionGames, *g_randomGenerator);
class MiniGameDraw
{
public:
    static constexpr std::int32_t GAME_COUNT = 16;
    static constexpr const char* MAIN_STAGE = "MainStage";

    // The names of the show; a fresh draw writes them to the progress record with decision -1 and
    // marks it in use (the caller saves).
    static std::vector<String> Choose(GameProgressData& progress, std::vector<const MiniGameDescription*> quizGames,
                                      std::vector<const MiniGameDescription*> actionGames, RandomGenerator& random);
    // The fresh draw alone; the lists are the descriptions in name order, consumed.
    static std::vector<String> Draw(std::vector<const MiniGameDescription*>& quizGames,
                                    std::vector<const MiniGameDescription*>& actionGames, RandomGenerator& random);
};
