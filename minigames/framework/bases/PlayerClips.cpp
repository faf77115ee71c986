#include "minigames/framework/bases/PlayerClips.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "models/sampling/AnimationControl.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <initializer_list>

void LoadPlayerAnimations(const MiniGame& game, const char* folder, const PlayerClip* clips, std::size_t count)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = game.GetPlayer(index);
        for (Character* character : {player->GetCharacter(), player->GetArms()})
            LoadCharacterClips(character, folder, clips, count);
    }
}

void LoadCharacterClips(Character* character, const char* folder, const PlayerClip* clips, std::size_t count)
{
    if (character == nullptr)
        return;
    for (std::size_t clip = 0; clip < count; ++clip)
        character->LoadAnimations(folder, clips[clip].name, clips[clip].loop);
}

void PlayIdleAtRandomPhase(Player* player, const char* clip, bool mood, bool crossFade)
{
    const float phase = g_randomGenerator->GetFloat();
    Character* character = player->GetActiveCharacter();
    AnimationControl* control =
        mood ? character->PlayMoodAnimation(clip, crossFade, true) : character->PlayAnimation(clip, crossFade, true);
    // A clip missing from the data plays nothing and gives no control to offset: problems with the data
    // reach standard error (LoadAnimations names the missing file) and the game goes on, the character
    // standing without its idle clip.
    if (control != nullptr)
        control->SetLocalClockOffset(phase * control->GetDuration());
}

void PlayThenHold(Player* player, const char* clip, const char* hold, bool crossFade)
{
    PlayClipThen(player->GetActiveCharacter(), clip, hold, crossFade);
}

void PlayClipThen(Character* character, const char* clip, const char* next, bool crossFade)
{
    // A player made without an arms model hands a null one to the crossbow's first-person shot.
    if (character == nullptr)
        return;
    character->PlayAnimation(clip, crossFade, true);
    if (next != nullptr)
        character->PlayAnimationAtOffset(next, 0.0f);
}
