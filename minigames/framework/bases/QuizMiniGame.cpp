/*
 * Gives quiz minigames their question source, countdown timer and computer opponent, along with
 * the shared clips and sounds. The constructor creates the three helpers, Start connects the
 * opponent to player 2 and the timer to this game, and Update advances opponent and timer before
 * the base game. The timer calls back into this object for its countdown sounds, and player 2 may
 * hold a plain pointer to the opponent, so the destructor undoes that link before it frees the
 * helpers.
 */
#include "minigames/framework/bases/QuizMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <iterator>

namespace
{
// The play methods ask for mood clips by a stem such as "stand" or "buzzerHit", while the table
// lists one clip per mood, so a new stem needs all three variants here.
constexpr PlayerClip QUIZ_CLIPS[] = {
    {"standNormal", true},        {"standRelaxed", true},       {"standStressed", true},    {"buzzerNormal", true},
    {"buzzerRelaxed", true},      {"buzzerStressed", true},     {"buzzerNormalHit", false}, {"buzzerRelaxedHit", false},
    {"buzzerStressedHit", false}, {"thinkNormal", true},        {"thinkRelaxed", true},     {"thinkStressed", true},
    {"quizLose", false},          {"quizLoseHold", true},       {"quizWin", false},         {"quizWinHold", true},
};

constexpr const char* QUIZ_SOUNDS[] = {
    "sfx_buzzer_player1", "sfx_buzzer_player2", "sfx_countdown",           "sfx_countdown_end",
    "sfx_rightanswer",    "sfx_wronganswer",    "sfx_reveal_correct_answer",
};
} // namespace

QuizMiniGame::QuizMiniGame()
    : m_quizAi(std::make_unique<QuizAi>(GetDifficulty())), m_quizSystem(std::make_unique<QuizSystem>()),
      m_quizTimer(std::make_unique<QuizTimer>())
{
    // Without a manager the quiz system simply gets no host.
    if (MiniGameManager* manager = MiniGameManager::GetInstance())
        m_quizSystem->SetMiniGameHost(*manager);
}

QuizMiniGame::~QuizMiniGame()
{
    // Player 2 outlives the game: it must not keep asking the deleted opponent for its buzz.
    Player* second = GetPlayer(1);
    // Detaches only this game's own opponent; a different one set on the player stays.
    if (second != nullptr && second->GetQuizAi() == m_quizAi.get())
        second->SetQuizAi(nullptr);
    // Explicit resets fix the order, timer first, whatever order the members are declared in.
    m_quizTimer.reset();
    m_quizSystem.reset();
    m_quizAi.reset();
}

void QuizMiniGame::Start()
{
    MiniGame::Start();
    Player* second = GetPlayer(1);
    // A human second player gets no opponent object, though m_quizAi exists and is updated all the
    // same.
    if (second != nullptr && second->IsComputer())
        second->SetQuizAi(m_quizAi.get());
    m_quizTimer->SetCallback(GetPostEventDelegate());
    m_quizTimer->SetTickCallback(QuizTimer::Callback(this, &QuizMiniGame::PlayCountdownSound));
    m_quizTimer->SetFinalCallback(QuizTimer::Callback(this, &QuizMiniGame::PlayCountdownEndSound));
}

void QuizMiniGame::DrawOverlay()
{
    MiniGame::DrawOverlay();
}

void QuizMiniGame::Update(float dt)
{
    // Opponent and timer move first, so the base update already sees their state for this frame.
    m_quizAi->Update(dt);
    m_quizTimer->Update(dt);
    MiniGame::Update(dt);
}

String QuizMiniGame::QuestionTableOf(const char* name)
{
    return String::Format("[PP]/Common/MiniGames/%s/Questions.csv", name);
}

String QuizMiniGame::GetGameFolder() const
{
    // A data folder set for the game wins over the default built from its name.
    return GetDataFolder().IsEmpty() ? String::Format("[PP]/Common/MiniGames/%s", GetName()) : GetDataFolder();
}

