/*
 * Sets up and steers the foreign-words quiz: it wires the states of a round, loads questions,
 * voices and widgets, and supplies the conditions on which the round branches. Control moves by
 * posted events, and the branch states read the game's members to pick between two ways on. The
 * languages stand in one list in asking order; m_currentLanguage is the place in it that the
 * widget text, the flag and the computer opponent's numbers all follow. The constructor fills that
 * list, and LoadContent must have created the widgets before a language can be shown.
 */
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenEvents.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

FACTORY_REGISTER(MiniGame, FremdsprachenMiniGame);

namespace
{
constexpr std::int32_t kFremdsprachenTextColumn = 1;
} // namespace

// The list starts in table order, so place and index agree at first. Once the list is reordered
// for a question, only the index still tells which language an entry is, which is why it is stored
// in the entry.
FremdsprachenMiniGame::FremdsprachenMiniGame() : m_languageTimer(CreateTimer()), m_answerDelayTimer(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    for (std::int32_t i = 0; i < FremdsprachenRules::LANGUAGE_COUNT; ++i)
    {
        Language language;
        language.index = i;
        // Language names come from consecutive text numbers, so the texts must stand in the same
        // order as the language indices. Without a text manager the name stays empty.
        if (const TextManager* texts = TextManager::GetInstance())
            language.name = texts->GetText(FremdsprachenRules::LANGUAGE_NAME_TEXT + i, kFremdsprachenTextColumn);
        m_languages.push_back(language);
    }
    BuildStateMachine();
}

FremdsprachenMiniGame::~FremdsprachenMiniGame() = default;

