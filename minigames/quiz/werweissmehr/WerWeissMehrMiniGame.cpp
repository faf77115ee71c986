/*
 * Runs a quiz in which two sides take turns picking right answers from one board. The constructor
 * wires the states; after that the entry callbacks do the work, and mostly a posted event moves
 * the game on. A pick comes from OnAnswerClicked for a human or from ShowAnswersUpdate for the
 * computer, and both leave it in m_chosenAnswer and post the same event, so WasCorrect judges them
 * alike. m_openRight holds the right answers not yet found: it shrinks with each right pick, sets
 * the computer's chance and tells when the board is exhausted.
 */
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGame.h"

#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/core/TransitionState.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrBoard.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGameInfo.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "minigames/quiz/common/turns/QuizTurns.h"
#include "minigames/quiz/werweissmehr/WerWeissMehrPick.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudCheckAnswers.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

#include <algorithm>

FACTORY_REGISTER(MiniGame, WerWeissMehrMiniGame);

namespace
{
// Each name is used twice, once by the code that posts it and once by a transition in
// BuildStateMachine; a state whose event has no matching transition would never be left.
constexpr const char* kWerWeissMehrNextQuestionVoiceFinished = "WERWEISSMEHR_EVENT_NEXT_QUESTION_VOICE_FINISHED";
constexpr const char* kWerWeissMehrQuestionVoiceFinished = "WERWEISSMEHR_EVENT_QUESTION_VOICE_FINISHED";
constexpr const char* kWerWeissMehrAnswerClicked = "WERWEISSMEHR_EVENT_ANSWER_CLICKED";
constexpr const char* kWerWeissMehrCongratsVoiceFinished = "WERWEISSMEHR_EVENT_CONGRATS_VOICE_FINISHED";
constexpr const char* kWerWeissMehrTieVoiceFinished = "WERWEISSMEHR_EVENT_TIE_VOICE_FINISHED";
constexpr const char* kWerWeissMehrWrongVoiceFinished = "WERWEISSMEHR_EVENT_WRONG_VOICE_FINISHED";

bool WerWeissMehrContains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

WerWeissMehrMiniGame::WerWeissMehrMiniGame() : m_turnClock(CreateTimer())
{
    // The question file has to be known before LoadContent calls InitQuestions.
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    m_openRight.reserve(RIGHT_ANSWERS);
    m_wrong.reserve(ANSWER_COUNT - RIGHT_ANSWERS);
    BuildStateMachine();
}

WerWeissMehrMiniGame::~WerWeissMehrMiniGame() = default;

// Creates all states first and the event transitions last. A branch takes its two targets when it
// is added, the one for a true condition first, so the branches are built from the end of the flow
// backwards: IS TRYOUT OVER has to exist before ARE CORRECT LEFT can name it.
void WerWeissMehrMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = WerWeissMehrMiniGame;
    State* nextQuestion = AddEventDrivenState("NEXT QUESTION", Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* readQuestion = AddEventDrivenState("READ QUESTION", Enter(this, &Self::ReadQuestionEnter), Update(), Enter());
    State* showAnswers = AddEventDrivenState("SHOW ANSWERS", Enter(this, &Self::ShowAnswersEnter),
                                             Update(this, &Self::ShowAnswersUpdate), Enter());
    State* answerCorrect = AddTransitionState("ANSWER CORRECT", Enter(this, &Self::AnswerCorrectEnter), Enter());
    State* congratulates =
        AddEventDrivenState("HOST CONGRATULATES", Enter(this, &Self::HostCongratulatesEnter), Update(), Enter());
    State* tie = AddEventDrivenState("TIE", Enter(this, &Self::TieEnter), Update(), Enter());
    State* answerWrong = AddEventDrivenState("ANSWER WRONG", Enter(this, &Self::AnswerWrongEnter), Update(),
                                             Enter(this, &Self::AnswerWrongExit));

    State* hasQuestion = AddBranchState("BRANCH HAS QUESTION", Condition(this, &Self::FindQuestion), nextQuestion,
                                        GetFinalWideshotState());
    State* isGameOver =
        AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), GetFinalWideshotState(), hasQuestion);
    State* isTryoutOver =
        AddBranchState("IS TRYOUT OVER", Condition(this, &Self::IsTryoutOver), GetFinalWideshotState(), tie);
    State* areCorrectLeft =
        AddBranchState("ARE CORRECT LEFT", Condition(this, &Self::AreCorrectLeft), congratulates, isTryoutOver);
    State* wasCorrect = AddBranchState("WAS CORRECT", Condition(this, &Self::WasCorrect), answerCorrect, answerWrong);

    GetReadyUpState()->SetTransition(hasQuestion, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(readQuestion, kWerWeissMehrNextQuestionVoiceFinished);
    readQuestion->SetTransition(showAnswers, kWerWeissMehrQuestionVoiceFinished);
    showAnswers->SetTransition(wasCorrect, kWerWeissMehrAnswerClicked);
    answerCorrect->SetTransition(areCorrectLeft, String());
    // Goes back to SHOW ANSWERS and not to NEXT QUESTION, which would reset the board; entering
    // SHOW ANSWERS is what passes the turn.
    congratulates->SetTransition(showAnswers, kWerWeissMehrCongratsVoiceFinished);
    tie->SetTransition(hasQuestion, kWerWeissMehrTieVoiceFinished);
    answerWrong->SetTransition(isGameOver, kWerWeissMehrWrongVoiceFinished);
}

