/*
 * Runs the estimation quiz as a state machine paced by voice recordings: an event queued behind
 * the speech starts the next step. m_inputPlayer says whose turn it is and m_estimate collects the
 * numbers, so a round is settled once neither entry is SCHAETZEN_NOT_GIVEN. A human's number
 * arrives through the numpad callbacks, the computer's through EstimateForAi, and both kinds of
 * turn end in EndTurn. ShowResult then gives out any point, and two branch states choose between
 * another question and the final wideshot. The states use the HUD pointers unchecked, so
 * LoadContent must come first.
 */
#include "minigames/quiz/schaetzen/SchaetzenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/core/TimerState.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/numpad/NumPadQuiz.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudNumPad.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudTimeStatistics.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <string>

FACTORY_REGISTER(MiniGame, SchaetzenMiniGame);

namespace
{
// Each event is posted or queued by a state method and named again in a transition in
// BuildStateMachine. A name that matches no transition would leave the machine waiting in its
// state.
constexpr const char* kSchaetzenNextQuestionVoiceFinished = "SCHAETZEN_EVENT_NEXT_QUESTION_VOICE_FINISHED";
constexpr const char* kSchaetzenQuestionVoiceFinished = "SCHAETZEN_EVENT_QUESTION_VOICE_FINISHED";
constexpr const char* kSchaetzenNextPlayerVoiceFinished = "SCHAETZEN_EVENT_NEXT_PLAYER_VOICE_FINISHED";
constexpr const char* kSchaetzenAnswerDelay = "SCHAETZEN_EVENT_ANSWER_DELAY";
constexpr const char* kSchaetzenBothPlayersHaveChosen = "SCHAETZEN_EVENT_BOTH_PLAYERS_HAVE_CHOSEN";
constexpr const char* kSchaetzenResultVoiceFinished = "SCHAETZEN_EVENT_RESULT_VOICE_FINISHED";
constexpr const char* kSchaetzenSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/SchaetzenMiniGame/";

Text SchaetzenNumber(std::int64_t number)
{
    return Text(std::to_string(number).c_str());
}

void SchaetzenApplause(Audience* audience)
{
    if (audience == nullptr)
        return;
    audience->StartCheering(0.75f, 4.0f);
    audience->PlaySound("clap_med", 0.0f);
}
} // namespace

SchaetzenMiniGame::SchaetzenMiniGame()
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

SchaetzenMiniGame::~SchaetzenMiniGame() = default;

// Targets are created before the branches that need them: nextQuestion, then the tryout branch,
// then the winner branch. After a result the winner is therefore checked first and the tryout
// limit second.
void SchaetzenMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = SchaetzenMiniGame;
    State* nextQuestion = AddEventDrivenState("NEXT QUESTION", Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* showQuestion = AddEventDrivenState("SHOW QUESTION", Enter(this, &Self::ShowQuestionEnter), Update(), Enter());
    State* showInput = AddEventDrivenState("SHOW_INPUT", Enter(this, &Self::ShowInputEnter), Update(), Enter(this, &Self::ShowInputExit));
    // The estimate appears on entry and stays on the pad for 1.5 seconds before CLOSE NUMPAD ends
    // the turn.
    State* showAiInput = AddTimerState("SHOW AI INPUT", Enter(this, &Self::EstimateForAi), Update(), Enter(), AI_TYPING_SECONDS);
    State* closeNumPad = AddEventDrivenState("CLOSE NUMPAD", Enter(this, &Self::EndTurn), Update(), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowResult), Update(), Enter());
    State* isTryoutOver = AddBranchState("BRANCH IS TRYOUT OVER", Condition(this, &Self::IsTryoutOverCondition),
                                         GetFinalWideshotState(), nextQuestion);
    State* hasWon = AddBranchState("BRANCH HAS ONE PLAYER WON", Condition(this, &Self::HasOnePlayerWonCondition),
                                   GetFinalWideshotState(), isTryoutOver);

    // The tryout branch is also the way in, because its condition holds when no questions are
    // ready; going straight to NEXT QUESTION would start a round without a table.
    GetReadyUpState()->SetTransition(isTryoutOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(showQuestion, kSchaetzenNextQuestionVoiceFinished);
    showQuestion->SetTransition(showInput, kSchaetzenQuestionVoiceFinished);
    // Each entry to SHOW_INPUT switches sides. A human's turn ends within this state and the
    // computer's in CLOSE NUMPAD, so both states carry the next-player and both-chosen
    // transitions.
    showInput->SetTransition(showInput, kSchaetzenNextPlayerVoiceFinished);
    showInput->SetTransition(showAiInput, kSchaetzenAnswerDelay);
    showInput->SetTransition(showSolution, kSchaetzenBothPlayersHaveChosen);
    showAiInput->SetTransition(closeNumPad, String());
    closeNumPad->SetTransition(showInput, kSchaetzenNextPlayerVoiceFinished);
    closeNumPad->SetTransition(showSolution, kSchaetzenBothPlayersHaveChosen);
    showSolution->SetTransition(hasWon, kSchaetzenResultVoiceFinished);
}

