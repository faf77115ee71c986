/*
 * Supplies the stand, lose and win clips, the scoring and the tie ending that action minigames
 * share. LoadAnimations registers the clips on the players' models and the play methods later ask
 * for them by the same names, so loading comes first. Points live in the Player objects: SetScore
 * writes them and FirstLeadsBy reads them back.
 */
#include "minigames/framework/bases/ActionMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "ui/hud/HudPlayer.h"
#include "world/players/Player.h"

#include <iterator>

namespace
{
// Each one-shot clip (false) has a looping partner that holds the pose after it; a name changed
// here must change in the play methods too.
constexpr PlayerClip GENERIC_CLIPS[] = {
    {"stand01", true}, {"standLose", false}, {"standLoseIdle", true}, {"standWin", false}, {"standWinIdle", true},
};
} // namespace

void ActionMiniGame::LoadAnimations()
{
    MiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, ANIMATION_FOLDER, GENERIC_CLIPS, std::size(GENERIC_CLIPS));
}

void ActionMiniGame::PlayIdleAnimation(Player* player, bool crossFade)
{
    PlayIdleAtRandomPhase(player, "stand01", false, crossFade);
}

void ActionMiniGame::PlayLoseAnimation(Player* player)
{
    PlayThenHold(player, "standLose", "standLoseIdle", false);
}

void ActionMiniGame::PlayWinAnimation(Player* player)
{
    PlayThenHold(player, "standWin", "standWinIdle", false);
}

void ActionMiniGame::PlayVoiceOver(VoiceOverId id, std::int32_t player, bool clearQueue)
{
    if (clearQueue)
        GetVoiceApparatus().ClearAndPlayVoiceOver(id, 0.0f, player);
    else
        GetVoiceApparatus().PlayVoiceOver(id, 0.0f, player);
}

bool ActionMiniGame::FinishOrAnnounceTie(bool tie, const String& finished, std::int32_t speaker)
{
    // A tie in a try-out ends like a decided game, so an answer of false does not prove that the
    // points differ.
    if (!tie || IsTryout())
    {
        PostEvent(finished);
        return false;
    }
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    ShowTieBreaker();
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_GAMETIE, 0.0f, speaker);
    // Queued behind the line rather than posted, so that the tie is announced before the game
    // moves on.
    GetVoiceApparatus().QueueEvent(finished, EVENT_DELAY);
    return true;
}

void ActionMiniGame::SetScore(std::int32_t player, std::int32_t points)
{
    if (Player* owner = GetPlayer(player))
        owner->SetPoints(points);
    if (HudPlayer* panel = GetHudPlayer(player))
        panel->SetSideText(Text(points));
}

bool ActionMiniGame::FirstLeadsBy(std::int32_t margin) const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    // The lead must exceed the margin: with margin 2, 5 to 3 gives false and 6 to 3 gives true.
    return first != nullptr && second != nullptr && first->GetPoints() - second->GetPoints() > margin;
}

std::vector<Character*> ActionMiniGame::PlayerModels() const
{
    std::vector<Character*> models;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = GetPlayer(index);
        if (player == nullptr)
            continue;
        for (Character* model : {player->GetCharacter(), player->GetArms()})
        {
            if (model != nullptr)
                models.push_back(model);
        }
    }
    return models;
}
