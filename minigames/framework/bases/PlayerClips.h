#pragma once

#include <cstddef>

class Character;
class MiniGame;
class Player;

// The clip work the action and quiz bases share on the players' characters.
//
//   LoadPlayerAnimations(game, "[CHARP]/Animation/Tamo/Generic", clips, std::size(clips));
//   PlayIdleAtRandomPhase(game.GetPlayer(0), "stand01", false, true);

// Registers the clips (name, looping) from the folder on the main character and, when it has them, the
// arms of both of the minigame's players.
struct PlayerClip
{
    const char* name;
    bool loop;
};
void LoadPlayerAnimations(const MiniGame& game, const char* folder, const PlayerClip* clips, std::size_t count);
// The same on one character (a prop's, say); nothing for null.
void LoadCharacterClips(Character* character, const char* folder, const PlayerClip* clips, std::size_t count);

// Starts the clip (or, with mood, the variant of the character's mood) on the player's active character
// with cleared queues, at a random phase of its length.
void PlayIdleAtRandomPhase(Player* player, const char* clip, bool mood, bool crossFade);

// Plays the clip with cleared queues on the player's active character, then queues the hold clip behind
// it (at the queue's end).
void PlayThenHold(Player* player, const char* clip, const char* hold, bool crossFade);
// The same on a character (nothing for null); without a next clip only the clip plays.
void PlayClipThen(Character* character, const char* clip, const char* next, bool crossFade);