const SchaetzenMiniGameInfo& SchaetzenMiniGame::GetSettings() const
{
    return *m_settings;
}

// Callers start their recordings first and queue the event afterwards, so that it comes behind the
// speech it has to wait for.
void SchaetzenMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}

void SchaetzenMiniGame::OnTutorialClosed()
{
    HotspotManager::GetInstance()->SetActiveElement(m_numPad);
}

bool SchaetzenMiniGame::IsClearLead() const
{
    return HasClearLead(WINNING_POINTS);
}

void SchaetzenMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "estimation");
    m_questionsReady = LoadNumPadQuizTables(*this, VOICE_TABLE);
    CreateHud();
    m_decider = false;
}

void SchaetzenMiniGame::CreateHud()
{
    FlashFile::SetInputEnabled(false);
    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    m_questionHud->SetCharacterCount(-1);
    AddHudElement(m_questionHud);

    m_numPad = AddNumPadQuizPad(*this, Delegate<void, const String&>(this, &SchaetzenMiniGame::OnNumPadValue),
                                Delegate<void>(this, &SchaetzenMiniGame::CloseNumPad));
    m_numPad->SetDrawOrder(NUMPAD_DRAW_ORDER);

    m_resultHud = new HudTimeStatistics();
    m_resultHud->SetGoalTimeVisible(true);
    m_resultHud->SetVisible(false);
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    m_resultHud->SetFirstName(first->GetName());
    m_resultHud->SetPlayerIcon1(first->GetCharacterNumber());
    m_resultHud->SetFirstDifferenceVisible(true);
    m_resultHud->SetSecondName(second->GetName());
    m_resultHud->SetPlayerIcon2(second->GetCharacterNumber());
    m_resultHud->SetSecondDifferenceVisible(true);
    AddHudElement(m_resultHud);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetPointStyle(0);
            panel->SetMaxPoints(WINNING_POINTS);
        }
}

void SchaetzenMiniGame::LoadSounds()
{
    QuizMiniGame::LoadSounds();
    GetSoundManager().RegisterSound(kSchaetzenSoundFolder, "sfx_giveanswer");
}

void SchaetzenMiniGame::UpdateScene()
{
    QuizMiniGame::UpdateScene();
    // Writes the hit rates into the quiz AI on every scene update, so that RollHit in
    // EstimateForAi works with this game's settings.
    GetSettings().ApplyTo(GetAi());
}

void SchaetzenMiniGame::OnFinalWideshot()
{
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    if (m_numPad != nullptr)
        m_numPad->SetVisible(false);
    if (m_resultHud != nullptr)
        m_resultHud->SetVisible(false);
    // A value or close that the pad sends during the final shot is ignored from here on.
    m_padOpen = false;
    SetShowBackground(false);
}

void SchaetzenMiniGame::OnNumPadValue(const String& text)
{
    // A value the pad sends outside a human's turn would overwrite an estimate already given.
    if (!m_padOpen || m_inputPlayer == nullptr)
        return;
    GetSoundManager().PlaySoundDelayed("sfx_click", 0.0f, 1);
    // Each value sent replaces the side's last one, so what counts is the text at the moment of
    // closing.
    m_estimate[IsFirstPlayer(m_inputPlayer) ? 0 : 1] = SchaetzenEstimateOf(text);
}

void SchaetzenMiniGame::CloseNumPad()
{
    // The pad's close button counts only during a human's turn (the computer's turn closes it through
    // CLOSE NUMPAD): a late second close would end a turn twice and post its event again.
    if (m_padOpen)
        EndTurn();
}