// All states exist before the first transition is set, because the links form loops and need
// pointers in both directions. Branch states take the target for a true condition first and the
// one for false second.
void FremdsprachenMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = FremdsprachenMiniGame;
    namespace E = FremdsprachenEvents;
    State* nextQuestion = AddEventDrivenState("NEXT QUESTION", Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* nextLanguage = AddEventDrivenState("NEXT LANGUAGE", Enter(this, &Self::NextLanguageEnter),
                                              Update(this, &Self::NextLanguageUpdate), Enter(this, &Self::NextLanguageExit));
    State* showAnswers =
        AddEventDrivenState("SHOW ANSWERS", Enter(this, &Self::ShowAnswersEnter), Update(), Enter(this, &Self::AskingExit));
    State* answerChosen = AddTransitionState("ANSWER CHOSEN", Enter(this, &Self::AnswerChosenEnter), Enter());
    State* answerCorrect = AddEventDrivenState("ANSWER CORRECT", Enter(this, &Self::AnswerCorrectEnter), Update(), Enter());
    State* answerWrong = AddTransitionState("ANSWER WRONG", Enter(this, &Self::AnswerWrongEnter), Enter());
    State* playerWrong = AddEventDrivenState("PLAYER WRONG", Enter(this, &Self::PlayerWrongEnter), Update(), Enter());
    State* bothWrong = AddEventDrivenState("BOTH WRONG", Enter(this, &Self::BothWrongEnter), Update(), Enter());
    State* countDown =
        AddEventDrivenState("COUNT DOWN", Enter(this, &Self::CountDownEnter), Update(), Enter(this, &Self::AskingExit));
    State* playerTimeout = AddEventDrivenState("PLAYER TIMEOUT", Enter(this, &Self::PlayerTimeoutEnter), Update(), Enter());
    State* otherPlayerTimeout =
        AddEventDrivenState("OTHER PLAYER TIMEOUT", Enter(this, &Self::OtherPlayerTimeoutEnter), Update(), Enter());
    State* buzzTimeout = AddEventDrivenState("BUZZ TIMEOUT", Enter(this, &Self::BuzzTimeoutEnter), Update(), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolutionEnter), Update(), Enter());
    State* highlightAnswer =
        AddEventDrivenState("HIGHLIGHT ANSWER", Enter(this, &Self::HighlightAnswerEnter), Update(), Enter());
    State* otherPlayersChance = AddTransitionState("OTHER PLAYER'S CHANCE", Enter(this, &Self::OtherPlayersChanceEnter), Enter());

    // Sits between questions: the ready-up, a right answer and a shown solution all lead here, so
    // points and question count are tested before another question starts.
    State* isGameOver = AddBranchState("BRANCH IS GAME OVER", BranchState::Condition(this, &Self::GameOverCondition),
                                       GetFinalWideshotState(), nextQuestion);
    State* isLanguageLeft = AddBranchState("BRANCH IS LANGUAGE LEFT", BranchState::Condition(this, &Self::LanguageLeftCondition),
                                           nextLanguage, showSolution);
    State* isAnswerCorrect = AddBranchState("BRANCH IS ANSWER CORRECT", BranchState::Condition(this, &Self::AnswerCorrectCondition),
                                            answerCorrect, answerWrong);
    // The flag tells whose failure this was. On the first wrong answer it is false and PLAYER
    // WRONG passes the turn on; on the second it is true and BOTH WRONG leads to the solution. It
    // must therefore be set before the second side can answer.
    State* chanceAfterWrong = AddBranchState("BRANCH IS OTHER PLAYER'S CHANCE AFTER WRONG",
                                             BranchState::Condition(this, &Self::SecondChanceCondition), bothWrong, playerWrong);
    State* chanceAfterTimeout = AddBranchState("BRANCH IS OTHER PLAYER'S CHANCE AFTER TIMEOUT",
                                               BranchState::Condition(this, &Self::SecondChanceCondition), otherPlayerTimeout,
                                               playerTimeout);

    // The game-over test comes before the very first question, so a question table that failed to
    // load never reaches NEXT QUESTION.
    GetReadyUpState()->SetTransition(isGameOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(nextLanguage, E::NEXT_QUESTION_VOICE_FINISHED);
    nextLanguage->SetTransition(showAnswers, E::PLAYER_BUZZED);
    nextLanguage->SetTransition(buzzTimeout, E::BUZZ_TIMEOUT);
    // The language counter must have moved on before this branch reads it. With twelve languages,
    // a counter of 11 still leads to NEXT LANGUAGE, while 12 leads to SHOW SOLUTION.
    buzzTimeout->SetTransition(isLanguageLeft, E::BUZZ_TIMEOUT_VOICE_FINISHED);
    showSolution->SetTransition(highlightAnswer, E::SHOW_SOLUTION_VOICE_FINISHED);
    highlightAnswer->SetTransition(isGameOver, E::CORRECT_ANSWER_VOICE_FINISHED);
    showAnswers->SetTransition(answerChosen, E::PLAYER_ANSWERED);
    showAnswers->SetTransition(countDown, E::COUNTDOWN_START);
    answerChosen->SetTransition(isAnswerCorrect, String());
    answerCorrect->SetTransition(isGameOver, E::CONGRATS_FINISHED);
    answerWrong->SetTransition(chanceAfterWrong, String());
    playerWrong->SetTransition(otherPlayersChance, E::PLAYER_WRONG_VOICE_FINISHED);
    bothWrong->SetTransition(showSolution, E::BOTH_WRONG_VOICE_FINISHED);
    // An answer during the countdown takes the same way as one given before it, so scoring need
    // not know which state it came from.
    countDown->SetTransition(answerChosen, E::PLAYER_ANSWERED);
    countDown->SetTransition(chanceAfterTimeout, E::COUNTDOWN_FINISHED);
    playerTimeout->SetTransition(otherPlayersChance, E::TIMEOUT_VOICE_FINISHED);
    otherPlayerTimeout->SetTransition(showSolution, E::WRONG_POINT_VOICE_FINISHED);
    // The second side goes straight into the countdown and skips SHOW ANSWERS, so it gets no extra
    // time before the clock runs. From there its answer or timeout meets the same branches again,
    // now with the second-chance flag deciding.
    otherPlayersChance->SetTransition(countDown, String());
}

void FremdsprachenMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "foreign-words");
    const String folder = GetGameFolder();
    QuizSystem& questions = GetQuizSystem();
    // The answers of a row have fixed places: 0 is the right one, 0 to 3 are the choices, and from
    // 4 on come the voice and word pairs of the languages. Shuffling here would mix these up, so
    // the display order is drawn separately.
    questions.SetShuffleAnswers(false);
    m_questionsReady = questions.InitQuestions(FremdsprachenRules::ROW_ANSWERS, 1);
    // Without a usable row there is nothing to ask: the rounds would show empty questions that nobody
    // can score, so the game ends at once (the data problem reaches standard error).
    if (!m_questionsReady)
        LogDataProblem("%s: '%s' holds no usable question; the game ends without points", NAME,
                       questions.GetQuestionFile().GetCString());
    QuizAi& ai = GetAi();
    // Both ends count, giving 0 to 3, the same range OnAnswerSelected accepts.
    ai.SetAnswerRange(0, FremdsprachenRules::ANSWER_COUNT - 1);
    // The computer's answer posts the same event as a click on the widget, so both sides leave the
    // asking states through the same transitions.
    ai.SetAnswerCallback(GetPostEventDelegate(), String(FremdsprachenEvents::PLAYER_ANSWERED));
    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);

    m_questionHud = new HudQuestion(HudQuestion::TOP_FLAG);
    m_questionHud->SetFlagEnabled(true);
    m_questionHud->SetVisible(false);
    AddHudElement(m_questionHud);
    m_answersHud = new HudAnswers(0);
    m_answersHud->SetVisible(false);
    m_answersHud->SetDrawOrder(ANSWERS_DRAW_ORDER);
    m_answersHud->onAnswer = Delegate<void, std::int32_t>(this, &FremdsprachenMiniGame::OnAnswerSelected);
    AddHudElement(m_answersHud);
    // The panels get the same limit that IsGameOver tests, so the shown maximum and the end of the
    // game stay in step.
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetMaxPoints(WINNING_POINTS);
}

