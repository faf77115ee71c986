#pragma once

#include <cstdint>

class Audience;
class MiniGame;
class MiniGameHost;
class Player;
class QuizMiniGame;

// What the buzzer-style quizzes do to their two sides and the audience: which side is active (the
// host's active player and the panels' "active" flags), both open to buzz, a side asked for its
// answer, points counted on the panels, the statistics of a human player one, the speaker of a line
// about a side and the audience's reaction.
//
//   QuizSides::MakeActive(*this, GetMiniGameHost(), buzzing);
//   QuizSides::AddPoints(*this, *buzzing, 1);
namespace QuizSides
{
// The tutorial text that asks a human for the answer.
inline constexpr std::int32_t ANSWER_TUTORIAL = 1;

// The player (null: nobody) becomes the host's active player; each panel is active when it is that
// player's.
void MakeActive(const MiniGame& game, MiniGameHost& host, Player* player);
// Nobody is the host's active player; both panels show and are active.
void SetBothActive(const MiniGame& game, MiniGameHost& host);
// The side may answer: the computer's answer timer runs, or a human gets the Flash input.
void OpenAnswer(QuizMiniGame& game, Player& player);
// The side must answer: for the computer the tutorial is hidden before OpenAnswer, a human gets
// OpenAnswer and then the tutorial's text 1.
void Ask(QuizMiniGame& game, MiniGameHost& host, Player& player);
// The player's points grow by the given ones, shown on its panel.
void AddPoints(const MiniGame& game, Player& player, std::int32_t points);
// A human player one's statistics: "wrongAnswers" + 1, and "totalSecondsFromBuzzingToAnswer" + the
// seconds; other players' answers are not counted.
void CountWrongAnswer(const MiniGame& game, const Player& player);
void AddSecondsToAnswer(const MiniGame& game, const Player& player, float seconds);
// The voice-over speaker of a line about the player: 1 for player two, else 0 (also for nobody).
std::int32_t Speaker(const MiniGame& game, const Player* player);
// The audience (if any) plays the sound, cheering first for the given seconds (each member with the
// chance) when there are any.
void React(Audience* audience, const char* sound, float cheerChance, float cheerSeconds);
} // namespace QuizSides