// Called from CloseNumPad for a human and on entering CLOSE NUMPAD for the computer. Without an
// input player, as before the first question, there is no turn to end.
void SchaetzenMiniGame::EndTurn()
{
    if (m_inputPlayer == nullptr)
        return;
    // Cleared early because m_inputPlayer keeps naming this side until the next turn starts; the
    // flag alone stops further pad callbacks.
    m_padOpen = false;
    GetSoundManager().PlaySoundDelayed("sfx_buttonpress", 0.0f, 1);
    const std::int32_t side = IsFirstPlayer(m_inputPlayer) ? 0 : 1;
    // A reference, so giving up is written back into m_estimate. Left as not given, the side would
    // count as still to play in the check below.
    std::int32_t& estimate = m_estimate[static_cast<std::size_t>(side)];
    if (estimate == SCHAETZEN_NOT_GIVEN)
        estimate = SCHAETZEN_GAVE_UP;
    // The estimate the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz estimate %d %d", side, estimate);
    GetMiniGameHost().HideTutorial();
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
    m_numPad->SetVisible(false);
    m_numPad->SetNumPadValue(Text(""));
    if (m_estimate[0] != SCHAETZEN_NOT_GIVEN && m_estimate[1] != SCHAETZEN_NOT_GIVEN)
    {
        PostEvent(kSchaetzenBothPlayersHaveChosen);
        return;
    }
    // The prompt goes to the other side: after side 0 the index is 1 - 0 = 1, after side 1 it is
    // 0.
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_YOURTURN, 0.0f, 1 - side);
    QueueVoiceEvent(kSchaetzenNextPlayerVoiceFinished);
}

// Measures with the state timer, which the computer's turn also needs for its answer delay, so
// this must run before that timer is started again. The flag makes repeated calls do nothing,
// which keeps one turn from being added twice.
void SchaetzenMiniGame::StopMeasuring()
{
    if (!m_measuring)
        return;
    Timer& timer = *GetStateTimer();
    AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, timer.GetElapsed());
    timer.Stop();
    m_measuring = false;
}

void SchaetzenMiniGame::NextQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    GetMiniGameHost().ClearActivePlayer();
    m_questionHud->SetVisible(false);
    m_resultHud->SetVisible(false);
    SetShowBackground(false);
    // Draws the side that types second, since ShowInputEnter moves on to the opponent before each
    // turn. If index 0 is drawn, player two opens the round.
    m_inputPlayer = GetPlayer(g_randomGenerator->GetIndex(2));
    m_numPad->SetAnswerValue(Text(""));
    m_numPad->SetVisible(false);
    m_padOpen = false;
    GetAi().ClearWrongAnswers();
    VoiceOverId voiceOver = VoiceOverId::ID_NEXT;
    // ShowQuestionEnter raises the count later, so it is still 0 ahead of the first question,
    // which starts the music.
    if (m_questionCount == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_01", true);
        voiceOver = VoiceOverId::ID_FIRST;
    }
    GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
    QueueVoiceEvent(kSchaetzenNextQuestionVoiceFinished);
}

void SchaetzenMiniGame::ShowQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    ++m_questionCount;
    QuizSystem& questions = GetQuizSystem();
    questions.NextQuestion();
    m_round = ReadSchaetzenRound(questions);
    m_resultHud->SetGoalTime(Text(m_round.answerText.GetCString()));
    m_questionHud->SetQuestionText(Text(m_round.question.GetCString()));
    m_questionHud->SetVisible(true);
    SetShowBackground(true);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
    m_numPad->SetVisible(false);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        PlayThinkAnimation(GetPlayer(index));
        // Both entries must be reset before the first turn, or EndTurn would find the other side's
        // estimate from the last question and go to the result after one turn.
        m_estimate[static_cast<std::size_t>(index)] = SCHAETZEN_NOT_GIVEN;
    }
    // The question on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz question %d %s", m_questionCount, m_round.question.GetCString());
    PlayVoiceOver(m_round.voiceOver);
    QueueVoiceEvent(kSchaetzenQuestionVoiceFinished);
}

