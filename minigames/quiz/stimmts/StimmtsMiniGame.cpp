/*
 * Runs a two-player yes-or-no quiz as a chain of states that move on when a voice event or the
 * second choice arrives. Entering SHOW QUESTION draws the next row, clears both choices and starts
 * the computer's reaction time; SHOW ANSWERS polls both players until each has chosen; SHOW
 * SOLUTION compares the choices with the row's truth and scores them. These states share m_choice,
 * while the row is read again from the quiz system, so the current question must not change until
 * the solution is shown. LoadContent has to run first, since it creates the widgets they use.
 */
#include "minigames/quiz/stimmts/StimmtsMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/stimmts/StimmtsStatement.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudYesNo.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

FACTORY_REGISTER(MiniGame, StimmtsMiniGame);

namespace
{
// Each event ends one state: the state's own code queues or posts it, and BuildStateMachine ties
// the same constant to the next state. The two places must agree, or the chain stops there.
constexpr const char* kStimmtsNextQuestionVoiceFinished = "STIMMTS_EVENT_NEXT_QUESTION_VOICE_FINISHED";
constexpr const char* kStimmtsQuestionVoiceFinished = "STIMMTS_EVENT_QUESTION_VOICE_FINISHED";
constexpr const char* kStimmtsBothPlayersHaveChosen = "STIMMTS_EVENT_BOTH_PLAYERS_HAVE_CHOSEN";
constexpr const char* kStimmtsResultVoiceFinished = "STIMMTS_EVENT_RESULT_VOICE_FINISHED";

// The audience may be null, in which case nothing is played, so callers can pass GetAudience()
// unchecked.
void StimmtsApplause(Audience* audience)
{
    if (audience == nullptr)
        return;
    audience->StartCheering(0.75f, 4.0f);
    audience->PlaySound("clap_med", 0.0f);
}
} // namespace

StimmtsMiniGame::StimmtsMiniGame()
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

StimmtsMiniGame::~StimmtsMiniGame() = default;

void StimmtsMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = StimmtsMiniGame;
    State* nextQuestion = AddEventDrivenState("NEXT QUESTION", Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* showQuestion = AddEventDrivenState("SHOW QUESTION", Enter(this, &Self::ShowQuestionEnter), Update(), Enter());
    State* showAnswers = AddEventDrivenState("SHOW ANSWERS", Enter(this, &Self::ShowAnswersEnter),
                                             Update(this, &Self::UpdateAnswers), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolutionEnter), Update(), Enter());
    // The branches are built after the states they lead to, since they take those pointers: the
    // first target is taken when the condition holds, the second otherwise.
    State* isTryoutOver = AddBranchState("BRANCH IS TRYOUT OVER", Condition(this, &Self::IsTryoutOverCondition),
                                         GetFinalWideshotState(), nextQuestion);
    State* hasWon = AddBranchState("BRANCH HAS ONE PLAYER WON", Condition(this, &Self::HasOnePlayerWonCondition),
                                   GetFinalWideshotState(), isTryoutOver);

    // READY UP leads to the tryout branch and not straight to NEXT QUESTION, so that a table
    // without statements reaches the final wideshot before any row is read.
    GetReadyUpState()->SetTransition(isTryoutOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(showQuestion, kStimmtsNextQuestionVoiceFinished);
    showQuestion->SetTransition(showAnswers, kStimmtsQuestionVoiceFinished);
    showAnswers->SetTransition(showSolution, kStimmtsBothPlayersHaveChosen);
    showSolution->SetTransition(hasWon, kStimmtsResultVoiceFinished);
}

// Usable before LoadContent too, because m_settings points to the member defaults from the start.
const QuizOpponentTunables& StimmtsMiniGame::GetTunables() const
{
    return m_settings->opponent;
}

void StimmtsMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}

bool StimmtsMiniGame::IsClearLead() const
{
    return HasClearLead(WINNING_POINTS);
}

void StimmtsMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "true-or-false");
    const String folder = GetGameFolder();
    QuizSystem& questions = GetQuizSystem();
    // The two "answers" of a row are the solution text and its recording, told apart by position
    // alone; shuffled, the recording's name could appear as the solution.
    questions.SetShuffleAnswers(false);
    m_questionsReady = questions.InitQuestions(2, 1);
    // A table without a usable row leaves no question to ask: rather than read past its rows, the game
    // ends without points, and like every problem with data the table is named on standard error.
    if (!m_questionsReady)
        LogDataProblem("%s: '%s' holds no usable statement; the game ends without points", GetName(),
                       questions.GetQuestionFile().GetCString());
    // UpdateAnswers reads the opponent's answer number 0 as no and any other as yes.
    GetAi().SetAnswerRange(0, 2);

    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);

    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    m_questionHud->SetCharacterCount(-1);
    AddHudElement(m_questionHud);
    m_yesNoHud = new HudYesNo(false);
    // Needs the widget created just above, as it writes to it without a check.
    ResetYesNo();
    m_yesNoHud->SetDrawOrder(YES_NO_DRAW_ORDER);
    m_yesNoHud->SetActive(false);
    AddHudElement(m_yesNoHud);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetPointStyle(1);
            // StimmtsPanelPoints keeps the marks within this same number; changing WINNING_POINTS
            // means changing the 4 there as well.
            panel->SetMaxPoints(WINNING_POINTS);
        }
}

void StimmtsMiniGame::LoadSounds()
{
    QuizMiniGame::LoadSounds();
    GetSoundManager().RegisterSound(String::Format("%s/AudioSamples/", GetGameFolder().GetCString()), "sfx_giveanswer");
}

void StimmtsMiniGame::Update(float dt)
{
    // Besides UpdateScene, every frame: a tunable a designer edits while the game runs takes effect at once.
    GetTunables().ApplyTo(GetAi(), QuizOpponentTunables::Copy::TimesAndHitRate);
    QuizMiniGame::Update(dt);
}

void StimmtsMiniGame::UpdateScene()
{
    QuizMiniGame::UpdateScene();
    GetTunables().ApplyTo(GetAi(), QuizOpponentTunables::Copy::TimesAndHitRate);
}

void StimmtsMiniGame::OnFinalWideshot()
{
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    if (m_yesNoHud != nullptr)
        m_yesNoHud->SetVisible(false);
    SetShowBackground(false);
}

// Points alone are not enough, the scores must differ too: 4 to 3 ends the game, 4 to 4 goes on, 5
// to 4 ends it.
bool StimmtsMiniGame::HasOnePlayerWon() const
{
    const std::int32_t first = GetPlayer(0)->GetPoints();
    const std::int32_t second = GetPlayer(1)->GetPoints();
    return (first >= WINNING_POINTS || second >= WINNING_POINTS) && first != second;
}

// The count goes up as a statement is shown, and this is asked after its solution, so a tryout
// stops once the third solution is done. The missing-table case holds outside a tryout as well.
bool StimmtsMiniGame::IsTryoutOver() const
{
    return !m_questionsReady || (IsTryout() && m_statementCount >= TRYOUT_STATEMENTS);
}

// The icon setters otherwise take character numbers, so -1 stands for no character. Answer state 0
// is neither of the two marks that ShowSolutionEnter sets, 1 and 2.
void StimmtsMiniGame::ResetYesNo()
{
    m_yesNoHud->SetIconYesLeft(-1);
    m_yesNoHud->SetIconYesRight(-1);
    m_yesNoHud->SetIconNoLeft(-1);
    m_yesNoHud->SetIconNoRight(-1);
    m_yesNoHud->SetAnswerStateYes(0);
    m_yesNoHud->SetAnswerStateNo(0);
    m_yesNoHud->SetVisible(false);
}

void StimmtsMiniGame::AddPoint(Player* player)
{
    player->SetPoints(player->GetPoints() + 1);
    // The players keep their full points, which the win check needs; only the panels get the
    // reduced counts. Both panels are written each time because one new point can lower both: from
    // 4 to 4, a point for the first player makes the panels show 0 and 1.
    const auto [first, second] = StimmtsPanelPoints(GetPlayer(0)->GetPoints(), GetPlayer(1)->GetPoints());
    if (HudPlayer* panel = GetHudPlayer(0))
        panel->SetPoints(first);
    if (HudPlayer* panel = GetHudPlayer(1))
        panel->SetPoints(second);
}

