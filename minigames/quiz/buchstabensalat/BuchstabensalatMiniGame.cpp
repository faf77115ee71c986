/*
 * Runs the letter-scramble quiz as a state machine fed by clicks on the board. The constructor
 * builds the states; LoadContent sets up the questions, the computer's BuchstabensalatAi and the
 * HUD, and connects the board's delegates. During an open turn OnLetterSelected stores a letter
 * and OnPositionSelected stores a position, closes the turn and posts LETTER_PLACED, which sends
 * the machine on to judge the drop. The strings kept by m_host also serve to reject a human's
 * clicks on used letters and solved positions, so they must keep step with the board.
 */
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatEvents.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudBuchstabensalat.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

FACTORY_REGISTER(MiniGame, BuchstabensalatMiniGame);

BuchstabensalatMiniGame::BuchstabensalatMiniGame()
    : m_placementClock(CreateTimer()), m_letterDelay(CreateTimer()), m_dropDelay(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

// Defined here, where BuchstabensalatAi is a complete type, which deleting m_host needs.
BuchstabensalatMiniGame::~BuchstabensalatMiniGame() = default;

// A turn runs from AWAITING_PLACEMENT, possibly through START_COUNT_DOWN, to LETTER_PLACED and the
// correct or wrong branch. A correct drop leads back to AWAITING_PLACEMENT without passing
// PLAYER_CHANGE, or to the game-over test once the word is complete; a wrong drop or a time-out
// passes through PLAYER_CHANGE.
void BuchstabensalatMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = BuchstabensalatMiniGame;
    namespace e = BuchstabensalatEvents;
    State* newRound = AddEventDrivenState("NEW_ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* awaiting = AddEventDrivenState("AWAITING_PLACEMENT", Enter(this, &Self::AwaitingEnter),
                                          Update(this, &Self::AwaitingUpdate), Enter());
    State* countDown = AddEventDrivenState("START_COUNT_DOWN", Enter(this, &Self::CountDownEnter), Update(),
                                           Enter(this, &Self::CountDownExit));
    State* letterPlaced = AddTransitionState("LETTER_PLACED", Enter(this, &Self::LetterPlacedEnter), Enter());
    State* correct = AddTimerState("PLACEMENT_CORRECT", Enter(this, &Self::PlacementCorrectEnter), Update(), Enter(),
                                   RESULT_SECONDS);
    State* wrong = AddTimerState("PLACEMENT_WRONG", Enter(this, &Self::PlacementWrongEnter), Update(), Enter(), RESULT_SECONDS);
    // A branch takes its target states as arguments, the one for a true condition first, so the
    // targets must be created before it. That is why the game-over branch comes before the
    // word-complete one.
    State* wasCorrect = AddBranchState("BRANCH WAS CORRECT", BranchState::Condition(this, &Self::DropCorrectCondition),
                                       correct, wrong);
    State* isGameOver = AddBranchState("IS GAME OVER", BranchState::Condition(this, &Self::GameOverCondition),
                                       GetFinalWideshotState(), newRound);
    State* wordComplete = AddBranchState("IS WORD COMPLETE", BranchState::Condition(this, &Self::WordCompleteCondition),
                                         isGameOver, awaiting);
    State* playerChange = AddTransitionState("PLAYER_CHANGE", Enter(this, &Self::PlayerChangeEnter), Enter());
    State* timeout = AddEventDrivenState("PLAYER_TIMEOUT", Enter(this, &Self::PlayerTimeoutEnter), Update(), Enter());

    GetReadyUpState()->SetTransition(newRound, MINIGAME_EVENT_READY_UP_FINISHED);
    newRound->SetTransition(awaiting, e::NEXT_ROUND_VOICE_FINISHED);
    // The game can end from its first round, without a turn having been opened.
    newRound->SetTransition(GetFinalWideshotState(), e::NO_WORDS);
    awaiting->SetTransition(letterPlaced, e::LETTER_PLACED);
    awaiting->SetTransition(countDown, e::COUNTDOWN_START);
    // A drop still counts while the countdown runs; only COUNTDOWN_FINISHED turns the turn into a
    // time-out.
    countDown->SetTransition(letterPlaced, e::LETTER_PLACED);
    countDown->SetTransition(timeout, e::COUNTDOWN_FINISHED);
    letterPlaced->SetTransition(wasCorrect, String());
    correct->SetTransition(wordComplete, e::PLAYER_CORRECT_VOICE_FINISHED);
    // No word-complete test is needed after a wrong drop: the position that was hit belongs to
    // another letter and is still open.
    wrong->SetTransition(playerChange, e::PLAYER_WRONG_VOICE_FINISHED);
    playerChange->SetTransition(awaiting, String());
    timeout->SetTransition(playerChange, e::TIMEOUT_VOICE_FINISHED);
}

