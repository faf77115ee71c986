#pragma once

#include "foundation/text/Text.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenQuestion.h"

#include <array>
#include <cstdint>
#include <vector>

class HudAnswers;
class HudQuestion;
class Player;
class Timer;

// The foreign-words game: a word is heard and shown in twelve languages, one after another in an order
// drawn anew for each question; the first side to buzz picks one of four German answers (shown in an
// order of the game's own) within a countdown. A wrong answer or a countdown that runs out gives the
// other side its chance. When nobody buzzes for "No Buzzing Timeout" the next language follows; after
// the last the solution is given. A right answer scores 1, 2 in the chance; a chance that runs out
// scores 1 for the side that had it. The first side to 4 points wins (a tryout ends after 3 questions);
// a question table without a usable row ends the game at once. The computer's numbers are the current
// language's.
//
//   READY UP -> BRANCH IS GAME OVER -> NEXT QUESTION -> NEXT LANGUAGE (-> BUZZ TIMEOUT -> BRANCH IS
//   LANGUAGE LEFT -> NEXT LANGUAGE | SHOW SOLUTION -> HIGHLIGHT ANSWER) -> SHOW ANSWERS -> (COUNT DOWN)
//   -> ANSWER CHOSEN -> ANSWER CORRECT | ANSWER WRONG ...
class FremdsprachenMiniGame final : public QuizMiniGame
{
public:
    static constexpr const char* NAME = "FremdsprachenMiniGame";
    static constexpr const char* VOICE_TABLE = "Fremdsprachen.csv";
    static constexpr std::int32_t WINNING_POINTS = 4;
    static constexpr std::int32_t TRYOUT_QUESTIONS = 3;
    static constexpr std::int32_t QUESTION_TEXT = 51160;
    static constexpr std::int32_t ANSWERS_DRAW_ORDER = 1000;
    static constexpr float COUNTDOWN_SECONDS = 5.0f;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    static constexpr std::int32_t ANSWER_NEUTRAL = 0;
    static constexpr std::int32_t ANSWER_WRONG = 1;
    static constexpr std::int32_t ANSWER_RIGHT = 2;

    // One language of the question: its index (0 to 11), the word's voice-over file, the word and the
    // language's shown name.
    struct Language
    {
        std::int32_t index = 0;
        String voiceOver;
        Text word;
        Text name;
    };

    FremdsprachenMiniGame();
    ~FremdsprachenMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void OnTutorialClosed() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    bool IsClearLead() const override;

    // The answers widget's choice (0 to 3, display order); posts the answered event.
    void OnAnswerSelected(std::int32_t index);

    bool IsGameOver() const;
    bool IsAnswerCorrect() const;
    bool IsLanguageLeft() const { return m_currentLanguage < FremdsprachenRules::LANGUAGE_COUNT; }
    bool IsSecondChance() const { return m_secondChance; }

    Player* GetActivePlayer() const { return m_activePlayer; }
    std::int32_t GetChosenAnswer() const { return m_chosenAnswer; }
    std::int32_t GetQuestionsStarted() const { return m_questionsStarted; }
    // The language now asked (its entry; the last one once every language has passed: the counter runs
    // one past the list when the last language ends, and the final scenes still read the current
    // language's tunables, which must not be read from past the list's end).
    const Language& GetCurrentLanguage() const;
    // The current language's place in the question's order, 0 to 11 (12 once every language has passed).
    std::int32_t GetLanguagePosition() const { return m_currentLanguage; }
    // The question's languages in the order they are asked.
    std::vector<std::int32_t> GetLanguageOrder() const;
    // The answers as shown.
    const std::array<QuizAnswer, FremdsprachenRules::ANSWER_COUNT>& GetShownAnswers() const { return m_shownAnswers; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudAnswers* GetAnswersHud() const { return m_answersHud; }
    Timer* GetLanguageTimer() const { return m_languageTimer; }
    Timer* GetAnswerDelayTimer() const { return m_answerDelayTimer; }
    // The question widget's text for the current language.
    Text GetLanguageText() const;

private:
    void BuildStateMachine();
    bool GameOverCondition() { return IsGameOver(); }
    bool AnswerCorrectCondition() { return IsAnswerCorrect(); }
    bool LanguageLeftCondition() { return IsLanguageLeft(); }
    bool SecondChanceCondition() { return IsSecondChance(); }
    void ApplyAiSettings();
    void ShowCurrentLanguage();

    // The states (FremdsprachenStates.cpp).
    void NextQuestionEnter();
    void NextLanguageEnter();
    void NextLanguageUpdate(float dt);
    void NextLanguageExit();
    void ShowAnswersEnter();
    void AskingExit();
    void AnswerChosenEnter();
    void AnswerCorrectEnter();
    void AnswerWrongEnter();
    void PlayerWrongEnter();
    void BothWrongEnter();
    void CountDownEnter();
    void PlayerTimeoutEnter();
    void OtherPlayerTimeoutEnter();
    void BuzzTimeoutEnter();
    void ShowSolutionEnter();
    void HighlightAnswerEnter();
    void OtherPlayersChanceEnter();
    void CheckBuzzers();

    void QueueVoiceEvent(const char* event);

    // The description's settings, or the defaults below when it has none of this game's kind.
    FremdsprachenMiniGameInfo* m_settings = &m_defaultSettings;
    Player* m_activePlayer = nullptr;
    HudQuestion* m_questionHud = nullptr;
    HudAnswers* m_answersHud = nullptr;
    std::int32_t m_chosenAnswer = 0;
    bool m_secondChance = false;
    std::int32_t m_questionsStarted = 0;
    bool m_questionsReady = false;
    Timer* m_languageTimer;
    Timer* m_answerDelayTimer;
    std::array<QuizAnswer, FremdsprachenRules::ANSWER_COUNT> m_shownAnswers{};
    String m_solutionVoiceOver;
    // The twelve languages in the order of this question.
    std::vector<Language> m_languages;
    std::int32_t m_currentLanguage = 0;
    FremdsprachenMiniGameInfo m_defaultSettings;
};
