/*
 * Wires the quiz's state machine, loads what a game needs and turns presses into buzz events. The
 * constructor adds the question table and builds the states; LoadContent then makes the host,
 * widgets and panels, which the round states use without a null check, so it has to run before the
 * first round. During play HandleInput looks at both sides while m_buzzersOpen is set and posts
 * PLAYER_BUZZ, and the branch states ask the conditions here where to go next. m_answerIndex and
 * m_buzzingPlayer carry the round's state between these methods and the state callbacks in
 * WerLuegtStates.cpp.
 */
#include "minigames/quiz/werluegt/WerLuegtMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werluegt/WerLuegtAi.h"
#include "minigames/quiz/werluegt/WerLuegtEvents.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudStatement.h"
#include "world/players/Player.h"

FACTORY_REGISTER(MiniGame, WerLuegtMiniGame);

// The question table is named here, ahead of InitQuestions in LoadContent, which reports the file
// as unusable if no row can be read.
WerLuegtMiniGame::WerLuegtMiniGame() : m_reactionClock(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

WerLuegtMiniGame::~WerLuegtMiniGame() = default;

// Creates all states first and links them afterwards. A branch state takes its two targets when it
// is made, so those targets must already exist: the timeout and next-answer states come before WAS
// LAST ANSWER, both results before WAS ANSWER CORRECT and NEXT ROUND before IS GAME OVER.
void WerLuegtMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = WerLuegtMiniGame;
    namespace e = WerLuegtEvents;
    State* startRound = AddEventDrivenState("START ROUND", Enter(this, &Self::StartRoundEnter), Update(), Enter());
    State* firstAnswer = AddTransitionState("FIRST ANSWER", Enter(this, &Self::FirstAnswerEnter), Enter());
    State* waiting = AddEventDrivenState("WAITING FOR BUZZ", Enter(this, &Self::WaitingEnter),
                                         Update(this, &Self::WaitingUpdate), Enter(this, &Self::WaitingExit));
    State* nextAnswer = AddTransitionState("NEXT ANSWER", Enter(this, &Self::NextAnswerEnter), Enter());
    State* timeoutLastAnswer =
        AddEventDrivenState("TIMEOUT LAST ANSWER", Enter(this, &Self::TimeoutLastAnswerEnter), Update(), Enter());
    // The first target is taken when the condition holds, the second when it does not: after the
    // last answer the round times out, otherwise the next answer shows.
    State* wasLastAnswer = AddBranchState("WAS LAST ANSWER", BranchState::Condition(this, &Self::LastAnswerCondition),
                                          timeoutLastAnswer, nextAnswer);
    State* playerBuzzed = AddTimerState("PLAYER BUZZED", Enter(this, &Self::PlayerBuzzedEnter), Update(), Enter(), BUZZ_SECONDS);
    State* correctAnswer = AddEventDrivenState("CORRECT ANSWER", Enter(this, &Self::CorrectAnswerEnter), Update(), Enter());
    State* wrongAnswer = AddEventDrivenState("WRONG ANSWER", Enter(this, &Self::WrongAnswerEnter), Update(), Enter());
    State* wasAnswerCorrect = AddBranchState("WAS ANSWER CORRECT", BranchState::Condition(this, &Self::AnswerCorrectCondition),
                                             correctAnswer, wrongAnswer);
    State* nextRound = AddEventDrivenState("NEXT ROUND", Enter(this, &Self::NextRoundEnter), Update(), Enter());
    State* isGameOver = AddBranchState("IS GAME OVER", BranchState::Condition(this, &Self::GameOverCondition),
                                       GetFinalWideshotState(), nextRound);

    GetReadyUpState()->SetTransition(startRound, MINIGAME_EVENT_READY_UP_FINISHED);
    startRound->SetTransition(firstAnswer, e::QUESTION_VOICE_OVER);
    // StartRoundEnter posts this instead of starting a voice-over, so no state that needs a
    // current question is entered.
    startRound->SetTransition(GetFinalWideshotState(), e::NO_QUESTIONS);
    // FirstAnswerEnter, NextAnswerEnter and PlayerBuzzedEnter post no event of their own, so the
    // transitions out of their states carry an empty event name.
    firstAnswer->SetTransition(waiting, String());
    waiting->SetTransition(wasLastAnswer, e::BUZZ_TIMEOUT);
    waiting->SetTransition(playerBuzzed, e::PLAYER_BUZZ);
    nextAnswer->SetTransition(waiting, String());
    // A timeout skips IS GAME OVER because it gives no point: the score is the one that already
    // let this round start.
    timeoutLastAnswer->SetTransition(nextRound, e::TIMEOUT_VOICE_FINISHED);
    playerBuzzed->SetTransition(wasAnswerCorrect, String());
    correctAnswer->SetTransition(isGameOver, e::RESULT_VOICE_FINISHED);
    wrongAnswer->SetTransition(isGameOver, e::RESULT_VOICE_FINISHED);
    nextRound->SetTransition(startRound, e::NEXT_ROUND_VOICE_FINISHED);
}

