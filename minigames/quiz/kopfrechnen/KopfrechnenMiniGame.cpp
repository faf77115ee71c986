/*
 * Runs a buzzer quiz of sums as a state machine built in the constructor. A task is shown to both
 * players, the first to press answers on the number pad, and the point goes to that player if
 * right and to the other side if wrong or silent. States move on through events that are posted
 * directly, queued behind voice lines or sent by timers, so an enter method usually starts
 * whatever later ends its state. The task, the buzzing player and the answer are reset when a task
 * is shown and stay valid until it is scored.
 */
#include "minigames/quiz/kopfrechnen/KopfrechnenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/common/numpad/NumPadQuiz.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <string>

FACTORY_REGISTER(MiniGame, KopfrechnenMiniGame);

namespace
{
constexpr const char* kKopfrechnenNextQuestionVoiceFinished = "KOPFRECHNEN_EVENT_NEXT_QUESTION_VOICE_FINISHED";
// The text speaks of a question voice, but CheckBuzz posts this event at the moment a player
// presses.
constexpr const char* kKopfrechnenPlayerBuzzed = "KOPFRECHNEN_EVENT_QUESTION_VOICE_FINISHED";
constexpr const char* kKopfrechnenBuzzTimeout = "KOPFRECHNEN_EVENT_BUZZ_TIMEOUT";
constexpr const char* kKopfrechnenBuzzVoiceFinished = "KOPFRECHNEN_EVENT_BUZZ_VOICE_FINISHED";
constexpr const char* kKopfrechnenAnswerDelay = "KOPFRECHNEN_EVENT_ANSWER_DELAY";
constexpr const char* kKopfrechnenPlayerAnswer = "KOPFRECHNEN_EVENT_PLAYER_ANSWER";
constexpr const char* kKopfrechnenCountdownStart = "KOPFRECHNEN_EVENT_COUNTDOWN_START";
constexpr const char* kKopfrechnenCountdownFinished = "KOPFRECHNEN_EVENT_COUNTDOWN_FINISHED";
constexpr const char* kKopfrechnenAiHasChosen = "KOPFRECHNEN_EVENT_AI_HAS_CHOSEN";
constexpr const char* kKopfrechnenShowResult = "KOPFRECHNEN_EVENT_ID_SHOW_RESULT";
constexpr const char* kKopfrechnenResultVoiceFinished = "KOPFRECHNEN_EVENT_RESULT_VOICE_FINISHED";
} // namespace

KopfrechnenMiniGame::KopfrechnenMiniGame() : m_buzzTimer(CreateTimer()), m_answerDelayTimer(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

KopfrechnenMiniGame::~KopfrechnenMiniGame() = default;

void KopfrechnenMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = KopfrechnenMiniGame;
    State* nextQuestion = AddEventDrivenState("NEXT QUESTION", Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* showQuestion = AddEventDrivenState("SHOW QUESTION", Enter(this, &Self::ShowQuestionEnter),
                                              Update(this, &Self::CheckBuzz), Enter(this, &Self::ShowQuestionExit));
    State* showInput = AddEventDrivenState("SHOW_INPUT", Enter(this, &Self::ShowInputEnter), Update(), Enter());
    State* showAiInput = AddEventDrivenState("SHOW AI INPUT", Enter(), Update(this, &Self::AiInputUpdate), Enter());
    State* countdown = AddEventDrivenState("COUNTDOWN", Enter(this, &Self::CountdownEnter), Update(), Enter(this, &Self::CountdownExit));
    State* closeNumPad = AddEventDrivenState("CLOSE NUMPAD", Enter(this, &Self::EndAnswer), Update(), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolution), Update(), Enter());
    State* showRightAnswer = AddEventDrivenState("SHOW RIGHT ANSWER", Enter(this, &Self::ShowRightAnswerEnter), Update(), Enter());
    State* buzzTimeout = AddEventDrivenState("BUZZ TIMEOUT", Enter(this, &Self::BuzzTimeoutEnter), Update(), Enter());
    // A branch takes its targets when it is created, so the chain is built backwards: this one
    // needs NEXT QUESTION, and the win check below needs this one.
    State* isTryoutOver = AddBranchState("BRANCH IS TRYOUT OVER", Condition(this, &Self::IsTryoutOverCondition),
                                         GetFinalWideshotState(), nextQuestion);
    State* hasWon = AddBranchState("BRANCH HAS ONE PLAYER WON", Condition(this, &Self::HasOnePlayerWonCondition),
                                   GetFinalWideshotState(), isTryoutOver);

    // The game enters through the tryout check and not through the first task, so tables that
    // failed to load lead to the final wideshot before any question is read.
    GetReadyUpState()->SetTransition(isTryoutOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(showQuestion, kKopfrechnenNextQuestionVoiceFinished);
    showQuestion->SetTransition(showInput, kKopfrechnenPlayerBuzzed);
    showQuestion->SetTransition(buzzTimeout, kKopfrechnenBuzzTimeout);
    buzzTimeout->SetTransition(isTryoutOver, kKopfrechnenBuzzVoiceFinished);
    // SHOW_INPUT has three ways out: a computer leaves at once, a human either closes the pad in
    // time or runs into the countdown when the delay ends.
    showInput->SetTransition(showAiInput, kKopfrechnenAnswerDelay);
    showInput->SetTransition(showSolution, kKopfrechnenPlayerAnswer);
    showInput->SetTransition(countdown, kKopfrechnenCountdownStart);
    countdown->SetTransition(closeNumPad, kKopfrechnenCountdownFinished);
    countdown->SetTransition(showSolution, kKopfrechnenPlayerAnswer);
    showAiInput->SetTransition(closeNumPad, kKopfrechnenAiHasChosen);
    // A computer that never answers runs into the countdown like a human.
    showAiInput->SetTransition(closeNumPad, kKopfrechnenCountdownFinished);
    // Entering CLOSE NUMPAD runs EndAnswer, which posts this event itself, so the state passes
    // straight on to the scoring.
    closeNumPad->SetTransition(showSolution, kKopfrechnenPlayerAnswer);
    showSolution->SetTransition(hasWon, kKopfrechnenResultVoiceFinished);
    showSolution->SetTransition(showRightAnswer, kKopfrechnenShowResult);
    showRightAnswer->SetTransition(hasWon, kKopfrechnenResultVoiceFinished);
}

const QuizOpponentTunables& KopfrechnenMiniGame::GetTunables() const
{
    // Reads through m_settings, which LoadContent assigns, so loading has to come before the first
    // update.
    return m_settings->opponent;
}

void KopfrechnenMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}