void BuchstabensalatMiniGame::LoadContent()
{
    // A game made without its own settings (a tool or a test) plays with the built-in values rather than
    // read through a missing object.
    if (auto* tunables = dynamic_cast<BuchstabensalatMiniGameInfo*>(GetInfo()))
        m_tunables = tunables;
    const String folder = GetGameFolder();
    QuizSystem& questions = GetQuizSystem();
    questions.SetShuffleAnswers(false);
    m_hasQuestions = questions.InitQuestions(-1, 1);
    // Loading goes on after the message, so the host and the HUD exist even when there are no
    // questions.
    if (!m_hasQuestions)
        LogDataProblem("%s: '%s' holds no question; the game ends without points", GetName(),
                       questions.GetQuestionFile().GetCString());

    // The host keeps references to the questions and the tunables rather than copies, so
    // m_tunables must have its final value by now.
    m_host = std::make_unique<BuchstabensalatAi>(questions, *m_tunables);
    // The show hands the difficulty over with the host before the opponent exists.
    m_host->SetDifficulty(GetDifficulty());

    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);

    m_clueHud = new HudQuestion(HudQuestion::TOP_SMALL);
    m_clueHud->SetVisible(false);
    m_board = new HudBuchstabensalat();
    // The delegates are connected before the board joins the HUD, so no selection finds them
    // unset.
    m_board->onLetterSelected = Delegate<void, std::int32_t>(this, &BuchstabensalatMiniGame::OnLetterSelected);
    m_board->onPositionSelected = Delegate<void, std::int32_t>(this, &BuchstabensalatMiniGame::OnPositionSelected);
    m_board->onNextHotspot = Delegate<void, std::int32_t, std::int32_t>(this, &BuchstabensalatMiniGame::OnNextHotspot);
    AddHudElement(m_clueHud);
    AddHudElement(m_board);
    SetShowBackground(false);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetVisible(false);
            panel->SetPointsVisible(true);
            panel->SetMaxPoints(MAX_POINTS);
            panel->SetPoints(0);
        }
    }
    // Outside practice the hotspots become active and the players stop moving the pointer, because
    // HandleInput reads the pointer itself to move the highlight. HandleInput does nothing in
    // practice mode, so neither setting is changed there.
    if (GetMiniGameHost().GetMode() != MiniGameHost::MODE_PRACTICE)
    {
        GetMiniGameHost().SetHotspotSuspended(false);
        for (std::int32_t index = 0; index < 2; ++index)
            if (Player* player = GetPlayer(index))
                player->SetMovesPointer(false);
    }
}

void BuchstabensalatMiniGame::Unload()
{
    // Hotspots and pointer are put back whatever the mode, which changes nothing for a practice
    // game that never altered them.
    GetMiniGameHost().SetHotspotSuspended(true);
    m_host.reset();
    // The players go on to other games, which expect the pointer to follow them.
    for (std::int32_t index = 0; index < 2; ++index)
        if (Player* player = GetPlayer(index))
            player->SetMovesPointer(true);
}

void BuchstabensalatMiniGame::OnFinalWideshot()
{
    // The elements are only hidden, not released; the tests cover a wide shot reached before
    // LoadContent has created them.
    if (m_board != nullptr)
        m_board->SetVisible(false);
    if (m_clueHud != nullptr)
        m_clueHud->SetVisible(false);
    GetMiniGameHost().HideTutorial();
    SetShowBackground(false);
    GetMiniGameHost().SetHotspotSuspended(true);
}

void BuchstabensalatMiniGame::OnDifficultyChanged(std::int32_t difficulty)
{
    // Before LoadContent there is no host to tell; the difficulty is not lost, as LoadContent
    // passes on GetDifficulty() when it creates one.
    if (m_host != nullptr)
        m_host->SetDifficulty(difficulty);
}

bool BuchstabensalatMiniGame::IsClearLead() const
{
    return HasClearLead(MAX_POINTS);
}

bool BuchstabensalatMiniGame::IsGameOver() const
{
    // A tryout is over after a single word. The count is above 0 by the time the first completed
    // word brings the machine to this test.
    if (IsTryout() && m_wordsStarted > 0)
        return true;
    // One player over the mark is enough, and the comparison is strict: a score of exactly
    // GAME_OVER_ABOVE plays on. Both players must exist.
    return GetPlayer(0)->GetPoints() > GAME_OVER_ABOVE || GetPlayer(1)->GetPoints() > GAME_OVER_ABOVE;
}

