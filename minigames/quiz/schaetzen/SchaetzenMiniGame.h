#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGameInfo.h"
#include "minigames/quiz/schaetzen/SchaetzenRound.h"

#include <array>
#include <cstdint>

class HudNumPad;
class HudQuestion;
class HudTimeStatistics;
class Player;

// The estimation quiz: a question asks for a number, and the two sides type their estimates one after
// the other on the numpad (the second after a prompt, the computer after its answer delay). The closer
// estimate scores a point; equal estimates or equal distances score none, and a side that closes the pad
// without a number loses to any number. First to 5 wins; when both reach 5 with one question the points
// go back to 0, hidden, and the next question that is not a tie decides. A tryout ends after 3
// questions; a table without questions ends the game without points.
//
//   READY UP -> BRANCH IS TRYOUT OVER -> NEXT QUESTION -> SHOW QUESTION -> SHOW_INPUT (-> SHOW AI INPUT
//     -> CLOSE NUMPAD) -> SHOW_INPUT ... -> SHOW SOLUTION -> BRANCH HAS ONE PLAYER WON -> ...
class SchaetzenMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "SchaetzenMiniGame";
    static constexpr const char* VOICE_TABLE = "Schaetzen.csv";
    static constexpr std::int32_t WINNING_POINTS = 5;
    static constexpr std::int32_t TRYOUT_QUESTIONS = 3;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    static constexpr float AI_TYPING_SECONDS = 1.5f;
    // The first human's turn is timed against this, long enough never to run out.
    static constexpr float HUMAN_TURN_SECONDS = 300.0f;
    // The numpad is drawn above the other widgets.
    static constexpr std::int32_t NUMPAD_DRAW_ORDER = 1000;

    SchaetzenMiniGame();
    ~SchaetzenMiniGame() override;

    const char* GetName() const override { return NAME; }
    void OnTutorialClosed() override;
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadSounds() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    // The numpad's callbacks: the text typed so far, and the pad closed (the turn's end).
    void OnNumPadValue(const String& text);
    void CloseNumPad();

    void EstimateForAi();
    void ShowResult();
    bool HasOnePlayerWon();
    bool IsTryoutOver() const;

    // A side's estimate: a number, SCHAETZEN_NOT_GIVEN or SCHAETZEN_GAVE_UP.
    std::int32_t GetEstimate(std::int32_t player) const { return m_estimate[static_cast<std::size_t>(player & 1)]; }
    bool IsDecider() const { return m_decider; }
    std::int32_t GetQuestionCount() const { return m_questionCount; }
    Player* GetInputPlayer() const { return m_inputPlayer; }
    const SchaetzenRound& GetRound() const { return m_round; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudNumPad* GetNumPad() const { return m_numPad; }
    HudTimeStatistics* GetResultHud() const { return m_resultHud; }

private:
    void BuildStateMachine();
    void CreateHud();
    const SchaetzenMiniGameInfo& GetSettings() const;
    void QueueVoiceEvent(const char* event);
    // The time statistic's measurement: the elapsed time of the first human's turn is added once.
    void StopMeasuring();
    // The turn at the pad ends: the estimate is kept (none typed: given up), and the other side is asked
    // or the result follows.
    void EndTurn();
    void AddPoint(std::int32_t player);
    bool HasOnePlayerWonCondition() { return HasOnePlayerWon(); }
    bool IsTryoutOverCondition() { return IsTryoutOver(); }

    void NextQuestionEnter();
    void ShowQuestionEnter();
    void ShowInputEnter();
    void ShowInputExit();

    // The description's settings, or the defaults below when it has none of this game's kind.
    SchaetzenMiniGameInfo* m_settings = &m_defaultSettings;
    HudQuestion* m_questionHud = nullptr;
    HudNumPad* m_numPad = nullptr;
    HudTimeStatistics* m_resultHud = nullptr;
    std::array<std::int32_t, 2> m_estimate{SCHAETZEN_NOT_GIVEN, SCHAETZEN_NOT_GIVEN};
    bool m_decider = false;
    bool m_measuring = false;
    std::int32_t m_questionCount = 0;
    Player* m_inputPlayer = nullptr;
    // A human's numpad is open for input; its callbacks count only then.
    bool m_padOpen = false;
    bool m_questionsReady = false;
    SchaetzenRound m_round;
    SchaetzenMiniGameInfo m_defaultSettings;
};
