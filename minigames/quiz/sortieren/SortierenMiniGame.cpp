#include "minigames/quiz/sortieren/SortierenMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ShuffleIndices.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "minigames/quiz/common/turns/QuizTurns.h"
#include "minigames/quiz/sortieren/SortierenMiniGameInfo.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudSortieren.h"
#include "world/players/Player.h"

#include <algorithm>
#include <numeric>

FACTORY_REGISTER(MiniGame, SortierenMiniGame);

namespace
{
constexpr const char* kSortierenNextQuestionVoiceFinished = "SORTIEREN_EVENT_NEXT_QUESTION_VOICE_FINISHED";
constexpr const char* kSortierenQuestionVoiceFinished = "SORTIEREN_EVENT_QUESTION_VOICE_FINISHED";
constexpr const char* kSortierenWordSelected = "SORTIEREN_EVENT_WORD_SELECTED";
constexpr const char* kSortierenPositionChosen = "SORTIEREN_EVENT_POSITION_CHOSEN";
constexpr const char* kSortierenCongratsVoiceFinished = "SORTIEREN_EVENT_CONGRATS_VOICE_FINISHED";
constexpr const char* kSortierenTieVoiceFinished = "SORTIEREN_EVENT_TIE_VOICE_FINISHED";
constexpr const char* kSortierenWrongVoiceFinished = "SORTIEREN_EVENT_WRONG_VOICE_FINISHED";
constexpr const char* kSortierenSolutionVoiceFinished = "SORTIEREN_EVENT_SOLUTION_VOICE_FINISHED";
constexpr const char* kSortierenCorrectOrderFinished = "SORTIEREN_EVENT_CORRECT_ORDER_FINISHED";
} // namespace

SortierenMiniGame::SortierenMiniGame()
    : m_startingParity(g_randomGenerator->GetIndex(2)), m_turnClock(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    m_wordsLeft.reserve(WORDS_TO_PLACE);
    BuildStateMachine();
}

SortierenMiniGame::~SortierenMiniGame() = default;

void SortierenMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = SortierenMiniGame;
    State* nextQuestion = AddEventDrivenState("NEXT QUESTION", Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* readQuestion = AddEventDrivenState("READ QUESTION", Enter(this, &Self::ReadQuestionEnter), Update(), Enter());
    State* showWords = AddEventDrivenState("SHOW WORDS", Enter(this, &Self::ShowWordsEnter),
                                           Update(this, &Self::ShowWordsUpdate), Enter());
    State* awaiting = AddEventDrivenState("AWAITING POSITION", Enter(this, &Self::AwaitingPositionEnter),
                                          Update(this, &Self::AwaitingPositionUpdate), Enter());
    State* positionCorrect = AddTransitionState("POSITION CORRECT", Enter(this, &Self::PositionCorrectEnter), Enter());
    State* congratulates =
        AddEventDrivenState("HOST CONGRATULATES", Enter(this, &Self::HostCongratulatesEnter), Update(), Enter());
    State* tie = AddEventDrivenState("TIE", Enter(this, &Self::TieEnter), Update(), Enter());
    State* positionWrong = AddEventDrivenState("POSITION WRONG", Enter(this, &Self::PositionWrongEnter), Update(), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolutionEnter), Update(), Enter());
    State* correctOrder =
        AddEventDrivenState("SHOW CORRECT ORDER", Enter(this, &Self::ShowCorrectOrderEnter), Update(), Enter());

    State* hasQuestion =
        AddBranchState("HAS QUESTION", Condition(this, &Self::FindQuestion), nextQuestion, GetFinalWideshotState());
    State* isGameOver =
        AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), GetFinalWideshotState(), hasQuestion);
    State* isTryoutOver =
        AddBranchState("IS TRYOUT OVER", Condition(this, &Self::IsTryoutOver), GetFinalWideshotState(), tie);
    State* areWordsLeft = AddBranchState("ARE WORDS LEFT", Condition(this, &Self::AreWordsLeft), congratulates, isTryoutOver);
    State* wasCorrect = AddBranchState("WAS CORRECT", Condition(this, &Self::WasCorrect), positionCorrect, positionWrong);

    GetReadyUpState()->SetTransition(isGameOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(readQuestion, kSortierenNextQuestionVoiceFinished);
    readQuestion->SetTransition(showWords, kSortierenQuestionVoiceFinished);
    showWords->SetTransition(awaiting, kSortierenWordSelected);
    awaiting->SetTransition(wasCorrect, kSortierenPositionChosen);
    positionCorrect->SetTransition(areWordsLeft, String());
    congratulates->SetTransition(showWords, kSortierenCongratsVoiceFinished);
    tie->SetTransition(hasQuestion, kSortierenTieVoiceFinished);
    positionWrong->SetTransition(showSolution, kSortierenWrongVoiceFinished);
    showSolution->SetTransition(correctOrder, kSortierenSolutionVoiceFinished);
    correctOrder->SetTransition(isGameOver, kSortierenCorrectOrderFinished);
}

