/*
 * Answers the turn loop's branch questions by passing the game's players, tryout flag and round
 * limit to the round state.
 */
#include "minigames/action/common/shooting/TurnShootingMiniGame.h"

#include "world/players/Player.h"

bool TurnShootingMiniGame::ShowPlayerReadyUp()
{
    return m_rounds.ShowsPlayerReadyUp(TurnShooting::IsComputer(*this, m_rounds.currentPlayer));
}

bool TurnShootingMiniGame::IsRoundOver()
{
    return m_rounds.IsRoundOver();
}

bool TurnShootingMiniGame::IsGameOver()
{
    return m_rounds.IsGameOver(IsTryout(), m_roundsPerGame);
}

bool TurnShootingMiniGame::IsTie()
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    // A missing player means no tie, and so does a tryout, even with equal points.
    return first != nullptr && second != nullptr && first->GetPoints() == second->GetPoints() && !IsTryout();
}
