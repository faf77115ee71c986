#pragma once

#include "minigames/framework/minigame/MiniGame.h"

#include <vector>

// The base of the action minigames: the players' characters (and their arms) stand, win and lose with
// the generic clips of "[CHARP]/Animation/Tamo/Generic", and each player's idle starts at a random phase
// so that two players never idle in step.
class ActionMiniGame : public MiniGame
{
public:
    static constexpr const char* ANIMATION_FOLDER = "[CHARP]/Animation/Tamo/Generic";

    void LoadAnimations() override;
    void PlayIdleAnimation(Player* player, bool crossFade) override;
    void PlayLoseAnimation(Player* player) override;
    void PlayWinAnimation(Player* player) override;

    using MiniGame::PlayVoiceOver;
    // The moderator's line about the player (0 or 1), queued, or in place of the queued lines.
    void PlayVoiceOver(VoiceOverId id, std::int32_t player, bool clearQueue = false);

protected:
    // The end of a turn-based game's END GAME state: without a tie (or in a try-out) the finished event
    // is posted at once; on a tie the centre shot, both players idle, the tie-breaker message and
    // "ID_GAMETIE" about the speaker, with the finished event queued 1 s after it. Answers whether the
    // tie was announced (the game is then replayed).
    bool FinishOrAnnounceTie(bool tie, const String& finished, std::int32_t speaker);
    // The player's (0 or 1) points, and its panel's side text showing them.
    void SetScore(std::int32_t player, std::int32_t points);
    // Player one's points exceed player two's by more than the margin; false while either is missing.
    // The games' clear lead (IsClearLead) with their own margin.
    bool FirstLeadsBy(std::int32_t margin) const;
    // Both models (the character and its arms) of both players, those that exist.
    std::vector<Character*> PlayerModels() const;
};