bool QuizMiniGame::NextUsableQuestion(bool (*usable)(const QuizSystem& questions), const char* parts)
{
    QuizSystem& questions = GetQuizSystem();
    // The bound keeps a table without usable questions from looping for ever: 10 questions allow
    // 20 tries, and an empty table allows none and fails at once. On success the question found
    // stays the current one.
    for (std::int32_t tries = 0; tries < 2 * questions.GetQuestionCount(); ++tries)
    {
        questions.NextQuestion();
        if (usable(questions))
            return true;
        LogDataProblem("%s: the question '%s' lacks some of %s; skipped", GetName(), questions.GetCurrentQuestion().text, parts);
    }
    LogDataProblem("%s: no question has all of %s; the game ends", GetName(), parts);
    return false;
}

void QuizMiniGame::LoadAnimations()
{
    MiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, ANIMATION_FOLDER, QUIZ_CLIPS, std::size(QUIZ_CLIPS));
}

void QuizMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    for (const char* name : QUIZ_SOUNDS)
        GetSoundManager().RegisterSound(SOUND_FOLDER, name);
}

void QuizMiniGame::OnDifficultyChanged(std::int32_t difficulty)
{
    // A value out of range is ignored, and the opponent keeps its previous difficulty.
    if (difficulty >= MIN_DIFFICULTY && difficulty <= MAX_DIFFICULTY)
        m_quizAi->SetDifficulty(difficulty);
}

void QuizMiniGame::PlayIdleAnimation(Player* player, bool crossFade)
{
    PlayIdleAtRandomPhase(player, "stand", true, crossFade);
}

void QuizMiniGame::PlayLoseAnimation(Player* player)
{
    PlayThenHold(player, "quizLose", "quizLoseHold", true);
}

void QuizMiniGame::PlayWinAnimation(Player* player)
{
    PlayThenHold(player, "quizWin", "quizWinHold", true);
}

void QuizMiniGame::PlayBuzzerHitAnimation(Player* player)
{
    Character* character = player->GetActiveCharacter();
    // The hit clip must come first: it starts with cleared queues, which would drop a "think" clip
    // queued before it.
    character->PlayMoodAnimation("buzzerHit", true, true);
    character->PlayMoodAnimationAtOffset("think", 0.0f);
}

void QuizMiniGame::PlayBuzzerAnimation(Player* player)
{
    player->GetActiveCharacter()->PlayMoodAnimation("buzzer", true, true);
}

void QuizMiniGame::PlayThinkAnimation(Player* player)
{
    player->GetActiveCharacter()->PlayMoodAnimation("think", true, true);
}

void QuizMiniGame::PlayBuzzerSound(bool firstPlayer)
{
    // The names played here and in the methods below must match entries of QUIZ_SOUNDS, which
    // LoadSounds registers.
    GetSoundManager().PlaySoundDelayed(firstPlayer ? "sfx_buzzer_player1" : "sfx_buzzer_player2", 0.0f, 1);
}

void QuizMiniGame::PlayCountdownSound()
{
    GetSoundManager().PlaySoundDelayed("sfx_countdown", 0.0f, 1);
}

void QuizMiniGame::PlayCountdownEndSound()
{
    GetSoundManager().PlaySoundDelayed("sfx_countdown_end", 0.0f, 1);
}

void QuizMiniGame::PlayAnswerSound(bool correct)
{
    GetSoundManager().PlaySoundDelayed(correct ? "sfx_rightanswer" : "sfx_wronganswer", 0.0f, 1);
}

void QuizMiniGame::PlayRevealSound()
{
    GetSoundManager().PlaySoundDelayed("sfx_reveal_correct_answer", 0.0f, 1);
}

bool QuizMiniGame::HasClearLead(std::int32_t winningPoints) const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    // Clear means that player 2 has exactly zero: with winningPoints 3, 3 to 0 gives true but 5 to
    // 1 gives false. A lead of player 2 does not count.
    return first != nullptr && second != nullptr && first->GetPoints() >= winningPoints && second->GetPoints() == 0;
}