// Needs the m_inputPlayer that NextQuestionEnter has drawn, because each entry simply switches to
// the opponent; two entries per question give both sides one turn.
void SchaetzenMiniGame::ShowInputEnter()
{
    m_inputPlayer = GetMiniGameHost().GetOpponent(m_inputPlayer);
    GetMiniGameHost().SetActivePlayer(m_inputPlayer);
    const bool first = IsFirstPlayer(m_inputPlayer);
    ShowScene(first ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    PlayThinkAnimation(m_inputPlayer);
    Timer& timer = *GetStateTimer();
    if (m_inputPlayer->IsComputer())
    {
        StopMeasuring();
        GetMiniGameHost().HideTutorial();
        FlashFile::SetInputEnabled(false);
        timer.Start(GetSettings().aiAnswerDelay, kSchaetzenAnswerDelay);
    }
    else
    {
        FlashFile::SetInputEnabled(true);
        GetMiniGameHost().ShowTutorialText(0, false);
        if (first)
        {
            // The timer serves as a stopwatch for the answer-time statistic, kept only for a human
            // player one. It runs until the next turn or the result calls StopMeasuring.
            timer.Start(HUMAN_TURN_SECONDS, String());
            m_measuring = true;
        }
        else
            StopMeasuring();
        m_padOpen = true;
    }
    m_numPad->SetNumPadValue(Text(""));
    m_numPad->SetVisible(true);
    // The number pad on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("numpad open player %d", first ? 1 : 2);
}

void SchaetzenMiniGame::ShowInputExit()
{
    GetMiniGameHost().HideTutorial();
}

// Takes the right answer on a hit, otherwise a number that misses it by a random percentage,
// upwards or downwards, rounded with the round's limits in hand.
void SchaetzenMiniGame::EstimateForAi()
{
    if (m_inputPlayer == nullptr || !m_inputPlayer->IsComputer())
        return;
    const std::size_t side = IsFirstPlayer(m_inputPlayer) ? 0 : 1;
    QuizAi& ai = GetAi();
    std::int32_t estimate = m_round.answer;
    if (!ai.RollHit())
    {
        const SchaetzenMiniGameInfo& settings = GetSettings();
        const auto d = static_cast<std::size_t>(GetDifficulty());
        const auto low = static_cast<float>(settings.estimationPercentMin[d]);
        const auto high = static_cast<float>(settings.estimationPercentMax[d]);
        // Spreads the draw over the difficulty's range: with limits of 10 and 30 and a draw of
        // 0.5, the miss is 10 + 0.5 * 20 = 20 percent.
        const float percent = low + g_randomGenerator->GetFloat() * (high - low);
        const SchaetzenMiss miss = SchaetzenMissCandidates(m_round.answer, m_round.lowest, m_round.highest, percent);
        // A forced direction is obeyed, above 0 meaning up and below 0 meaning down; only at 0
        // does chance decide between the two candidates.
        bool up = miss.forced > 0;
        if (miss.forced == 0)
            up = g_randomGenerator->GetFloat() > 0.5f;
        estimate = SchaetzenRoundEstimate(up ? miss.up : miss.down, m_round.lowest, m_round.highest);
    }
    // Stored directly, because OnNumPadValue drops values while m_padOpen is false, as it is in
    // the computer's turn. EndTurn then finds a number in place.
    m_estimate[side] = estimate;
    m_numPad->SetNumPadValue(SchaetzenNumber(estimate));
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
}

void SchaetzenMiniGame::AddPoint(std::int32_t player)
{
    Player* scorer = GetPlayer(player);
    scorer->SetPoints(scorer->GetPoints() + 1);
    if (HudPlayer* panel = GetHudPlayer(player))
        panel->SetPoints(scorer->GetPoints());
}

void SchaetzenMiniGame::ShowResult()
{
    // If player one typed last, no later turn has stopped the measurement, so it ends here.
    if (m_inputPlayer != nullptr && IsFirstPlayer(m_inputPlayer) && m_inputPlayer->IsHuman())
        StopMeasuring();
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
    PlayIdleOnPlayers(true);

    const SchaetzenOutcome outcome = DecideSchaetzen(m_estimate[0], m_estimate[1], m_round.answer);
    // The dashes remain for a side whose estimate is not to be shown, and for both sides when the
    // verdict is TieFirstGaveUp.
    std::array<Text, 2> shownEstimate{Text("-"), Text("-")};
    std::array<Text, 2> shownDistance{Text("-"), Text("-")};
    const bool someoneWon = outcome.verdict == SchaetzenVerdict::FirstWins || outcome.verdict == SchaetzenVerdict::SecondWins;
    for (std::size_t side = 0; side < 2; ++side)
        if (outcome.shown[side] && (outcome.verdict == SchaetzenVerdict::Tie || someoneWon))
        {
            shownEstimate[side] = SchaetzenNumber(m_estimate[side]);
            shownDistance[side] = SchaetzenNumber(outcome.distance[side]);
        }
    VoiceOverId voiceOver = VoiceOverId::ID_TIENOPOINT;
    std::int32_t speaker = 0;
    Audience* audience = GetAudience();
    if (outcome.verdict == SchaetzenVerdict::TieFirstGaveUp)
    {
        PlayAnswerSound(false);
        if (audience != nullptr)
            audience->PlaySound("disappointed", 0.0f);
    }
    else if (outcome.verdict == SchaetzenVerdict::Tie)
    {
        PlayAnswerSound(true);
        SchaetzenApplause(audience);
    }
    else
    {
        const std::int32_t winner = outcome.verdict == SchaetzenVerdict::FirstWins ? 0 : 1;
        AddPoint(winner);
        // Counts only for a human player one who lost with an estimate on display; ties add
        // nothing.
        if (winner == 1 && outcome.shown[0] && GetPlayer(0)->IsHuman())
            AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
        const bool host = GetPlayer(winner)->IsTamo();
        if (outcome.exact)
            voiceOver = host ? VoiceOverId::ID_SCHA_CORRECTT : VoiceOverId::ID_SCHA_CORRECT;
        else
            voiceOver = host ? VoiceOverId::ID_SCHA_CLOSET : VoiceOverId::ID_SCHA_CLOSE;
        speaker = winner;
        PlayAnswerSound(true);
        SchaetzenApplause(audience);
    }
    // Indexed by the verdict's numeric value, so the order must follow the SchaetzenVerdict
    // enumeration.
    const char* verdicts[] = {"tie, player 1 gave up", "tie", "player 1", "player 2"};
    // The result on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz result %d %d of %d: %s", m_estimate[0], m_estimate[1], m_round.answer,
                       verdicts[static_cast<std::size_t>(outcome.verdict)]);

    m_resultHud->SetVisible(true);
    m_resultHud->SetFirstColor(outcome.colour[0]);
    m_resultHud->SetFirstTime(shownEstimate[0]);
    m_resultHud->SetFirstDifference(shownDistance[0]);
    m_resultHud->SetSecondTime(shownEstimate[1]);
    m_resultHud->SetSecondDifference(shownDistance[1]);
    m_resultHud->SetSecondColor(outcome.colour[1]);
    ShowScene("SCENE_CENTER");

    // The tryout's last question plays a closing line in place of the solution and verdict
    // recordings. The result event is queued either way, as SHOW SOLUTION has no other transition
    // set up here.
    if (IsTryout() && m_questionCount >= TRYOUT_QUESTIONS)
    {
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_PROBEFIN, 0.0f, 0);
        QueueVoiceEvent("EVENT_ID_HOST_CONGRATS_FINAL_FINISHED");
    }
    else
    {
        PlayVoiceOver(m_round.solutionVoiceOver);
        GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, speaker);
    }
    QueueVoiceEvent(kSchaetzenResultVoiceFinished);
}