// Hotspot handling starts afresh: only the answers widget's buttons are navigated.
void FremdsprachenMiniGame::OnTutorialClosed()
{
    HotspotManager::GetInstance()->ClearHotspots();
    HotspotManager::GetInstance()->SetActiveElement(m_answersHud);
}

void FremdsprachenMiniGame::UpdateScene()
{
    QuizMiniGame::UpdateScene();
    ApplyAiSettings();
}

// The opponent holds one set of numbers per difficulty and none per language, so the sets are
// overwritten on each scene update to follow the language now asked. The entry's index is passed,
// not its place in the asking order, because the settings tables are sorted by index.
void FremdsprachenMiniGame::ApplyAiSettings()
{
    m_settings->ApplyTo(GetAi(), GetCurrentLanguage().index);
}

void FremdsprachenMiniGame::OnFinalWideshot()
{
    // The widgets are null until LoadContent has run, hence the tests.
    if (m_answersHud != nullptr)
        m_answersHud->SetVisible(false);
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    SetShowBackground(false);
}

bool FremdsprachenMiniGame::IsClearLead() const
{
    return HasClearLead(WINNING_POINTS);
}

void FremdsprachenMiniGame::OnAnswerSelected(std::int32_t index)
{
    // The index picks the answer's place on the widget and in the question: one outside them would be
    // read and written past their ends.
    if (index < 0 || index >= FremdsprachenRules::ANSWER_COUNT)
    {
        LogError("%s: answer %d does not exist; ignored", NAME, index);
        return;
    }
    // The choice is stored before the event goes out, since the states that follow the event read
    // it.
    m_chosenAnswer = index;
    PostEvent(String(FremdsprachenEvents::PLAYER_ANSWERED));
}

bool FremdsprachenMiniGame::IsGameOver() const
{
    if (!m_questionsReady)
        return true;
    // The count is of questions started, and the test runs between questions: with 2 started the
    // third is still asked, with 3 the tryout ends.
    if (IsTryout() && m_questionsStarted >= TRYOUT_QUESTIONS)
        return true;
    for (std::int32_t index = 0; index < 2; ++index)
        if (const Player* player = GetPlayer(index); player != nullptr && player->GetPoints() >= WINNING_POINTS)
            return true;
    return false;
}

// The chosen number is a place in the shown order, so it is looked up in m_shownAnswers and not in
// the question row. The index is not tested here; it must already lie within 0 to 3.
bool FremdsprachenMiniGame::IsAnswerCorrect() const
{
    return m_shownAnswers[static_cast<std::size_t>(m_chosenAnswer)].correct;
}

const FremdsprachenMiniGame::Language& FremdsprachenMiniGame::GetCurrentLanguage() const
{
    // The list must not be empty, or the subtraction would wrap round to a huge number. With
    // twelve entries last is 11, so a counter of 12 yields entry 11.
    const std::size_t last = m_languages.size() - 1;
    return m_languages[std::min(static_cast<std::size_t>(m_currentLanguage), last)];
}

std::vector<std::int32_t> FremdsprachenMiniGame::GetLanguageOrder() const
{
    std::vector<std::int32_t> order;
    for (const Language& language : m_languages)
        order.push_back(language.index);
    return order;
}

// Builds two lines: the question text, then the word with the language's name in brackets. The
// word "casa" with the name "Spanisch" gives "casa (Spanisch)" on the second line. Without a text
// manager the first line stays empty but the break remains.
Text FremdsprachenMiniGame::GetLanguageText() const
{
    const Language& language = GetCurrentLanguage();
    Text text;
    if (const TextManager* texts = TextManager::GetInstance())
        text = texts->GetText(QUESTION_TEXT, kFremdsprachenTextColumn);
    text.Append(u"\n");
    text.Append(language.word.GetWideCString());
    text.Append(u" (");
    text.Append(language.name.GetWideCString());
    text.Append(u")");
    return text;
}

// Text and flag are set together so that they cannot show different languages. The flag goes by
// the index: if entry 0 of the asking order has index 11, flag 11 is shown. The question widget
// must exist, as it is not tested.
void FremdsprachenMiniGame::ShowCurrentLanguage()
{
    m_questionHud->SetQuestionText(GetLanguageText());
    m_questionHud->SetLanguage(GetCurrentLanguage().index);
}