const SortierenMiniGameInfo& SortierenMiniGame::GetSettings() const
{
    // A game made without its own settings (a tool or a test) plays with the built-in values rather than
    // read through a missing object.
    static const SortierenMiniGameInfo kDefaults;
    return m_settings != nullptr ? *m_settings : kDefaults;
}

void SortierenMiniGame::LoadContent()
{
    m_settings = dynamic_cast<SortierenMiniGameInfo*>(GetInfo());
    QuizTurns::LoadVoiceOvers(*this, VOICE_TABLE);
    QuizSystem& questions = GetQuizSystem();
    // The words stay in their row's order: column 4 is the first of the scale. Switched off before the
    // table is read, since the first row is taken while reading and would otherwise be shuffled.
    questions.SetShuffleAnswers(false);
    m_questionsReady = questions.InitQuestions(SORTIEREN_WORD_COUNT + 2, 1);
    if (!m_questionsReady)
        LogDataProblem("%s: '%s' holds no usable question; the game ends without points", GetName(),
                       questions.GetQuestionFile().GetCString());

    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    m_questionHud->SetCharacterCount(HudQuestion::WHOLE_TEXT);
    AddHudElement(m_questionHud);
    m_boardHud = new HudSortieren();
    m_boardHud->SetVisible(false);
    m_boardHud->SetFocused();
    m_boardHud->onAnswerSelected = Delegate<void, std::int32_t>(this, &SortierenMiniGame::OnWordSelected);
    m_boardHud->onMarkerSelected = Delegate<void, std::int32_t>(this, &SortierenMiniGame::OnMarkerSelected);
    AddHudElement(m_boardHud);
    QuizTurns::SetUpPanels(*this);
    if (Player* first = GetPlayer(0))
        first->SetMovesPointer(true);
    if (Player* second = GetPlayer(1))
        second->SetMovesPointer(!second->IsComputer());
}

void SortierenMiniGame::OnTutorialClosed()
{
    QuizTurns::FocusBoard(m_boardHud);
}

bool SortierenMiniGame::IsClearLead() const
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && first->GetPoints() > second->GetPoints();
}

void SortierenMiniGame::OnFinalWideshot()
{
    QuizTurns::HideBoards(*this, m_boardHud, m_questionHud);
}

bool SortierenMiniGame::IsInState(const char* name) const
{
    const State* state = GetCurrentState();
    return state != nullptr && state->GetName() == String(name);
}

SortierenMarkers SortierenMiniGame::FindMarkers(std::int32_t button) const
{
    SortierenSlots slots{};
    for (std::int32_t marker = 0; marker < SORTIEREN_MARKER_COUNT; ++marker)
        slots[static_cast<std::size_t>(marker)] = m_boardHud->GetSlotPosition(static_cast<std::uint32_t>(marker));
    return FindSortierenMarkers(slots, m_rankOfButton, button);
}

void SortierenMiniGame::OnWordSelected(std::int32_t button)
{
    // The board reports the computer's word back as it places it, as it reports a player's click.
    const bool computersWord = IsInState("AWAITING POSITION") && m_currentPlayer != nullptr &&
                               m_currentPlayer->IsComputer() && button == m_selectedWord;
    // Only the human whose turn it is takes one word left, once: a second word would replace the word
    // whose marker is being chosen, and a word already placed would be placed twice.
    if (!computersWord && (!IsInState("SHOW WORDS") || m_currentPlayer == nullptr || m_currentPlayer->IsComputer() ||
                           m_wordTaken || std::find(m_wordsLeft.begin(), m_wordsLeft.end(), button) == m_wordsLeft.end()))
    {
        Log("%s: word %d is not a word the player whose turn it is can place now; ignored", GetName(), button);
        return;
    }
    m_wordTaken = true;
    m_selectedWord = button;
    std::erase(m_wordsLeft, button);
    m_rightMarker = FindMarkers(button).right;
    PostEvent(kSortierenWordSelected);
}