const WerWeissMehrMiniGameInfo& WerWeissMehrMiniGame::GetSettings() const
{
    // The defaults are static because the method returns a reference, which has to outlive the
    // call.
    static const WerWeissMehrMiniGameInfo kDefaults;
    return m_settings != nullptr ? *m_settings : kDefaults;
}

void WerWeissMehrMiniGame::LoadContent()
{
    // The cast gives null for an info object of another type, and GetSettings then answers with
    // the defaults.
    m_settings = dynamic_cast<WerWeissMehrMiniGameInfo*>(GetInfo());
    QuizTurns::LoadVoiceOvers(*this, VOICE_TABLE);
    QuizSystem& questions = GetQuizSystem();
    // The table must yield a question and the current row must have all 15 answers. If not, the
    // flag stays false and FindQuestion sends the game from READY UP straight to the final
    // wideshot.
    m_questionsReady = questions.InitQuestions(-1, RIGHT_ANSWERS) && questions.GetAnswerCount() == ANSWER_COUNT;
    if (!m_questionsReady)
        LogDataProblem("%s: '%s' holds no question with %d right and %d wrong answers; the game ends without points",
                       GetName(), questions.GetQuestionFile().GetCString(), RIGHT_ANSWERS, ANSWER_COUNT - RIGHT_ANSWERS);

    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    m_questionHud->SetCharacterCount(-1);
    AddHudElement(m_questionHud);
    m_answersHud = new HudCheckAnswers();
    m_answersHud->SetVisible(false);
    m_answersHud->SetVisibleAnswers(ANSWER_COUNT);
    m_answersHud->SetDrawOrder(ANSWERS_DRAW_ORDER);
    // Only clicks on the board come this way; the computer's picks are made in ShowAnswersUpdate.
    m_answersHud->onAnswer = Delegate<void, std::int32_t>(this, &WerWeissMehrMiniGame::OnAnswerClicked);
    AddHudElement(m_answersHud);
    QuizTurns::SetUpPanels(*this);
}

void WerWeissMehrMiniGame::OnTutorialClosed()
{
    QuizTurns::FocusBoard(m_answersHud);
}

bool WerWeissMehrMiniGame::IsClearLead() const
{
    // Only the first player can have a clear lead: 1 to 0 is one, 0 to 1 and 2 to 1 are not.
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && second->GetPoints() == 0 && first->GetPoints() > 0;
}

void WerWeissMehrMiniGame::OnFinalWideshot()
{
    QuizTurns::HideBoards(*this, m_answersHud, m_questionHud);
}

// Stores the pick and posts the event instead of judging it here, so the state machine stays the
// one place that decides what follows. Every rejected click returns before anything is changed.
void WerWeissMehrMiniGame::OnAnswerClicked(std::int32_t index)
{
    const State* state = GetCurrentState();
    // Only the human whose turn it is picks, once: a click in the computer's turn, or a second one
    // before the first is judged, would replace the pick that is judged.
    if (state == nullptr || state->GetName() != String("SHOW ANSWERS") || m_currentPlayer == nullptr ||
        m_currentPlayer->IsComputer() || m_pickTaken)
    {
        Log("%s: a pick while no human has the turn, or after the turn's pick; ignored", GetName());
        return;
    }
    // The index is the board movie's word: one outside the board would mark an answer slot that is not
    // there. A found answer is a pick like any other and, no longer open, a wrong one.
    if (index < 0 || index >= ANSWER_COUNT)
    {
        Log("%s: answer %d is not on the board; ignored", GetName(), index);
        return;
    }
    m_chosenAnswer = index;
    m_pickTaken = true;
    // Input stays off until ShowAnswersEnter hands a human the next turn.
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
    GetMiniGameHost().HideTutorial();
    PostEvent(kWerWeissMehrAnswerClicked);
}