// The order matters: settings first, then questions, then the host, who is built on both. Widgets
// and panels start hidden and are shown by the state callbacks.
void WerLuegtMiniGame::LoadContent()
{
    // A game made without its own settings (a tool or a test) plays with the built-in values rather than
    // read through a missing object.
    if (auto* tunables = dynamic_cast<WerLuegtMiniGameInfo*>(GetInfo()))
        m_tunables = tunables;
    const String folder = GetGameFolder();
    QuizSystem& questions = GetQuizSystem();
    // A failure here is only logged and loading goes on. StartRoundEnter later finds no answers
    // and leads the game to its end.
    if (!questions.InitQuestions(ANSWER_COUNT, CORRECT_COUNT))
        LogDataProblem("%s: '%s' holds no usable question; the game ends without points", GetName(),
                       questions.GetQuestionFile().GetCString());

    // The host is handed the settings object m_tunables points to at this moment, so the pointer
    // has to be settled before this line.
    m_host = std::make_unique<WerLuegtAi>(questions, *m_tunables);
    // The show hands the difficulty over with the host before the opponent exists.
    m_host->SetDifficulty(GetDifficulty());

    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    AddHudElement(m_questionHud);
    m_statementHud = new HudStatement();
    m_statementHud->SetVisible(false);
    AddHudElement(m_statementHud);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetVisible(false);
            panel->SetPointsVisible(true);
            // The full panel matches the end of the game: MAX_POINTS is 5, and GAME_OVER_ABOVE is
            // 4, so the fifth point is the deciding one.
            panel->SetMaxPoints(MAX_POINTS);
            panel->SetPoints(0);
        }
    }
    // Making a side active moves no pointer: nothing here is pointed at, and each buzz would otherwise
    // throw the pointer to the buzzing side's raw pointer position.
    for (std::int32_t index = 0; index < 2; ++index)
        if (Player* player = GetPlayer(index))
            player->SetMovesPointer(false);
    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);
}

void WerLuegtMiniGame::Unload()
{
    // From here on HandleInput, GameUpdate and OnDifficultyChanged find no host and skip him.
    m_host.reset();
    // The players go on to other games, which expect the pointer to follow them.
    for (std::int32_t index = 0; index < 2; ++index)
        if (Player* player = GetPlayer(index))
            player->SetMovesPointer(true);
}

void WerLuegtMiniGame::OnDifficultyChanged(std::int32_t difficulty)
{
    // Before LoadContent there is no host to tell; he then gets the value from GetDifficulty when
    // he is made.
    if (m_host != nullptr)
        m_host->SetDifficulty(difficulty);
}

bool WerLuegtMiniGame::IsClearLead() const
{
    return HasClearLead(MAX_POINTS);
}

