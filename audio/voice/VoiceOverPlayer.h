#pragma once

#include <cstdint>

class SpeakingCharacter;

// What the voice-overs need of a player: the number of the name the player chose (its recording is
// spoken before lines that name the player), whether the player is female, and the characters that
// speak for the player: the main one, or the override one while the player uses it. The game world's
// players implement it; this base is a player without name or characters.
//
//   SpeakingCharacter* speaker = VoiceOverPlayer::GetActiveCharacter(player);
class VoiceOverPlayer
{
public:
    virtual ~VoiceOverPlayer() = default;

    // Counted from 1; 0 when the player has no name.
    virtual std::int32_t GetNameNumber() const { return 0; }
    virtual bool IsFemale() const { return false; }
    virtual SpeakingCharacter* GetMainCharacter() const { return nullptr; }
    virtual SpeakingCharacter* GetOverrideCharacter() const { return nullptr; }
    virtual bool UsesOverrideCharacter() const { return false; }

    // The override character when the player uses one and it is set, else the main character.
    static SpeakingCharacter* GetActiveCharacter(const VoiceOverPlayer& player);
};