// Expects both choices to be made, since anything but CHOICE_YES is drawn as no. Players who agree
// share one button, the first on its left and the second on its right; players who differ each get
// the left place of their own button.
void StimmtsMiniGame::ShowChoiceIcons()
{
    const std::int32_t c0 = GetPlayer(0)->GetCharacterNumber();
    const std::int32_t c1 = GetPlayer(1)->GetCharacterNumber();
    if (m_choice[0] == m_choice[1])
    {
        if (m_choice[0] == CHOICE_YES)
        {
            m_yesNoHud->SetIconYesLeft(c0);
            m_yesNoHud->SetIconYesRight(c1);
        }
        else
        {
            m_yesNoHud->SetIconNoLeft(c0);
            m_yesNoHud->SetIconNoRight(c1);
        }
    }
    else if (m_choice[0] == CHOICE_YES)
    {
        m_yesNoHud->SetIconYesLeft(c0);
        m_yesNoHud->SetIconNoLeft(c1);
    }
    else
    {
        m_yesNoHud->SetIconYesLeft(c1);
        m_yesNoHud->SetIconNoLeft(c0);
    }
}

void StimmtsMiniGame::NextQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    GetMiniGameHost().ClearActivePlayer();
    m_questionHud->SetVisible(false);
    ResetYesNo();
    SetShowBackground(false);
    const std::int32_t first = GetPlayer(0)->GetPoints();
    // Comparing one score with the limit is enough, as the other must equal it.
    if (first >= WINNING_POINTS && first == GetPlayer(1)->GetPoints())
        ShowTieBreaker();
    VoiceOverId voiceOver = VoiceOverId::ID_NEXT;
    // The count is 0 only until the first ShowQuestionEnter raises it, so the music starts once
    // and the opening line is spoken once per game.
    if (m_statementCount == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_01", true);
        voiceOver = VoiceOverId::ID_FIRST;
    }
    GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
    QueueVoiceEvent(kStimmtsNextQuestionVoiceFinished);
}

void StimmtsMiniGame::ShowQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    ++m_statementCount;
    QuizSystem& questions = GetQuizSystem();
    // Must come before the row is read: ReadStimmtsStatement returns whatever question is current.
    questions.NextQuestion();
    const StimmtsStatement row = ReadStimmtsStatement(questions);
    GetAi().SetRightAnswer(row.truthValue);
    // The reaction time starts while the statement is still being read, but CheckBuzz is first
    // asked in SHOW ANSWERS, so part of the time may already have passed when the buttons open.
    GetAi().StartBuzzTimer();
    m_questionHud->SetQuestionText(Text(row.statement.GetCString()));
    m_questionHud->SetVisible(true);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
    m_yesNoHud->SetVisible(true);
    SetShowBackground(true);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        PlayThinkAnimation(GetPlayer(index));
        // Without this, the last statement's choices would still stand, UpdateAnswers would skip
        // both players and the new statement would end at once.
        m_choice[static_cast<std::size_t>(index)] = CHOICE_NONE;
    }
    // The statement on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz question %d %s", m_statementCount, row.statement.GetCString());
    PlayVoiceOver(row.voiceOver);
    QueueVoiceEvent(kStimmtsQuestionVoiceFinished);
}

void StimmtsMiniGame::ShowAnswersEnter()
{
    ShowScene("SCENE_CENTER");
    // Nothing waits for an event from this timer; UpdateAnswers polls it and starts it again after
    // each reminder.
    GetStateTimer()->Start(GetTunables().noBuzzTimeout, String());
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetActive(true);
    if (GetPlayer(0)->IsHuman() && GetPlayer(1)->IsHuman())
        GetMiniGameHost().ShowTutorialTexts(0, 1, false);
    else
        GetMiniGameHost().ShowTutorialText(0, false);
    // The answer buttons opening on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz answers open");
}

