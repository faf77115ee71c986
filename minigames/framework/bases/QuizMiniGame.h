#pragma once

#include "minigames/framework/minigame/MiniGame.h"

#include <memory>

class QuizAi;
class QuizSystem;
class QuizTimer;

// The base of the quiz minigames. It owns the quiz opponent (attached to player 2 at the start of a
// game against the computer), the question system and the answer countdown, which run on the frame's
// real time, so fast-forward speeds up the scene, voice-overs and sounds but never the countdown or the
// opponent. Its characters stand, buzz, think, win and lose with the quiz clips of
// "[CHARP]/Animation/Tamo/Quiz/" in the variant of their mood; the eight operations after those of
// MiniGame give every quiz game its buzzer, thinking, countdown and answer feedback.
//
//   class StimmtsMiniGame : public QuizMiniGame { ... GetQuizSystem().InitQuestions(-1, 1) ... };
class QuizMiniGame : public MiniGame
{
public:
    static constexpr const char* ANIMATION_FOLDER = "[CHARP]/Animation/Tamo/Quiz/";
    // The statistics the quizzes keep of a human player one: its wrong answers, and the seconds from its
    // buzz (or the start of its turn) to its answers, summed.
    static constexpr const char* STATISTIC_WRONG_ANSWERS = "wrongAnswers";
    static constexpr const char* STATISTIC_SECONDS_TO_ANSWER = "totalSecondsFromBuzzingToAnswer";

    QuizMiniGame();
    ~QuizMiniGame() override;

    QuizAi& GetAi() const { return *m_quizAi; }
    QuizSystem& GetQuizSystem() const { return *m_quizSystem; }
    QuizTimer& GetQuizTimer() const { return *m_quizTimer; }

    void Start() override;
    void DrawOverlay() override;
    void Update(float dt) override;
    void LoadAnimations() override;
    void LoadSounds() override;
    // 0 to 2 choose the opponent's set; other values are ignored.
    void OnDifficultyChanged(std::int32_t difficulty) override;
    void PlayIdleAnimation(Player* player, bool crossFade) override;
    void PlayLoseAnimation(Player* player) override;
    void PlayWinAnimation(Player* player) override;

    virtual void PlayBuzzerHitAnimation(Player* player);
    virtual void PlayBuzzerAnimation(Player* player);
    virtual void PlayThinkAnimation(Player* player);
    virtual void PlayBuzzerSound(bool firstPlayer);
    virtual void PlayCountdownSound();
    virtual void PlayCountdownEndSound();
    virtual void PlayAnswerSound(bool correct);
    virtual void PlayRevealSound();

    // The question table of the quiz game of that class name, "Questions.csv" in the game's own folder
    // under "[PP]/Common/MiniGames"; each quiz game adds it to its question system in its constructor.
    static String QuestionTableOf(const char* name);
    // The folder the game's data was loaded from (its voice-overs, pictures and sounds);
    // "[PP]/Common/MiniGames/<name>" without one.
    String GetGameFolder() const;
    // Moves the question system on to the next row the check accepts, skipping the others with a
    // data-problem line ("... lacks some of <parts>; skipped", parts such as "its 9 words"). The table
    // starts over in a new order after its last row, so twice its rows reach every row; false, with a
    // line, when none passes.
    bool NextUsableQuestion(bool (*usable)(const QuizSystem& questions), const char* parts);
    // A clear lead, which ends a quiz early: player one has the winning points and player two none.
    bool HasClearLead(std::int32_t winningPoints) const;

private:
    std::unique_ptr<QuizAi> m_quizAi;
    std::unique_ptr<QuizSystem> m_quizSystem;
    std::unique_ptr<QuizTimer> m_quizTimer;
};