void KopfrechnenMiniGame::OnTutorialClosed()
{
    HotspotManager::GetInstance()->SetActiveElement(m_numPad);
}

bool KopfrechnenMiniGame::IsClearLead() const
{
    return HasClearLead(WINNING_POINTS);
}

void KopfrechnenMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "mental-arithmetic");
    // A failure does not stop loading; the flag is kept and IsTryoutOver ends the game on it.
    m_questionsReady = LoadNumPadQuizTables(*this, VOICE_TABLE);
    CreateHud();
    HotspotManager::GetInstance()->SetActiveElement(m_numPad);
}

void KopfrechnenMiniGame::CreateHud()
{
    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    AddHudElement(m_questionHud);
    // Both callbacks do nothing while m_padOpen is false, so the pad may stay visible for a
    // computer's answer without its input counting.
    m_numPad = AddNumPadQuizPad(*this, Delegate<void, const String&>(this, &KopfrechnenMiniGame::OnNumPadValue),
                                Delegate<void>(this, &KopfrechnenMiniGame::CloseNumPad));
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetMaxPoints(WINNING_POINTS);
}

void KopfrechnenMiniGame::Update(float dt)
{
    // Besides UpdateScene, every frame: every game with the shared quiz-opponent tunables hands them to its
    // opponent each frame (the buzzer and true-or-false quizzes alike), so that a tunable edited while
    // the game runs takes effect at once, which the scene update alone, made at the start, would not give.
    GetTunables().ApplyTo(GetAi(), QuizOpponentTunables::Copy::All);
    // Runs after the tunables are handed over, so whatever the base update does this frame already
    // works with the new values.
    QuizMiniGame::Update(dt);
}

void KopfrechnenMiniGame::UpdateScene()
{
    QuizMiniGame::UpdateScene();
    GetTunables().ApplyTo(GetAi(), QuizOpponentTunables::Copy::All);
}

void KopfrechnenMiniGame::OnFinalWideshot()
{
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    if (m_numPad != nullptr)
        m_numPad->SetVisible(false);
    // Closes the answer as well as hiding the pad, so a value still arriving from it is dropped.
    m_padOpen = false;
    SetShowBackground(false);
}

bool KopfrechnenMiniGame::HasOnePlayerWon() const
{
    return GetPlayer(0)->GetPoints() >= WINNING_POINTS || GetPlayer(1)->GetPoints() >= WINNING_POINTS;
}