void SortierenMiniGame::OnMarkerSelected(std::int32_t marker)
{
    // While the words show, the main timer carries the computer's word to the board: a marker then
    // would replace that event with a placement no state there takes, and the turn would stall.
    if (!IsInState("AWAITING POSITION"))
    {
        Log("%s: marker %d while no word waits for its place; ignored", GetName(), marker);
        return;
    }
    m_chosenMarker = marker;
    GetMiniGameHost().HideTutorial();
    GetStateTimer()->Start(POSITION_DELAY, kSortierenPositionChosen);
}

bool SortierenMiniGame::IsGameOver()
{
    return QuizTurns::IsGameOver(*this, m_questionsRead);
}

// The next question of the table that has all nine words. A row short of a word would put an empty
// button on the board that can never be sorted; it is skipped (its problem reaches standard error), and a
// table without a full row ends the game at once.
bool SortierenMiniGame::FindQuestion()
{
    m_questionsReady = m_questionsReady &&
                       NextUsableQuestion([](const QuizSystem& questions) { return ReadSortierenQuestion(questions).usable; },
                                          "its 9 words");
    return m_questionsReady;
}

bool SortierenMiniGame::WasCorrect()
{
    QuizTurns::StopTurnClock(*this, m_currentPlayer, *m_turnClock);
    const bool right = m_chosenMarker == m_rightMarker;
    const QuizAnswer word = GetQuizSystem().GetAnswer(m_rankOfButton[static_cast<std::size_t>(m_selectedWord)]);
    // The word placed on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("sort place %d %s marker %d %s", IsFirstPlayer(m_currentPlayer) ? 0 : 1,
                       word.text != nullptr ? word.text : "", m_chosenMarker, right ? "right" : "wrong");
    return right;
}

void SortierenMiniGame::PlaceQuestion(const SortierenQuestion& question)
{
    std::vector<std::int32_t> order(SORTIEREN_WORD_COUNT);
    std::iota(order.begin(), order.end(), 0);
    ShuffleIndices(order);
    for (std::int32_t button = 0; button < SORTIEREN_WORD_COUNT; ++button)
    {
        const std::int32_t rank = order[static_cast<std::size_t>(button)];
        m_rankOfButton[static_cast<std::size_t>(button)] = rank;
        m_buttonOfRank[static_cast<std::size_t>(rank)] = button;
        m_boardHud->SetAnswer(static_cast<std::uint32_t>(button), Text(question.words[static_cast<std::size_t>(rank)].GetCString()));
    }
    m_wordsLeft.resize(WORDS_TO_PLACE);
    std::iota(m_wordsLeft.begin(), m_wordsLeft.end(), 0);
    m_boardHud->SetDescriptorTexts(Text(question.labels[0].GetCString()), Text(question.labels[1].GetCString()));
}

void SortierenMiniGame::NextQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    GetMiniGameHost().ClearActivePlayer();
    m_currentPlayer = GetPlayer((m_startingParity + m_questionsRead) % 2);
    FlashFile::SetInputEnabled(false);
    const SortierenQuestion question = ReadSortierenQuestion(GetQuizSystem());
    m_questionHud->SetVisible(false);
    m_questionHud->SetQuestionText(Text(question.question.GetCString()));
    m_boardHud->SetVisible(false);
    m_boardHud->ResetGame();
    SetShowBackground(false);
    PlaceQuestion(question);
    QuizTurns::AnnounceQuestion(*this, m_questionsRead, "tension_01", kSortierenNextQuestionVoiceFinished);
}

void SortierenMiniGame::ReadQuestionEnter()
{
    QuizTurns::ReadQuestion(*this, *m_questionHud, m_questionsRead, "sort", kSortierenQuestionVoiceFinished);
}

