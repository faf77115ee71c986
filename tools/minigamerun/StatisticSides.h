#pragma once

#include <cstdint>
#include <string>

class MiniGame;

// The side whose play a statistic written now is counted for, read from the running game: the shooter
// of the crossbow inning, the thrower of the tire, the mallet that struck the puck, the first to grab
// the spaghetti, the quizzes' answering player. The quizzes in which both sides answer at once compare
// player one's answer, so their counts are player one's. The sample quiz's count goes to its answering
// player, another game's to the framework's active player. NO_SIDE for a count that belongs to nobody's
// play (the train's laps, the skips of a scene) or when nobody is active.
//
//   const std::int32_t side = CountedSide(*game, "wrongAnswers");   // 0, 1 or NO_SIDE
namespace StatisticSides
{
constexpr std::int32_t NO_SIDE = -1;

std::int32_t CountedSide(const MiniGame& game, const std::string& statistic);
} // namespace StatisticSides
