#pragma once

#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"

#include <array>
#include <cstdint>

class HudQuestion;
class HudYesNo;
class Player;

// The true-or-false quiz: the moderator reads a statement, then both sides answer at once with the yes
// and no buttons (the computer when its reaction time, drawn as the statement starts, has passed; yes
// for any non-zero answer of its quiz opponent). Every wrong answer gives the other side a point; a side
// wins with at least 4 points and more than the other, equal points of 4 or more bring the tie-breaker
// message before the next statement. A tryout ends after 3 statements; a table without statements ends
// the game without points. While a human has not answered, ID_YOURTURN repeats every no-buzz time-out.
//
//   READY UP -> BRANCH IS TRYOUT OVER -> NEXT QUESTION -> SHOW QUESTION -> SHOW ANSWERS -> SHOW SOLUTION
//     -> BRANCH HAS ONE PLAYER WON -> FINAL WIDESHOT | BRANCH IS TRYOUT OVER ...
class StimmtsMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "StimmtsMiniGame";
    static constexpr const char* VOICE_TABLE = "Stimmts.csv";
    static constexpr std::uint32_t ACTION_YES = 0x40574009u;
    static constexpr std::uint32_t ACTION_NO = 0x40574010u;
    // A player's choice.
    static constexpr std::int32_t CHOICE_NONE = 0;
    static constexpr std::int32_t CHOICE_NO = 2;
    static constexpr std::int32_t CHOICE_YES = 3;
    static constexpr std::int32_t WINNING_POINTS = 4;
    static constexpr std::int32_t TRYOUT_STATEMENTS = 3;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    static constexpr std::int32_t YES_NO_DRAW_ORDER = 1000;

    StimmtsMiniGame();
    ~StimmtsMiniGame() override;

    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadSounds() override;
    void Update(float dt) override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void HandleInput(float /*dt*/) override {}

    bool HasOnePlayerWon() const;
    bool IsTryoutOver() const;
    std::int32_t GetChoice(std::int32_t player) const { return m_choice[static_cast<std::size_t>(player & 1)]; }
    std::int32_t GetStatementCount() const { return m_statementCount; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudYesNo* GetYesNoHud() const { return m_yesNoHud; }

private:
    void BuildStateMachine();
    const QuizOpponentTunables& GetTunables() const;
    void QueueVoiceEvent(const char* event);

    void AddPoint(Player* player);
    void ResetYesNo();
    void ShowChoiceIcons();
    bool HasOnePlayerWonCondition() { return HasOnePlayerWon(); }
    bool IsTryoutOverCondition() { return IsTryoutOver(); }

    void NextQuestionEnter();
    void ShowQuestionEnter();
    void ShowAnswersEnter();
    void UpdateAnswers(float dt);
    void ShowSolutionEnter();

    HudQuestion* m_questionHud = nullptr;
    HudYesNo* m_yesNoHud = nullptr;
    // The description's settings, or the defaults below when it has none of this game's kind.
    StimmtsMiniGameInfo* m_settings = &m_defaultSettings;
    std::array<std::int32_t, 2> m_choice{CHOICE_NONE, CHOICE_NONE};
    std::int32_t m_statementCount = 0;
    bool m_questionsReady = false;
    StimmtsMiniGameInfo m_defaultSettings;
};