void WerLuegtMiniGame::OnFinalWideshot()
{
    HideQuestionWidgets();
}

// Used by the timeout, the next round and the final wideshot. The widget pointers are null until
// LoadContent has run, hence the checks.
void WerLuegtMiniGame::HideQuestionWidgets()
{
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    if (m_statementHud != nullptr)
        m_statementHud->SetVisible(false);
    SetShowBackground(false);
}

// Player one is looked at first, so it wins a buzz in the same frame.
void WerLuegtMiniGame::HandleInput(float /*dt*/)
{
    // Open only between WaitingEnter and WaitingExit, so a press while the question is read or a
    // result plays is dropped.
    if (!m_buzzersOpen)
        return;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        if (player == nullptr)
            continue;
        // A computer side buzzes by the host's plan, a human side by its button. A computer side
        // without a host does not buzz.
        const bool buzzed = player->IsComputer() ? m_host != nullptr && m_host->ShouldBuzz() : player->IsButtonPressed();
        if (!buzzed)
            continue;
        // Set before the event is posted, since PlayerBuzzedEnter and the result states work on
        // this player without checking it for null.
        m_buzzingPlayer = player;
        PostEvent(WerLuegtEvents::PLAYER_BUZZ);
        // Stops at the first buzz, so one frame posts at most one PLAYER_BUZZ and the second side
        // cannot replace the first.
        return;
    }
}

void WerLuegtMiniGame::GameUpdate(float dt)
{
    QuizMiniGame::GameUpdate(dt);
    // Runs the host's reaction delay down; HandleInput reads the outcome through ShouldBuzz.
    if (m_host != nullptr)
        m_host->Update(dt);
}

// Asked by IS GAME OVER after a point has been given. A normal game goes on at 4:3 and ends at
// 5:3. A tryout goes on at 1:1, as 2 is not more than TRYOUT_POINTS, and ends at 2:1. A missing
// player counts as 0 points.
bool WerLuegtMiniGame::IsGameOver() const
{
    const std::int32_t first = GetPlayer(0) != nullptr ? GetPlayer(0)->GetPoints() : 0;
    const std::int32_t second = GetPlayer(1) != nullptr ? GetPlayer(1)->GetPoints() : 0;
    return (IsTryout() && first + second > TRYOUT_POINTS) || first > GAME_OVER_ABOVE || second > GAME_OVER_ABOVE;
}

bool WerLuegtMiniGame::IsAnswerCorrect() const
{
    // Judges the answer on screen: m_answerIndex moves only in FirstAnswerEnter and
    // NextAnswerEnter, so it still names the buzzed answer in the result states.
    return GetQuizSystem().GetAnswer(m_answerIndex).correct;
}

bool WerLuegtMiniGame::IsLastAnswer() const
{
    // With ten answers this holds from index 9 on (9 + 1 >= 10), while index 8 still leads to one
    // more answer.
    return m_answerIndex + 1 >= GetQuizSystem().GetAnswerCount();
}

std::int32_t WerLuegtMiniGame::BuzzingSpeaker() const
{
    // The voice channel of the buzzing side: 1 for the second player, 0 for the first and also
    // when nobody has buzzed yet.
    return m_buzzingPlayer != nullptr && IsSecondPlayer(m_buzzingPlayer) ? 1 : 0;
}

// Adds to the player's own count, which IsGameOver reads, then refreshes both panels from the
// players, so the display keeps no score of its own. The player must not be null.
void WerLuegtMiniGame::AddPoint(Player* player)
{
    player->SetPoints(player->GetPoints() + 1);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index); panel != nullptr && GetPlayer(index) != nullptr)
            panel->SetPoints(GetPlayer(index)->GetPoints());
}

// Callers start their voice-over first and queue the event after it. The event is what moves an
// event-driven state on, so a state that leaves it out would stay where it is.
void WerLuegtMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}
