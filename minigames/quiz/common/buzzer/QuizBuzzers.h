#pragma once

class Player;
class QuizMiniGame;
class String;

// The buzzers of the quizzes that open a question to both sides and block further buzzes for a delay
// after one: whether a side buzzed this frame, with the buzz's sound and animation.
//
//   if (Player* player = QuizBuzzers::TakeBuzz(*this, postBuzzDelay, PLAYER_BUZZED)) m_activePlayer = player;
namespace QuizBuzzers
{
// Player one is asked first, so it wins a buzz in the same frame; while the game's state timer runs (the
// delay after a buzz, until the answers show) nobody buzzes. The first player whose button is pressed
// buzzes: the buzz is recorded, its sound and hit animation play, and the state timer delivers the event
// after the delay. Answers that player, or null when nobody buzzed.
Player* TakeBuzz(QuizMiniGame& game, float delay, const String& event);
} // namespace QuizBuzzers