// The next question of the table that has all its answers. A row short of answers would leave holes on
// the board that no pick can find, and the turns could never end; it is skipped (its problem reaches
// standard error), and a table without a full row ends the game at once.
bool WerWeissMehrMiniGame::FindQuestion()
{
    // Once false, the flag stays false: the short circuit keeps a table that has run out from
    // being searched again.
    m_questionsReady = m_questionsReady &&
                       NextUsableQuestion([](const QuizSystem& questions) { return ReadWerWeissMehrBoard(questions).usable; },
                                          "its 15 answers");
    return m_questionsReady;
}

// More than a test: it also stops the turn clock and writes the transcript, so it must run once
// per pick. It has to look the pick up before AnswerCorrectEnter removes it from m_openRight.
bool WerWeissMehrMiniGame::WasCorrect()
{
    QuizTurns::StopTurnClock(*this, m_currentPlayer, *m_turnClock);
    const bool right = WerWeissMehrContains(m_openRight, m_chosenAnswer);
    // The pick the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz pick %d %d %s", IsFirstPlayer(m_currentPlayer) ? 0 : 1, m_chosenAnswer,
                       right ? "right" : "wrong");
    return right;
}

bool WerWeissMehrMiniGame::IsGameOver()
{
    return QuizTurns::IsGameOver(*this, m_questionsRead);
}

// Sets up a fresh board from the row that FindQuestion has just accepted, so the lists hold ten
// and five indices. Question and answers are filled in while hidden; the answers appear in
// ShowAnswersEnter.
void WerWeissMehrMiniGame::NextQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    GetMiniGameHost().ClearActivePlayer();
    FlashFile::SetInputEnabled(false);
    const WerWeissMehrBoard board = ReadWerWeissMehrBoard(GetQuizSystem());
    m_openRight = board.right;
    m_wrong = board.wrong;
    m_questionHud->SetVisible(false);
    m_questionHud->SetQuestionText(Text(board.question.GetCString()));
    m_answersHud->SetVisible(false);
    SetShowBackground(false);
    // Every slot is reset, since the last question may have left it marked as found or wrong.
    for (std::int32_t i = 0; i < ANSWER_COUNT; ++i)
    {
        const auto slot = static_cast<std::uint32_t>(i);
        const bool right = WerWeissMehrContains(m_openRight, i);
        m_answersHud->SetAnswerState(slot, ANSWER_OPEN);
        m_answersHud->SetAnswerText(slot, Text(board.texts[slot].GetCString()));
        m_answersHud->SetHotspotEnabled(i, true);
        Log("Answer %i: %s (%s)", i, board.texts[slot].GetCString(), right ? "Right" : "Wrong");
    }
    QuizTurns::AnnounceQuestion(*this, m_questionsRead, "tension_03", kWerWeissMehrNextQuestionVoiceFinished);
}

void WerWeissMehrMiniGame::ReadQuestionEnter()
{
    // GetIndex(n) is the generator's draw of 0..n-1.
    m_currentPlayer = GetPlayer(g_randomGenerator->GetIndex(2));
    QuizTurns::ReadQuestion(*this, *m_questionHud, m_questionsRead, "quiz", kWerWeissMehrQuestionVoiceFinished);
}