bool KopfrechnenMiniGame::IsTryoutOver() const
{
    // Tables that are not ready end every game here, tryout or not. Otherwise only a tryout ends,
    // once enough tasks were shown, including those nobody buzzed for.
    return !m_questionsReady || (IsTryout() && m_taskCount >= TRYOUT_TASKS);
}

// Highlights the given player's panel and dims the other; null makes both active, as while both
// may still buzz.
void KopfrechnenMiniGame::SetPanelsActive(const Player* player)
{
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetActive(player == nullptr || GetPlayer(index) == player);
}

void KopfrechnenMiniGame::NextQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    GetMiniGameHost().ClearActivePlayer();
    m_questionHud->SetVisible(false);
    m_numPad->SetVisible(false);
    // Cleared before the pad is emptied below, so a value the pad might send in response cannot
    // count as an answer.
    m_padOpen = false;
    SetShowBackground(false);
    m_numPad->SetNumPadValue(Text(""));
    m_numPad->SetStateNormal();
    m_numPad->SetAnswerValue(Text(""));
    m_numPad->SetAnswerVisible(false);
    PlayIdleOnPlayers(true);
    GetAi().ClearWrongAnswers();
    VoiceOverId voiceOver = VoiceOverId::ID_NEXT;
    // The count rises only in ShowQuestionEnter, so it is 0 just for the first task, and the music
    // and the opening line come once per game.
    if (m_taskCount == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_03", true);
        voiceOver = VoiceOverId::ID_FIRST;
    }
    GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
    // Queued after the announcement, so the task appears only when the host has spoken.
    QueueVoiceEvent(kKopfrechnenNextQuestionVoiceFinished);
}

void KopfrechnenMiniGame::ShowQuestionEnter()
{
    QuizSystem& questions = GetQuizSystem();
    // Advances first, as the task is read from the question system afterwards. The result and its
    // spread then give the range the computer's answers are drawn for.
    questions.NextQuestion();
    m_task = ReadKopfrechnenTask(questions);
    const KopfrechnenAnswerRange range = KopfrechnenRange(m_task.result, m_task.spreadPercent);
    // Ends the state if nobody presses; ShowQuestionExit stops it after a buzz.
    m_buzzTimer->Start(GetTunables().noBuzzTimeout, kKopfrechnenBuzzTimeout);
    // Both timers start fresh for each task because AiInputUpdate asks whether they have expired.
    // A leftover expired countdown would keep a new one from starting.
    m_answerDelayTimer->Reset();
    GetQuizTimer().Reset();
    QuizAi& ai = GetAi();
    ai.SetRightAnswer(m_task.result);
    ai.SetAnswerRange(range.lowest, range.highest);
    ai.StartBuzzTimer();
    m_questionHud->SetQuestionText(Text(m_task.task.GetCString()));
    m_questionHud->SetCharacterCount(-1);
    m_questionHud->SetVisible(true);
    SetShowBackground(true);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
        PlayBuzzerAnimation(GetPlayer(index));
    }
    SetPanelsActive(nullptr);
    m_buzzingPlayer = nullptr;
    m_answer = -1;
    // This flag, not the -1 above, marks that no answer has come, since -1 can itself be a result.
    m_answerGiven = false;
    if (GetPlayer(0)->IsHuman() && GetPlayer(1)->IsHuman())
        GetMiniGameHost().ShowTutorialTexts(0, 2, false);
    else
        GetMiniGameHost().ShowTutorialText(0, false);
    // Counted when shown, so a task that times out without a buzz still uses up one of the
    // tryout's tasks.
    ++m_taskCount;
    // The sum on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz task %d %s", m_taskCount, m_task.task.GetCString());
}

// Player one is asked first, so it wins a buzz in the same frame.
void KopfrechnenMiniGame::CheckBuzz(float /*dt*/)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        // Human and computer presses pass through the same test, so everything below applies to
        // both.
        if (player == nullptr || !player->IsButtonPressed())
            continue;
        PlayBuzzerHitAnimation(player);
        PlayThinkAnimation(player);
        m_buzzingPlayer = player;
        PlayBuzzerSound(index == 0);
        SetPanelsActive(player);
        GetMiniGameHost().SetActivePlayer(player);
        // Flash input is opened only for a human; EndAnswer and CountdownExit close it again.
        if (player->IsHuman())
            FlashFile::SetInputEnabled(true);
        ShowScene(index == 0 ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
        GetMiniGameHost().HideTutorial();
        // The buzz the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("quiz buzz %d", index);
        PostEvent(kKopfrechnenPlayerBuzzed);
        return;
    }
}

void KopfrechnenMiniGame::ShowQuestionExit()
{
    // Without this the timer could still post its timeout after a player has buzzed.
    m_buzzTimer->Stop();
    GetMiniGameHost().HideTutorial();
}

