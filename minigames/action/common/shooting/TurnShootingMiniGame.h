#pragma once

#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <cstdint>

// The base of the turn-based shooting games (the crossbow and the slingshot): the rounds and turns of a
// game and the branch conditions of their turn loop, which the games' state graphs bind by these names.
//
//   class CrossbowGame : public TurnShootingMiniGame { ... };   // constructed with its rounds per game
//   AddBranchState("IS ROUND OVER", Condition(this, &Self::IsRoundOver), endRound, newInning);
class TurnShootingMiniGame : public ActionMiniGame
{
protected:
    // A game lasts this many rounds (ShootingRounds::TRYOUT_ROUNDS in the tryout).
    explicit TurnShootingMiniGame(std::int32_t rounds) : m_roundsPerGame(rounds) {}

    // "SHOW PLAYER READY UP": the second side's first turn of the game, a human's, not in the tie-break.
    bool ShowPlayerReadyUp();
    // "IS ROUND OVER": the turn is back with the starting side, or the game is decided.
    bool IsRoundOver();
    // "IS GAME OVER": the game's rounds are played, it was the tie-break, or the game is decided.
    bool IsGameOver();
    // "IS TIE": both sides have as many points, and it is no tryout.
    bool IsTie();

    ShootingRounds m_rounds;

private:
    std::int32_t m_roundsPerGame;
};
