#pragma once

#include "audio/voice/VoiceOverId.h"

#include <cstdint>
#include <vector>

// The card duel's rules without the stage: card values, the comparison of two laid cards, the card lines
// of the host, the face of a card in the card texture, the end of the game and the computer's hand.
// A card is its index 0 to 10; its value is index + 1, so comparing indices compares values.
namespace KartenduellRules
{
constexpr std::int32_t CARD_COUNT = 11;
constexpr std::int32_t WINNING_POINTS = 6;
constexpr std::int32_t TRYOUT_ROUNDS = 3;
// The faces lie side by side in the card texture, this far apart in texture coordinates.
constexpr float FACE_STEP = 172.0f / 2048.0f;

enum class RoundResult
{
    Draw,
    PlayerOne,
    PlayerTwo,
};

bool IsCard(std::int32_t index);
// The higher card wins; equal cards are a draw.
RoundResult Compare(std::int32_t playerOneCard, std::int32_t playerTwoCard);
// The horizontal texture offset of the card's face.
float FaceOffset(std::int32_t index);
// The host's line about the card: won ID_KART2W (index 1) ... ID_KART11W (index 10), ID_KART2W for any
// other index; lost ID_KART1L (index 0) ... ID_KART10L (index 9), ID_KART1L for any other index. The
// game's GetCardVoiceOver, kept with the rules so that it is tested without a stage.
VoiceOverId CardVoiceOver(std::int32_t index, bool won);
// After `rounds` rounds played: the tryout ends after its third; otherwise the game ends once the scores
// differ after the eleventh round or once a side has 6 points.
bool IsGameOver(bool tryout, std::int32_t rounds, std::int32_t playerOneScore, std::int32_t playerTwoScore);
// Player one leads while player two has no point yet.
bool IsClearLead(std::int32_t playerOneScore, std::int32_t playerTwoScore);
// The round's winner still trails by more than one point (the audience cheers louder).
bool WinnerStillTrails(std::int32_t winnerScore, std::int32_t loserScore);
// A full hand, 0 to 10 in order.
std::vector<std::int32_t> FullHand();
// The entries in a random order, the C runtime's way: for i = 1 to size - 1, entry i swaps with entry
// draw() % (i + 1).
void ShuffleHand(std::vector<std::int32_t>& hand, std::int32_t (*draw)());
// Takes the first occurrence of the index out of the hand; false when the hand lacks it.
bool RemoveCard(std::vector<std::int32_t>& hand, std::int32_t index);
} // namespace KartenduellRules