void KopfrechnenMiniGame::ShowInputEnter()
{
    // For a human the expiry event starts the countdown. A computer leaves this state at once, and
    // SHOW AI INPUT has no transition for that event, so AiInputUpdate checks the timer's expiry
    // instead.
    m_answerDelayTimer->Start(GetTunables().playerTimerDelay, kKopfrechnenCountdownStart);
    m_numPad->SetVisible(true);
    m_numPad->SetFocused();
    const bool first = IsFirstPlayer(m_buzzingPlayer);
    if (m_buzzingPlayer->IsComputer())
        PostEvent(kKopfrechnenAnswerDelay);
    else
    {
        // From here until EndAnswer the pad's values and its close button count. It stays false
        // for a computer.
        m_padOpen = true;
        GetMiniGameHost().ShowTutorialText(1, false);
    }
    // The number pad on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("numpad open player %d", first ? 1 : 2);
}

// Shared by the COUNTDOWN state and a late computer. The countdown shows on the buzzing player's
// panel, and its end event leads to CLOSE NUMPAD from either state.
void KopfrechnenMiniGame::StartCountdown()
{
    GetMiniGameHost().SetActivePlayer(m_buzzingPlayer);
    QuizTimer& countdown = GetQuizTimer();
    countdown.SetTargets(GetHudPlayer(IsFirstPlayer(m_buzzingPlayer) ? 0 : 1), nullptr);
    countdown.Start(COUNTDOWN_SECONDS, kKopfrechnenCountdownFinished);
}

void KopfrechnenMiniGame::AiInputUpdate(float /*dt*/)
{
    // The answer itself is not fetched here: the event leads to EndAnswer, which asks the computer
    // for it.
    if (!GetAi().IsAnswerPending())
    {
        PostEvent(kKopfrechnenAiHasChosen);
        return;
    }
    // Its answer is late: the countdown runs as it does for a human once the delay is over.
    const QuizTimer& countdown = GetQuizTimer();
    // Checking both running and expired makes the countdown start once: while it runs the first
    // test blocks a restart, and after it has run out the second does.
    if (m_answerDelayTimer->IsExpired() && !countdown.IsRunning() && !countdown.IsExpired())
        StartCountdown();
}

void KopfrechnenMiniGame::CountdownEnter()
{
    StartCountdown();
    if (m_buzzingPlayer->IsHuman())
    {
        // Input is switched on again for the typing that goes on during the countdown.
        FlashFile::SetInputEnabled(true);
        GetMiniGameHost().ShowTutorialText(1, false);
    }
}

// Runs whether the time ran out or the answer came first, so the active player, the input and the
// help text are cleared in both cases.
void KopfrechnenMiniGame::CountdownExit()
{
    GetMiniGameHost().ClearActivePlayer();
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().HideTutorial();
}

void KopfrechnenMiniGame::OnNumPadValue(const String& text)
{
    // A value the pad sends once the answer is closed would change an answer already scored.
    if (!m_padOpen)
        return;
    // Each value replaces the one before, so the last one sent before the pad closes is scored.
    m_answer = text.ToInt();
    m_answerGiven = true;
    GetSoundManager().PlaySoundDelayed("sfx_click", 0.0f, 1);
}

void KopfrechnenMiniGame::CloseNumPad()
{
    // The pad's close button counts only while a human types (CLOSE NUMPAD closes it otherwise): a late
    // second close would add the answer time to the statistics again and post the answer twice.
    if (m_padOpen)
        EndAnswer();
}

// Closes the answer for both sides. It is reached from the pad's close button through CloseNumPad,
// or on entering CLOSE NUMPAD after the countdown or the computer's choice. The posted event is
// accepted by SHOW_INPUT, COUNTDOWN and CLOSE NUMPAD alike.
void KopfrechnenMiniGame::EndAnswer()
{
    if (m_buzzingPlayer == nullptr)
        return;
    m_padOpen = false;
    if (IsFirstPlayer(m_buzzingPlayer) && m_buzzingPlayer->IsHuman())
    {
        // The delay's elapsed time; 0 once the countdown has begun, as the delay has then run out.
        AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, m_answerDelayTimer->GetElapsed());
    }
    // Stopped only after the elapsed time was read above. With both timers stopped, neither can
    // send its event into the scoring.
    m_answerDelayTimer->Stop();
    GetQuizTimer().Stop();
    QuizAi& ai = GetAi();
    // If the countdown ran out while the computer was still pending, no answer is chosen and
    // m_answerGiven stays false, so it is scored as silence.
    if (m_buzzingPlayer->IsComputer() && !ai.IsAnswerPending())
    {
        m_answer = ai.ChooseAnswer();
        m_answerGiven = true;
        m_numPad->SetNumPadValue(Text(std::to_string(m_answer).c_str()));
    }
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
    GetMiniGameHost().HideTutorial();
    ShowScene("SCENE_CENTER");
    FlashFile::SetFocusedFile(nullptr);
    PostEvent(kKopfrechnenPlayerAnswer);
}