// More than a query: it can start the decider and clear the scores, so call it once per result.
bool SchaetzenMiniGame::HasOnePlayerWon()
{
    const std::int32_t first = GetPlayer(0)->GetPoints();
    const std::int32_t second = GetPlayer(1)->GetPoints();
    // The decider starts from 0:0, so the first point, as in 1:0, ends the game, while a tie keeps
    // the scores equal and play goes on.
    if (m_decider)
        return first != second;
    // Counts the sides at the target: 4:3 gives 0 and the game goes on, 5:3 gives 1 and ends it,
    // and only 2 falls through to the decider.
    const std::int32_t reached = (first >= WINNING_POINTS ? 1 : 0) + (second >= WINNING_POINTS ? 1 : 0);
    if (reached < 2)
        return reached == 1;
    m_decider = true;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetPointsVisible(false);
            panel->SetPoints(0);
        }
        // The players' own points must go back too, since the next call compares those and not the
        // panels.
        GetPlayer(index)->SetPoints(0);
    }
    // The decider round the screen announces, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz decider");
    return false;
}

bool SchaetzenMiniGame::IsTryoutOver() const
{
    // Also true in a full game when no questions are ready, which sends the ready-up straight to
    // the final wideshot.
    return !m_questionsReady || (IsTryout() && m_questionCount >= TRYOUT_QUESTIONS);
}