// The pointer moves the highlighted hotspot to the one nearest to it, at most once per damping interval.
void BuchstabensalatMiniGame::HandleInput(float /*dt*/)
{
    // The order of the tests matters, as IsComputer is asked only once a current player is known
    // to exist. The pointer has no say in a computer's turn.
    if (GetMiniGameHost().GetMode() == MiniGameHost::MODE_PRACTICE || m_currentPlayer == nullptr || m_currentPlayer->IsComputer())
        return;
    InputController& input = *InputController::GetInstance();
    const auto controller = static_cast<std::int32_t>(m_currentPlayer->GetController());
    const Vector2i pointer(static_cast<std::int32_t>(input.GetValue(ACTION_POINTER_X, controller, 0)),
                           static_cast<std::int32_t>(input.GetValue(ACTION_POINTER_Y, controller, 0)));
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    const std::int32_t nearest = hotspots.FindNearestHotspot(pointer);
    Timer& damping = *GetStateTimer();
    // While the damping timer runs m_hoveredHotspot keeps its old value, so a change is put off
    // rather than lost: a later frame compares again and catches up with the pointer's place by
    // then.
    if (nearest != m_hoveredHotspot && !damping.IsRunning())
    {
        m_hoveredHotspot = nearest;
        hotspots.SetSelectedIndex(nearest);
        if (m_board != nullptr)
            m_board->SetActiveHotspot(nearest);
        damping.Start(m_tunables->mouseDamping, String());
    }
    // Set on each frame of a human's turn, whether or not the highlight has moved.
    GetMiniGameHost().SetHotspotSetThisFrame(true);
}

void BuchstabensalatMiniGame::OnLetterSelected(std::int32_t letter)
{
    // Outside a turn a click would set the letter that the next turn's drop is judged with.
    if (letter > LAST_INDEX || !m_turnOpen)
        return;
    // A letter used up cannot be taken again (the board disables it, but a click already under way
    // still arrives): it would be dropped a second time, though it is no longer in the word.
    const std::string& free = m_host->GetFreeLetters();
    // The range is tested before the string is read, so a negative or too large index never
    // reaches free[].
    if (m_currentPlayer->IsHuman() && (letter < 0 || static_cast<std::size_t>(letter) >= free.size() ||
                                       free[static_cast<std::size_t>(letter)] == BuchstabensalatAi::BLANK))
        return;
    // The turn stays open, so a later call can replace this letter until a position is chosen.
    m_selectedLetter = letter;
    GetMiniGameHost().HideTutorial();
    SelectFirstEnabledHotspot();
    GetMiniGameHost().SetHotspotSetThisFrame(true);
}

void BuchstabensalatMiniGame::OnPositionSelected(std::int32_t position)
{
    // A drop outside a turn would be judged in the next one, and a drop without a letter would check
    // letter -1 against the word, before the scrambled letters.
    if (position > LAST_INDEX || !m_turnOpen || m_selectedLetter < 0)
        return;
    // A solved position takes no more letters (the board disables it); a letter dropped there would be
    // lost to the word.
    const std::string& open = m_host->GetOpenPositions();
    // The test is for humans only. The computer's ChoosePosition has already blanked the position
    // of a right drop in this same string, so its own drop would be turned away here.
    if (m_currentPlayer->IsHuman() && (position < 0 || static_cast<std::size_t>(position) >= open.size() ||
                                       open[static_cast<std::size_t>(position)] == BuchstabensalatAi::BLANK))
        return;
    m_selectedPosition = position;
    // Closed before the event is posted: a second click that arrives before the state changes can
    // then no longer replace the letter or position about to be judged.
    m_turnOpen = false;
    PostEvent(BuchstabensalatEvents::LETTER_PLACED);
}

void BuchstabensalatMiniGame::OnNextHotspot(std::int32_t x, std::int32_t y)
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The point comes from the board, not the pointer, and the selection moves at once, without
    // the damping that HandleInput applies.
    hotspots.SetSelectedIndex(hotspots.FindNearestHotspot(Vector2i(x, y)));
    GetMiniGameHost().SetHotspotSetThisFrame(true);
}

void BuchstabensalatMiniGame::SelectFirstEnabledHotspot()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The lowest enabled index wins; when no hotspot is enabled the selection stays as it was.
    for (std::int32_t index = 0; index < hotspots.GetHotspotCount(); ++index)
    {
        if (hotspots.GetHotspotAt(index).enabled)
        {
            hotspots.SetSelectedIndex(index);
            return;
        }
    }
}

std::int32_t BuchstabensalatMiniGame::Speaker() const
{
    // 1 stands for the second player; the first player and the case of no current player both give
    // 0.
    return m_currentPlayer != nullptr && IsSecondPlayer(m_currentPlayer) ? 1 : 0;
}

bool BuchstabensalatMiniGame::IsHumanPlayerOne() const
{
    return m_currentPlayer != nullptr && IsFirstPlayer(m_currentPlayer) && m_currentPlayer->IsHuman();
}

void BuchstabensalatMiniGame::QueueVoiceEvent(const char* event)
{
    // The event takes its place in the voice apparatus's queue instead of going through PostEvent,
    // with the same offset for every event queued here.
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}
