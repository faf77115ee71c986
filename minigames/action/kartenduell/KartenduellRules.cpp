/*
 * Works out the duel's results from card indices and scores alone and keeps no state between
 * calls. The game compares the two laid values, adds the point itself and then asks with the new
 * scores whether the game is over. Randomness enters only through the function handed to
 * ShuffleHand.
 */
#include "minigames/action/kartenduell/KartenduellRules.h"

#include <algorithm>
#include <utility>

namespace KartenduellRules
{
namespace
{
// Starts at the 2, since a 1 can never win; the table below stops at the 10, since an 11 can never
// lose.
constexpr VoiceOverId kCardsWon[CARD_COUNT - 1] = {
    VoiceOverId::ID_KART2W, VoiceOverId::ID_KART3W, VoiceOverId::ID_KART4W, VoiceOverId::ID_KART5W,
    VoiceOverId::ID_KART6W, VoiceOverId::ID_KART7W, VoiceOverId::ID_KART8W, VoiceOverId::ID_KART9W,
    VoiceOverId::ID_KART10W, VoiceOverId::ID_KART11W};
constexpr VoiceOverId kCardsLost[CARD_COUNT - 1] = {
    VoiceOverId::ID_KART1L, VoiceOverId::ID_KART2L, VoiceOverId::ID_KART3L, VoiceOverId::ID_KART4L,
    VoiceOverId::ID_KART5L, VoiceOverId::ID_KART6L, VoiceOverId::ID_KART7L, VoiceOverId::ID_KART8L,
    VoiceOverId::ID_KART9L, VoiceOverId::ID_KART10L};
} // namespace

bool IsCard(std::int32_t index)
{
    return index >= 0 && index < CARD_COUNT;
}

RoundResult Compare(std::int32_t playerOneCard, std::int32_t playerTwoCard)
{
    if (playerOneCard > playerTwoCard)
        return RoundResult::PlayerOne;
    if (playerTwoCard > playerOneCard)
        return RoundResult::PlayerTwo;
    return RoundResult::Draw;
}

float FaceOffset(std::int32_t index)
{
    return static_cast<float>(index) * FACE_STEP;
}

VoiceOverId CardVoiceOver(std::int32_t index, bool won)
{
    // Only the winning table is shifted by one: index 4, the card 5, reads kCardsWon[3] for
    // ID_KART5W but kCardsLost[4] for ID_KART5L.
    if (won)
        return index >= 1 && index <= 10 ? kCardsWon[index - 1] : VoiceOverId::ID_KART2W;
    return index >= 0 && index <= 9 ? kCardsLost[index] : VoiceOverId::ID_KART1L;
}

bool IsGameOver(bool tryout, std::int32_t rounds, std::int32_t playerOneScore, std::int32_t playerTwoScore)
{
    if (tryout && rounds >= TRYOUT_ROUNDS)
        return true;
    const bool decided = rounds >= CARD_COUNT || playerOneScore >= WINNING_POINTS || playerTwoScore >= WINNING_POINTS;
    // A level score keeps the game going: 5 to 5 after round eleven is decided but equal, so the
    // answer is false.
    return decided && playerOneScore != playerTwoScore;
}

bool IsClearLead(std::int32_t playerOneScore, std::int32_t playerTwoScore)
{
    return playerTwoScore == 0 && playerOneScore > 0;
}

bool WinnerStillTrails(std::int32_t winnerScore, std::int32_t loserScore)
{
    // The winner's score already includes the new point: 2 against 4 is true, 3 against 4 false.
    return loserScore - winnerScore > 1;
}

std::vector<std::int32_t> FullHand()
{
    std::vector<std::int32_t> hand;
    for (std::int32_t index = 0; index < CARD_COUNT; ++index)
        hand.push_back(index);
    return hand;
}

void ShuffleHand(std::vector<std::int32_t>& hand, std::int32_t (*draw)())
{
    for (std::size_t index = 1; index < hand.size(); ++index)
    {
        // The modulo keeps the partner within the entries up to index, itself included, so an
        // entry may stay where it is.
        const auto other = static_cast<std::size_t>(draw()) % (index + 1);
        std::swap(hand[index], hand[other]);
    }
}

bool RemoveCard(std::vector<std::int32_t>& hand, std::int32_t index)
{
    const auto found = std::find(hand.begin(), hand.end(), index);
    if (found == hand.end())
        return false;
    hand.erase(found);
    return true;
}
} // namespace KartenduellRules
