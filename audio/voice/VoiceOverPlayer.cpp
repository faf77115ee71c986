/*
 * Picks the character who speaks for a player; null when the main fallback is null.
 */
#include "audio/voice/VoiceOverPlayer.h"

SpeakingCharacter* VoiceOverPlayer::GetActiveCharacter(const VoiceOverPlayer& player)
{
    SpeakingCharacter* chosen = player.UsesOverrideCharacter() ? player.GetOverrideCharacter() : nullptr;
    return chosen != nullptr ? chosen : player.GetMainCharacter();
}