// Starts a turn, both the first of a question and the one after each right pick. The switch of
// sides comes first because the scene, the transcript and the choice between human and computer
// below all depend on the new player.
void WerWeissMehrMiniGame::ShowAnswersEnter()
{
    m_currentPlayer = GetMiniGameHost().GetOpponent(m_currentPlayer);
    // Opens the turn for one pick; without this OnAnswerClicked would reject every click after the
    // question's first pick.
    m_pickTaken = false;
    const bool first = IsFirstPlayer(m_currentPlayer);
    ShowScene(first ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    m_answersHud->SetVisible(true);
    m_currentPlayer->SetActive();
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz turn %d", first ? 0 : 1);
    if (m_currentPlayer->IsComputer())
    {
        // The state timer holds the drawn think time, and ShowAnswersUpdate picks once it has
        // expired. Input is off meanwhile, so the board takes no clicks in the computer's turn.
        GetStateTimer()->Start(GetSettings().GetThinkTime(), String());
        FlashFile::SetInputEnabled(false);
    }
    else
    {
        GetMiniGameHost().ShowTutorialText(0, false);
        FlashFile::SetInputEnabled(true);
    }
    // WasCorrect stops this clock as soon as the turn's pick is judged.
    if (QuizTurns::IsHumanFirstPlayer(*this, m_currentPlayer))
        m_turnClock->Start(TURN_CLOCK_SECONDS, String());
}

// Makes the computer's pick when its think time is over; in a human's turn it does nothing, as
// that pick arrives through OnAnswerClicked.
void WerWeissMehrMiniGame::ShowAnswersUpdate(float /*dt*/)
{
    if (m_currentPlayer == nullptr || !m_currentPlayer->IsComputer() || !GetStateTimer()->IsExpired())
        return;
    // With 7 right answers open, 3 are found. At the default Medium settings the chance is then 70
    // + 3 x 7 = 91 percent.
    const std::int32_t answered = RIGHT_ANSWERS - static_cast<std::int32_t>(m_openRight.size());
    const std::int32_t chance = GetSettings().GetHitRate(GetDifficulty(), answered);
    const std::int32_t pick = ChooseWerWeissMehrPick(m_openRight, m_wrong, chance, *g_randomGenerator);
    // A negative pick means that both lists were empty; it must not reach m_chosenAnswer, which is
    // later used as a slot number.
    if (pick < 0)
        return;
    // This update does not look at m_pickTaken, so the timer is cleared here; an expired one would
    // let it choose again before the state changes.
    GetStateTimer()->Reset();
    m_chosenAnswer = pick;
    m_pickTaken = true;
    PostEvent(kWerWeissMehrAnswerClicked);
}

// Takes the pick out of the open answers before ARE CORRECT LEFT looks at the list. After the
// tenth right pick the list is empty, and the game goes on to the tryout check instead of the
// host's praise. m_currentPlayer stays, because the praise is still addressed to the picker.
void WerWeissMehrMiniGame::AnswerCorrectEnter()
{
    QuizTurns::ToCenter(*this, GetMiniGameHost());
    m_openRight.erase(std::remove(m_openRight.begin(), m_openRight.end(), m_chosenAnswer), m_openRight.end());
    m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_chosenAnswer), ANSWER_FOUND);
    QuizTurns::React(*this, true);
}

void WerWeissMehrMiniGame::HostCongratulatesEnter()
{
    QuizTurns::PlayThenPost(*this, VoiceOverId::ID_PANSWEROK, QuizSides::Speaker(*this, m_currentPlayer),
                            kWerWeissMehrCongratsVoiceFinished);
}

// Reached when all ten right answers are found outside a tryout. No score is touched, and the next
// question follows the voice.
void WerWeissMehrMiniGame::TieEnter()
{
    QuizTurns::PlayThenPost(*this, VoiceOverId::ID_TIENOPOINT, 0, kWerWeissMehrTieVoiceFinished);
}

// Ends the question: marks the pick, points to the other side and shows what was still open.
// m_currentPlayer is the picker throughout, which the voice and the count of wrong answers rely
// on.
void WerWeissMehrMiniGame::AnswerWrongEnter()
{
    QuizTurns::ToCenter(*this, GetMiniGameHost());
    m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_chosenAnswer), ANSWER_WRONG);
    QuizTurns::React(*this, false);
    QuizTurns::PointToOtherSide(*this, GetMiniGameHost(), *m_currentPlayer);
    QuizTurns::PlayThenPost(*this, VoiceOverId::ID_PANSWERNO, QuizSides::Speaker(*this, m_currentPlayer),
                            kWerWeissMehrWrongVoiceFinished);
    // With three answers found, the other seven get the icon. AnswerWrongExit walks the same list
    // to take the icons off, so m_openRight must not change while this state lasts.
    for (const std::int32_t open : m_openRight)
        m_answersHud->SetCorrectIconVisible(open, true);
    QuizSides::CountWrongAnswer(*this, *m_currentPlayer);
}

void WerWeissMehrMiniGame::AnswerWrongExit()
{
    // Has to happen before NextQuestionEnter replaces m_openRight, or icons would remain on slots
    // of the old board.
    for (const std::int32_t open : m_openRight)
        m_answersHud->SetCorrectIconVisible(open, false);
}