// Scores the task, and the point always goes to someone. With a result of 42, an answer of 42
// gives it to the buzzing player, while 41 or silence gives it to the opponent.
void KopfrechnenMiniGame::ShowSolution()
{
    PlayIdleOn(m_buzzingPlayer);
    const std::int32_t buzzing = IsFirstPlayer(m_buzzingPlayer) ? 0 : 1;
    // Whether an answer came is kept apart from its value: silence does not win a task whose result is -1.
    const bool right = m_answerGiven && m_answer == m_task.result;
    Player* winner = right ? m_buzzingPlayer : GetMiniGameHost().GetOpponent(m_buzzingPlayer);
    VoiceApparatus& voice = GetVoiceApparatus();
    if (right)
    {
        m_numPad->SetStateRight();
        GetSoundManager().PlaySoundDelayed("sfx_rightanswer", 0.0f, 1);
        voice.PlayVoiceOver(VoiceOverId::ID_PANSWEROK, 0.0f, buzzing);
        if (Audience* audience = GetAudience())
        {
            audience->StartCheering(0.75f, 4.0f);
            audience->PlaySound("clap_med", 0.0f);
        }
    }
    else
    {
        m_numPad->SetStateWrong();
        GetSoundManager().PlaySoundDelayed("sfx_wronganswer", 0.0f, 1);
        // Silence gets a timeout line in place of the wrong-answer line, though both cost the
        // point.
        voice.PlayVoiceOver(m_answerGiven ? VoiceOverId::ID_PANSWERNO : VoiceOverId::ID_TIMEOUT3, 0.0f, buzzing);
        voice.PlayVoiceOver(VoiceOverId::ID_GEN_SOLUTION, 0.0f, 0);
        // Queued between the host's lead-in and the solution's own voice line, so the pad reveals
        // the number around the time it is spoken.
        QueueVoiceEvent(kKopfrechnenShowResult);
        PlayVoiceOver(m_task.solutionVoiceOver);
        if (Audience* audience = GetAudience())
            audience->PlaySound("disappointed", 0.0f);
        // Counts for a human first player only, and a missing answer counts as wrong too.
        if (buzzing == 0 && m_buzzingPlayer->IsHuman())
            AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
    }
    winner->SetPoints(winner->GetPoints() + 1);
    const std::int32_t winnerIndex = IsFirstPlayer(winner) ? 0 : 1;
    if (HudPlayer* panel = GetHudPlayer(winnerIndex))
        panel->SetPoints(winner->GetPoints());
    ShowScene(winnerIndex == 0 ? "SCENE_WIN_PLAYER_ONE" : "SCENE_WIN_PLAYER_TWO");
    // The answer the screen shows, for the headless run's transcript (Transcript.h).
    if (m_answerGiven)
        Transcript::Record("quiz answer %d %d %s", buzzing, m_answer, right ? "right" : "wrong");
    else
        Transcript::Record("quiz answer %d none", buzzing);
    // After a right answer this is the only event queued, so the machine goes directly to the win
    // check and skips SHOW RIGHT ANSWER.
    QueueVoiceEvent(kKopfrechnenResultVoiceFinished);
}

// Entered only after a wrong or missing answer; it puts the correct result on the pad, which
// NextQuestionEnter hides again.
void KopfrechnenMiniGame::ShowRightAnswerEnter()
{
    m_numPad->SetAnswerValue(Text(m_task.resultText.GetCString()));
    m_numPad->SetAnswerVisible(true);
    GetSoundManager().PlaySoundDelayed("sfx_reveal_correct_answer", 0.0f, 1);
    QueueVoiceEvent(kKopfrechnenResultVoiceFinished);
}

// Nobody gets a point here, so the machine goes on to the tryout check without asking whether a
// player has won.
void KopfrechnenMiniGame::BuzzTimeoutEnter()
{
    GetMiniGameHost().HideTutorial();
    // The timeout the screen shows when nobody buzzed, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz nobody buzzed");
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT2, 0.0f, 0);
    QueueVoiceEvent(kKopfrechnenBuzzVoiceFinished);
}