// Takes at most one choice from each player and lets both choose in the same frame. The state ends
// only when neither choice is CHOICE_NONE, with no time limit on a human.
void StimmtsMiniGame::UpdateAnswers(float /*dt*/)
{
    Timer& reminder = *GetStateTimer();
    if (reminder.IsExpired())
    {
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_YOURTURN, 0.0f, 0);
        reminder.Start(GetTunables().noBuzzTimeout, String());
    }
    for (std::int32_t index = 0; index < 2; ++index)
    {
        std::int32_t& choice = m_choice[static_cast<std::size_t>(index)];
        // The first choice is final: later button presses of this player are not looked at, and
        // the steps after the choice run once per statement.
        if (choice != CHOICE_NONE)
            continue;
        Player* player = GetPlayer(index);
        if (player->IsComputer())
        {
            if (GetAi().CheckBuzz())
                choice = GetAi().ChooseAnswer() != 0 ? CHOICE_YES : CHOICE_NO;
        }
        else
        {
            InputController& input = *InputController::GetInstance();
            const auto controller = static_cast<std::int32_t>(player->GetController());
            // Yes is asked first, so a player holding both buttons in the same frame answers yes.
            if (input.GetValue(ACTION_YES, controller, 0) > 0.0f)
                choice = CHOICE_YES;
            else if (input.GetValue(ACTION_NO, controller, 0) > 0.0f)
                choice = CHOICE_NO;
        }
        if (choice == CHOICE_NONE)
            continue;
        // The choice the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("quiz choice %d %s", index, choice == CHOICE_YES ? "yes" : "no");
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetActive(false);
        GetSoundManager().PlaySoundDelayed("sfx_giveanswer", 0.0f, 1);
        if (index == 0 && player->IsHuman())
            AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, reminder.GetElapsed());
    }
    if (m_choice[0] != CHOICE_NONE && m_choice[1] != CHOICE_NONE)
    {
        PlayIdleOnPlayers(true);
        PostEvent(kStimmtsBothPlayersHaveChosen);
    }
}

void StimmtsMiniGame::ShowSolutionEnter()
{
    GetMiniGameHost().HideTutorial();
    GetStateTimer()->Stop();
    // No NextQuestion call has come since ShowQuestionEnter, so this is the row the players
    // answered.
    const StimmtsStatement row = ReadStimmtsStatement(GetQuizSystem());
    m_questionHud->SetQuestionText(Text(row.solution.GetCString()));
    m_questionHud->SetVisible(true);
    SetShowBackground(true);
    const bool truth = row.IsTrue();
    // 2 marks the button that was correct and 1 the other, whatever the players chose.
    m_yesNoHud->SetAnswerStateYes(truth ? 2 : 1);
    m_yesNoHud->SetAnswerStateNo(truth ? 1 : 2);
    ShowChoiceIcons();

    std::array<bool, 2> right{};
    // Right when "chose yes" and "is true" agree: with a false statement, no gives false == false,
    // which is right, and yes gives true == false, which is wrong.
    for (std::int32_t index = 0; index < 2; ++index)
        right[static_cast<std::size_t>(index)] = (m_choice[static_cast<std::size_t>(index)] == CHOICE_YES) == truth;
    Player* first = GetPlayer(0);
    Player* second = GetPlayer(1);
    // A wrong answer by the scoring's own rule (any non-zero truth is true), so that a truth written as 5
    // does not count every answer as wrong.
    if (!right[0] && first->IsHuman())
        AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
    // The two checks are independent, so two wrong answers give both sides a point: 3 to 3 becomes
    // 4 to 4, and the tie-breaker follows.
    if (!right[0])
        AddPoint(second);
    if (!right[1])
        AddPoint(first);
    // The solution on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz solution %s, %s %s", truth ? "true" : "false", right[0] ? "right" : "wrong",
                       right[1] ? "right" : "wrong");

    VoiceOverId verdict = VoiceOverId::ID_PWIN1;
    std::int32_t speaker = 0;
    // Equal results are either both right or both wrong, so one of the two flags picks the verdict
    // and the sound.
    if (right[0] == right[1])
    {
        verdict = right[0] ? VoiceOverId::ID_BCORRECT : VoiceOverId::ID_BWRONG;
        PlayAnswerSound(right[0]);
        if (right[0])
            StimmtsApplause(GetAudience());
        else if (Audience* audience = GetAudience())
            audience->PlaySound("disappointed", 0.0f);
    }
    else
    {
        // When only the first player is right, the values set above stay: ID_PWIN1 for player 0.
        // When only a computer second player is right, the line is addressed to player 0 instead,
        // about the wrong answer.
        if (right[1])
        {
            verdict = second->IsComputer() ? VoiceOverId::ID_PANSWERNO : VoiceOverId::ID_PWIN1;
            speaker = second->IsComputer() ? 0 : 1;
        }
        PlayAnswerSound(true);
        StimmtsApplause(GetAudience());
    }
    PlayVoiceOver(row.solutionVoiceOver);
    GetVoiceApparatus().PlayVoiceOver(verdict, 0.0f, speaker);
    // Queued after the solution's recording and the verdict, as it leads on to the win check.
    QueueVoiceEvent(kStimmtsResultVoiceFinished);
}
