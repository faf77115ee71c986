#pragma once

#include <cstdint>

class Audience;
class MiniGame;
class MiniGameManager;
class Player;

// What the buzzer-style quizzes do to their two sides and the audience: which side is active (the
// manager's active player and the panels' "active" flags), both open to buzz, points counted on the
// panels, the speaker of a line about a side and the audience's reaction.
//
//   QuizSides::MakeActive(*this, *m_manager, buzzing);
//   QuizSides::AddPoints(*this, *buzzing, 1);
namespace QuizSides
{
// The player (null: nobody) becomes the manager's active player; each panel is active when it is that
// player's.
void MakeActive(const MiniGame& game, MiniGameManager& manager, Player* player);
// Nobody is the manager's active player; both panels show and are active.
void SetBothActive(const MiniGame& game, MiniGameManager& manager);
// The player's points grow by the given ones, shown on its panel.
void AddPoints(const MiniGame& game, Player& player, std::int32_t points);
// The voice-over speaker of a line about the player: 1 for player two, else 0 (also for nobody).
std::int32_t Speaker(const MiniGame& game, const Player* player);
// The audience (if any) plays the sound, cheering first for the given seconds (each member with the
// chance) when there are any.
void React(Audience* audience, const char* sound, float cheerChance, float cheerSeconds);
} // namespace QuizSides
