#pragma once

// What a player asks of the computer's quiz logic: whether it buzzes now (its own timer decides). The
// quiz opponent of the minigame framework implements it; this base never buzzes.
//
//   player.SetQuizAi(&opponent);
//   if (player.IsButtonPressed()) ...   // the opponent's CheckBuzz for the computer
class QuizBuzzer
{
public:
    virtual ~QuizBuzzer() = default;

    virtual bool CheckBuzz() { return false; }
};