void SortierenMiniGame::ShowWordsEnter()
{
    m_currentPlayer = GetMiniGameHost().GetOpponent(m_currentPlayer);
    m_wordTaken = false;
    m_selectedWord = -1;
    m_chosenMarker = -1;
    const bool computer = m_currentPlayer->IsComputer();
    const bool first = IsFirstPlayer(m_currentPlayer);
    m_boardHud->SetAiActive(computer);
    m_boardHud->SetCorrectAnswerSlot(-1);
    ShowScene(first ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    m_boardHud->SetVisible(true);
    m_boardHud->Reset();
    m_currentPlayer->SetActive();
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("sort turn %d", first ? 0 : 1);
    if (computer)
    {
        GetStateTimer()->Start(GetSettings().GetThinkTime(), String());
        FlashFile::SetInputEnabled(false);
    }
    else
    {
        GetMiniGameHost().ShowTutorialText(0, false);
        FlashFile::SetInputEnabled(true);
        if (first)
            m_turnClock->Start(TURN_CLOCK_SECONDS, String());
    }
    GetVoiceApparatus().ClearAndPlayVoiceOver(VoiceOverId::ID_NEXT, 0.0f, 0);
}

void SortierenMiniGame::ShowWordsUpdate(float /*dt*/)
{
    // The computer picks once per turn (m_wordTaken), and only while a word is left: the pick draws an
    // index below the count of words left, which no draw can be when none is.
    if (m_currentPlayer == nullptr || !m_currentPlayer->IsComputer() || m_wordTaken || m_wordsLeft.empty() ||
        !GetStateTimer()->IsExpired())
        return;
    const std::int32_t chance = GetSettings().GetHitRate(GetDifficulty());
    const std::int32_t word =
        m_wordsLeft[static_cast<std::size_t>(g_randomGenerator->GetInt(0, static_cast<std::int32_t>(m_wordsLeft.size())))];
    m_selectedWord = word;
    const SortierenMarkers markers = FindMarkers(word);
    m_rightMarker = markers.right;
    const std::int32_t marker = ChooseSortierenMarker(markers, chance);
    m_wordTaken = true;
    m_boardHud->SetSelection(word, marker);
    m_boardHud->SelectAiAnswer();
    GetStateTimer()->Start(AI_SELECTION_DELAY, kSortierenWordSelected);
}

void SortierenMiniGame::AwaitingPositionEnter()
{
    if (!m_currentPlayer->IsComputer())
        GetMiniGameHost().ShowTutorialText(1, false);
}

void SortierenMiniGame::AwaitingPositionUpdate(float /*dt*/)
{
    if (!m_currentPlayer->IsComputer() || !GetStateTimer()->IsExpired())
        return;
    // The board places the word and reports it back through its two callbacks; the reported marker
    // starts the timer again, which ends the asking.
    m_boardHud->SortAnswer();
}

void SortierenMiniGame::PositionCorrectEnter()
{
    QuizTurns::ToCenter(*this, GetMiniGameHost());
    m_boardHud->ResolveAnswer(true);
    QuizTurns::React(*this, true);
}

void SortierenMiniGame::HostCongratulatesEnter()
{
    // Neither the praise nor the rebuke (POSITION WRONG) names a player, so both are said for index 0.
    GetVoiceApparatus().ClearAndPlayVoiceOver(VoiceOverId::ID_CORR, 0.0f, 0);
    QuizTurns::QueueVoiceEvent(*this, kSortierenCongratsVoiceFinished);
}

void SortierenMiniGame::TieEnter()
{
    QuizTurns::PlayThenPost(*this, VoiceOverId::ID_TIENOPOINT, 0, kSortierenTieVoiceFinished);
}

void SortierenMiniGame::PositionWrongEnter()
{
    QuizTurns::ToCenter(*this, GetMiniGameHost());
    m_boardHud->ResolveAnswer(false);
    QuizTurns::React(*this, false);
    QuizSides::CountWrongAnswer(*this, *m_currentPlayer);
    QuizTurns::PointToOtherSide(*this, GetMiniGameHost(), *m_currentPlayer);
    QuizTurns::PlayThenPost(*this, VoiceOverId::ID_INCORR, 0, kSortierenWrongVoiceFinished);
}

void SortierenMiniGame::ShowSolutionEnter()
{
    QuizTurns::PlayThenPost(*this, VoiceOverId::ID_GEN_SOLUTION, 0, kSortierenSolutionVoiceFinished);
}

void SortierenMiniGame::ShowCorrectOrderEnter()
{
    m_boardHud->SetCorrectAnswerSlot(m_rightMarker);
    m_boardHud->SortCorrectAnswer();
    GetStateTimer()->Stop();
    GetStateTimer()->Start(CORRECT_ORDER_SECONDS, kSortierenCorrectOrderFinished);
}
