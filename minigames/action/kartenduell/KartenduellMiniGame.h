#pragma once

#include "minigames/action/kartenduell/KartenduellRules.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <cstdint>
#include <vector>

class Card;
class CardStack;
class Chair;
class HudKartenduell;
class HudKartenReveal;
class HudNumber;
class KartenduellMiniGameInfo;
class ShaderMaterial;

// The card duel: each side holds the cards 1 to 11. In every round both lay one card face down, one
// after the other (the chooser of the first round drawn at load, the other first in the next round);
// then both are turned over and the higher card wins a point, equal cards none. 6 points win; when the
// scores are level after eleven rounds, blind tie-breaker rounds with random values follow until they
// differ. Between two people each choice is preceded by a look-away step (text 26020 and the ready-up of
// the chooser), and both confirm before the reveal. The computer (player two) lays the first card of its
// shuffled hand 1 to 3 s into its turn.
//
// States after the framework's READY UP:
//   NEXT ROUND -> LOOK AWAY ONE -> AWAITING FIRST CARD -> LOOK AWAY TWO -> AWAITING SECOND CARD ->
//   BOTH PLAYERS DONE -> REVEAL CARDS -> IS GAME OVER -> FINAL WIDESHOT, or PLAYER REACTION -> NEXT ROUND.
// Main thread only; the hand widget's delegate and the timers call back from the game's update.
class KartenduellMiniGame : public ActionMiniGame
{
public:
    static constexpr const char* NAME = "KartenduellMiniGame";
    static constexpr std::int32_t TEXT_LOOK_AWAY = 26020;
    static constexpr const char* RED_MATERIAL = "RedCardMaterial";
    static constexpr const char* BLUE_MATERIAL = "BlueCardMaterial";
    static constexpr const char* FACE_PARAMETER = "texOffset0";

    static const String EVENT_NEW_ROUND_VO_FINISHED;
    static const String EVENT_CARD_CHOSEN;
    static const String EVENT_REACTION_VO_FINISHED;

    KartenduellMiniGame();
    ~KartenduellMiniGame() override;

    // Slots.
    void OnTutorialClosed() override;
    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void Unload() override;
    void OnFinalWideshot() override;
    void OnSceneChanged(const String& sceneName) override;
    void PlayModeratorWinnerAnimation() override;
    void PlayIdleAnimation(Player* player, bool crossFade) override;
    void PlayWinAnimation(Player* player) override;
    void PlayLoseAnimation(Player* player) override;

    // Lays the card for the current chooser (a tie-breaker round lays a random value instead). An index
    // outside 0 to 10 is ignored with a log line: it would read and write past the hands' eleven cards.
    void PlayCard(std::int32_t index);

    // What the game stands at.
    std::int32_t GetRound() const { return m_round; }
    Player* GetCurrentPlayer() const { return m_currentPlayer; }
    std::int32_t GetPlayerCard(std::int32_t player) const { return player == 0 ? m_player1Card : m_player2Card; }
    const std::vector<std::int32_t>& GetComputerHand() const { return m_computerHand; }
    Player* GetRoundWinner() const { return m_roundWinner; }
    HudKartenduell* GetCardHud() const { return m_cardHud; }
    HudKartenReveal* GetRevealHud() const { return m_revealHud; }
    HudNumber* GetLookAwayHud() const { return m_lookAwayHud; }
    Card* GetCard(std::int32_t player) const { return player == 0 ? m_redCard : m_blueCard; }
    CardStack* GetCardStack(std::int32_t player) const { return player == 0 ? m_redCardStack : m_blueCardStack; }
    Chair* GetChair(std::int32_t player) const { return player == 0 ? m_rightChair : m_leftChair; }
    ShaderMaterial* GetCardMaterial(std::int32_t player) const { return player == 0 ? m_redCardMaterial : m_blueCardMaterial; }
    bool IsSecondPlayerComputer() const;

private:
    // The game's states and their transitions, joined to the framework's; run once by the constructor.
    void BuildStateMachine();
    // States (KartenduellStates.cpp).
    void NewRoundEnter();
    void LookAwayOneEnter();
    void LookAwayTwoEnter();
    void LookAway();
    void ChoosingEnter();
    void ChoosingUpdate(float dt);
    void ChoosingExit();
    void ComparisonEnter();
    void ComparisonUpdate(float dt);
    void RevealEnter();
    void RevealUpdate(float dt);
    void RevealExit();
    bool IsGameOver();
    void ReactionEnter();
    void ReactionExit();
    void OnPlayer1WaitTimer(const String& name);
    void OnPlayer2WaitTimer(const String& name);
    void PlayRevealVoiceOver();

    // Helpers.
    bool IsComputer(const Player* player) const;
    std::int32_t IndexOf(const Player* player) const { return IsFirstPlayer(player) ? 0 : 1; }
    std::int32_t Score(std::int32_t player) const;
    void StartOnCharacter(const Player* player, const char* transition);
    void StartOnStack(std::int32_t player, const char* transition);
    void ShowChooserScene();
    void PlaySound(const char* name, float delay);
    void SetFace(std::int32_t player, std::int32_t value);
    void LoadProps();
    void LoadMaterials();

    KartenduellMiniGameInfo* m_settings = nullptr;
    std::int32_t m_round = 0;
    Player* m_currentPlayer = nullptr;
    HudKartenduell* m_cardHud = nullptr;
    std::int32_t m_player1Card = -1;
    std::int32_t m_player2Card = -1;
    std::vector<std::int32_t> m_computerHand;
    Player* m_roundWinner = nullptr;
    Player* m_roundLoser = nullptr;
    Card* m_blueCard = nullptr;
    Card* m_redCard = nullptr;
    CardStack* m_blueCardStack = nullptr;
    CardStack* m_redCardStack = nullptr;
    Chair* m_leftChair = nullptr;
    Chair* m_rightChair = nullptr;
    ShaderMaterial* m_redCardMaterial = nullptr;
    ShaderMaterial* m_blueCardMaterial = nullptr;
    // The framework's timers: the event timer posts its name when it expires and also times the waits
    // that post none (the computer's choice, the reveal's ready-up and its voice-over); the two players'
    // timers start their waiting-for-the-reveal animations.
    Timer* m_eventTimer = nullptr;
    Timer* m_player1WaitTimer = nullptr;
    Timer* m_player2WaitTimer = nullptr;
    bool m_reactionPlayed = false;
    bool m_readyUpShown = false;
    HudNumber* m_lookAwayHud = nullptr;
    HudKartenReveal* m_revealHud = nullptr;
};
