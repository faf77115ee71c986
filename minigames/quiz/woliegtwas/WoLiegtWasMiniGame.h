#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGameInfo.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRegionMap.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasRound.h"

#include <array>
#include <cstdint>

class HudQuestion;
class HudWoLiegtWas;
class Player;
class Timer;

// The map quiz: each round names a place; both sides place a pin on the map widget one after the other
// (the first guess alternates between rounds), each pin hidden once it is locked in, and when both pins
// and the solution show the nearer pin scores (equal distances score for both). A human moves the pin
// with the direction actions or places it with the pointer, and hears the question again every 30 s
// until the pin is locked in; the computer places its pin 1 to 4 s after its turn begins. First to 4
// points with the scores apart wins; whenever a side passes 4 points both lose 4, so from 4 : 4 the
// game goes on. A tryout is one round.
//
//   READY UP -> NEXT ROUND -> SHOW MAP -> AWAITING FIRST GUESS -> AWAITING SECOND GUESS
//   -> BOTH PLAYERS DONE (2 s) -> SHOW SOLUTION -> HIGHLIGHT CORRECT LOCATION -> IS GAME OVER
//   -> NEXT ROUND ... | FINAL WIDESHOT
class WoLiegtWasMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "WoLiegtWasMiniGame";
    static constexpr const char* VOICE_TABLE = "WoLiegtWas.csv";
    static constexpr const char* MAP_FILE = "CodedMap.raw";
    static constexpr std::int32_t WIN_POINTS = 4;
    static constexpr float REMINDER_SECONDS = 30.0f;
    static constexpr float BOTH_DONE_SECONDS = 2.0f;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;

    WoLiegtWasMiniGame();
    ~WoLiegtWasMiniGame() override;

    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadSounds() override;
    void OnTutorialClosed() override;
    void OnFinalWideshot() override;
    void Unload() override;

    // Kilometres from the round's target to the pin.
    std::int32_t DistanceKm(Vector2i pin) const;
    // Moves the active human's pin by the first held direction and writes it to the map widget.
    void MovePinByInput();
    // The computer's pin for the round's target at the game's difficulty.
    Vector2i ChooseAiPin() const;
    void AwardRoundPoints(std::int32_t firstKm, std::int32_t secondKm);
    bool IsGameOver() const;

    const WoLiegtWasMiniGameInfo& GetTunables() const { return *m_tunables; }
    const WoLiegtWasRegionMap& GetRegionMap() const { return m_regionMap; }
    const WoLiegtWasRound& GetRound() const { return m_round; }
    Vector2i GetTarget() const { return m_round.target; }
    Vector2i GetPin(std::int32_t side) const { return m_pins[static_cast<std::size_t>(side & 1)]; }
    Player* GetActivePlayer() const { return m_activePlayer; }
    // Whether the active side's pin is awaited now (its turn began and it is not locked in).
    bool IsAwaitingPin() const { return m_awaitingPin; }
    std::int32_t GetRoundsStarted() const { return m_roundsStarted; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudWoLiegtWas* GetMapHud() const { return m_mapHud; }

private:
    void BuildStateMachine();
    void CreateHud();
    bool GameOverCondition() { return IsGameOver(); }

    void NextRoundEnter();
    void ShowMapEnter();
    void AwaitingEnter();
    void AwaitingSecondEnter();
    void AwaitingUpdate(float dt);
    void AwaitingExit();
    void BothPlayersDoneEnter();
    void ShowSolutionEnter();
    void HighlightCorrectLocationEnter();

    void OnAnswerLockedIn();
    void OnMapClicked();

    // The state's common look: side texts hidden, question and map shown over the overlay, no active side.
    void ShowBoard();
    void PlayOutcome(std::int32_t firstKm, std::int32_t secondKm);
    std::int32_t ActiveSide() const;
    void QueueVoiceEvent(const char* event);

    WoLiegtWasMiniGameInfo m_defaultTunables;
    WoLiegtWasMiniGameInfo* m_tunables = &m_defaultTunables;
    HudQuestion* m_questionHud = nullptr;
    HudWoLiegtWas* m_mapHud = nullptr;
    std::int32_t m_roundsStarted = 0;
    WoLiegtWasRound m_round;
    std::array<Vector2i, 2> m_pins{};
    Player* m_activePlayer = nullptr;
    WoLiegtWasRegionMap m_regionMap;
    Timer* m_reminder;
    bool m_hasQuestions = false;
    bool m_awaitingPin = false;
};
