/*
 * Runs a map quiz in which two sides place a pin one after the other and the smaller distance to
 * the target earns the point. The constructor wires the rounds as a state machine, and LoadContent
 * provides the HUD, region map, questions and voices. A human's pin is moved by MovePinByInput,
 * the computer's is chosen by ChooseAiPin, both for the side in m_activePlayer. AwardRoundPoints
 * turns the two distances into points, and IsGameOver reads those points.
 */
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "input/devices/KeyNumbers.h"
#include "input/mappers/InputIds.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasEvents.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasPins.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudWoLiegtWas.h"
#include "world/players/Player.h"

FACTORY_REGISTER(MiniGame, WoLiegtWasMiniGame);

WoLiegtWasMiniGame::WoLiegtWasMiniGame() : m_reminder(CreateTimer())
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
    BuildStateMachine();
}

WoLiegtWasMiniGame::~WoLiegtWasMiniGame() = default;

// Wires one round as a chain from NEXT ROUND to IS GAME OVER, which either starts the next round
// or leads to the final wideshot. The two guesses are separate states so that the same event,
// POSITION_CHOSEN, can first pass the turn and then close the round.
void WoLiegtWasMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = WoLiegtWasMiniGame;
    namespace e = WoLiegtWasEvents;
    State* nextRound = AddEventDrivenState("NEXT ROUND", Enter(this, &Self::NextRoundEnter), Update(), Enter());
    State* showMap = AddEventDrivenState("SHOW MAP", Enter(this, &Self::ShowMapEnter), Update(), Enter());
    State* firstGuess = AddEventDrivenState("AWAITING FIRST GUESS", Enter(this, &Self::AwaitingEnter),
                                            Update(this, &Self::AwaitingUpdate), Enter(this, &Self::AwaitingExit));
    // Shares update and exit with the first guess; only the entry differs.
    State* secondGuess = AddEventDrivenState("AWAITING SECOND GUESS", Enter(this, &Self::AwaitingSecondEnter),
                                             Update(this, &Self::AwaitingUpdate), Enter(this, &Self::AwaitingExit));
    // A timer state: it lasts BOTH_DONE_SECONDS and waits for no voice or input.
    State* bothDone = AddTimerState("BOTH PLAYERS DONE", Enter(this, &Self::BothPlayersDoneEnter), Update(), Enter(),
                                    BOTH_DONE_SECONDS);
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolutionEnter), Update(), Enter());
    State* highlight = AddEventDrivenState("HIGHLIGHT CORRECT LOCATION", Enter(this, &Self::HighlightCorrectLocationEnter),
                                           Update(), Enter());
    State* isGameOver = AddBranchState("IS GAME OVER", BranchState::Condition(this, &Self::GameOverCondition),
                                       GetFinalWideshotState(), nextRound);

    GetReadyUpState()->SetTransition(nextRound, MINIGAME_EVENT_READY_UP_FINISHED);
    nextRound->SetTransition(showMap, e::NEW_ROUND_VO_FINISHED);
    // The second way out of NEXT ROUND, for a table without questions; the voice event would lead
    // on to a map with nothing to ask.
    nextRound->SetTransition(GetFinalWideshotState(), e::NO_QUESTIONS);
    showMap->SetTransition(firstGuess, e::QUESTION_VO_FINISHED);
    firstGuess->SetTransition(secondGuess, e::POSITION_CHOSEN);
    secondGuess->SetTransition(bothDone, e::POSITION_CHOSEN);
    bothDone->SetTransition(showSolution, String());
    showSolution->SetTransition(highlight, e::SHOW_SOLUTION_VO_FINISHED);
    highlight->SetTransition(isGameOver, e::CONGRATS_FINISHED);
}

String WoLiegtWasMiniGame::GetSolutionVoiceOverFile(const String& name) const
{
    return String::Format("%s/VoiceOvers/%s.wav", GetGameFolder().GetCString(), name.GetCString());
}

void WoLiegtWasMiniGame::LoadContent()
{
    // ChooseAiPin uses m_tunables without a null check, so it has to be set here before any round
    // begins.
    m_tunables = SettingsOrDefaults(&m_defaultTunables, "map-quiz");
    CreateHud();
    const String folder = GetGameFolder();
    // Unload releases this map again.
    m_regionMap.Load(String::Format("%s/%s", folder.GetCString(), MAP_FILE));

    QuizSystem& questions = GetQuizSystem();
    questions.SetShuffleAnswers(false);
    // An empty table is only reported here; the game still loads in full and ends through the
    // NO_QUESTIONS transition.
    m_hasQuestions = questions.InitQuestions(-1, 1);
    if (!m_hasQuestions)
        LogDataProblem("%s: '%s' holds no question; the game ends without points", GetName(),
                       questions.GetQuestionFile().GetCString());

    QuizAi& ai = GetAi();
    // The computer's answer posts the event that a locked-in guess is waited for with, so the
    // guess states need no separate path for it.
    ai.SetAnswerCallback(GetPostEventDelegate(), WoLiegtWasEvents::POSITION_CHOSEN);
    // The guess states are left only by POSITION_CHOSEN, so a computer that gave no answer could
    // hold up the round; the chance of that is set to zero for every difficulty.
    for (std::int32_t difficulty = 0; difficulty < WoLiegtWasMiniGameInfo::DIFFICULTY_COUNT; ++difficulty)
        ai.GetDifficultySettings(difficulty).noAnswerChance = 0;

    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), VOICE_TABLE), voiceFolder, true);
    // The draw is 0 or 1, so either side may be the active one at the start.
    m_activePlayer = GetPlayer(g_randomGenerator->GetIndex(2));
}

void WoLiegtWasMiniGame::CreateHud()
{
    m_questionHud = new HudQuestion(HudQuestion::TOP);
    m_questionHud->SetVisible(false);
    AddHudElement(m_questionHud);
    m_mapHud = new HudWoLiegtWas();
    m_mapHud->SetVisible(false);
    m_mapHud->SetDrawOrder(-1);
    AddHudElement(m_mapHud);
    // Locking in and clicking are separate callbacks.
    m_mapHud->onAnswerLockedIn = Delegate<void>(this, &WoLiegtWasMiniGame::OnAnswerLockedIn);
    m_mapHud->onClick = Delegate<void>(this, &WoLiegtWasMiniGame::OnMapClicked);
    SetShowBackground(false);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // A side may have no panel, so each one is checked before it is set up.
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetMaxPoints(WIN_POINTS);
            panel->SetWoLiegtWasMode(true);
        }
    }
}

void WoLiegtWasMiniGame::LoadSounds()
{
    // The base class registers its own sounds first; the two pin sounds are added to them.
    QuizMiniGame::LoadSounds();
    // The game's own copies, apart from those of the menu sounds in the game's "AudioSamples" folder.
    const String folder = String::Format("[PP]/Common/Audio/Sfx/Minigames/%s/", NAME);
    GetSoundManager().RegisterSound(folder, "sfx_pin_result");
    GetSoundManager().RegisterSound(folder, "sfx_place_pin");
}

void WoLiegtWasMiniGame::OnTutorialClosed()
{
    // Old hotspots are dropped before the map movie gets the focus. Without a map HUD the focus is
    // set to null.
    HotspotManager::GetInstance()->ClearHotspots();
    FlashFile::SetFocusedFile(m_mapHud != nullptr ? m_mapHud->GetMovie() : nullptr);
}

// Can follow NEXT ROUND directly when there are no questions, so it does not count on the map
// having been shown.
void WoLiegtWasMiniGame::OnFinalWideshot()
{
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    if (m_mapHud != nullptr)
        m_mapHud->SetVisible(false);
    SetShowBackground(false);
}

void WoLiegtWasMiniGame::Unload()
{
    m_regionMap.Release();
}

bool WoLiegtWasMiniGame::IsClearLead() const
{
    return HasClearLead(WIN_POINTS);
}

std::int32_t WoLiegtWasMiniGame::DistanceKm(Vector2i pin) const
{
    return WoLiegtWasDistanceKm(m_round.target, pin);
}

// Gives 1 only for the second player; without an active player the answer is 0, so callers that
// need a real turn check m_activePlayer themselves, as MovePinByInput does.
std::int32_t WoLiegtWasMiniGame::ActiveSide() const
{
    return m_activePlayer != nullptr && IsSecondPlayer(m_activePlayer) ? 1 : 0;
}

namespace
{
// The keys and the pad buttons behind the direction actions, in the order of kWoLiegtWasPinActions: the
// game's input mapping reads these actions from the arrow keys and from the first pad for every player.
constexpr std::array<std::int32_t, 4> kPinKeys = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
// PinDirectionHeld uses one index for the actions, the keys and these buttons, so all three lists
// must keep the order up, down, left, right.
constexpr std::array<std::uint32_t, 4> kPinPadButtons = {InputIds::PAD_UP, InputIds::PAD_DOWN, InputIds::PAD_LEFT,
                                                         InputIds::PAD_RIGHT};
constexpr std::int32_t kPinPad = 0;

// The game's input mapping gives the direction actions only in the frame of the press, but a pin is
// steered by holding: it moves a pixel every update while the key or the pad direction stays down. So the
// held key and button count as well as the action (which is what a scripted run holds); they are the
// devices the mapping reads the actions from, so no other device moves the pin.
bool PinDirectionHeld(InputController& input, std::size_t direction, std::int32_t side)
{
    // Only the action is asked for the given side. The key and the pad button are read from the
    // same keyboard and pad for both sides, so two humans can share them in turn.
    return input.GetValue(kWoLiegtWasPinActions[direction], side, 0) != 0.0f ||
           input.GetValue(InputIds::KEY_DOWN, 0, kPinKeys[direction]) != 0.0f ||
           input.GetValue(InputIds::PAD_BUTTON_HELD + kPinPadButtons[direction], kPinPad, 0) != 0.0f;
}
} // namespace

// Moves the active human's pin by one step per call. It starts from the pin the HUD shows and
// writes the result back there, so no second copy of the position has to be kept in step.
void WoLiegtWasMiniGame::MovePinByInput()
{
    if (m_activePlayer == nullptr || m_activePlayer->IsComputer() || m_mapHud == nullptr)
        return;
    const std::int32_t side = ActiveSide();
    const Vector2i shown = side == 0 ? m_mapHud->GetPin1() : m_mapHud->GetPin2();
    InputController& input = *InputController::GetInstance();
    // Up wins over down, down over left and left over right: the first held direction is the only one.
    std::array<bool, 4> held{};
    // The search stops at the first held direction: with up and left held, only up is set and the
    // pin does not move diagonally.
    std::size_t direction = 0;
    while (direction < held.size() && !PinDirectionHeld(input, direction, side))
        ++direction;
    if (direction == held.size())
        return;
    held[direction] = true;
    // No value means that the pin does not move, and the HUD is left as it is.
    const std::optional<Vector2i> moved = MoveWoLiegtWasPin(shown, held);
    if (!moved)
        return;
    if (side == 0)
        m_mapHud->SetPin1(moved->x, moved->y);
    else
        m_mapHud->SetPin2(moved->x, moved->y);
}

// The tunables keep separate bands for targets inside and outside Germany, so the target's region
// code is looked up first. The band for the difficulty then goes to the pin choice together with
// the map scale.
Vector2i WoLiegtWasMiniGame::ChooseAiPin() const
{
    const bool germany = m_regionMap.GetCode(m_round.target) == WoLiegtWasRegionMap::GERMANY;
    return ChooseWoLiegtWasAiPin(m_regionMap, m_round.target, m_tunables->GetBand(GetDifficulty(), germany),
                                 m_tunables->kmPerPixel, *g_randomGenerator);
}

// Gives the point to the smaller distance: 80 km against 120 km scores for the first side only.
// Both comparisons include equality, so 80 against 80 gives each side a point.
void WoLiegtWasMiniGame::AwardRoundPoints(std::int32_t firstKm, std::int32_t secondKm)
{
    Player* first = GetPlayer(0);
    Player* second = GetPlayer(1);
    if (firstKm <= secondKm)
        first->SetPoints(first->GetPoints() + 1);
    if (firstKm >= secondKm)
    {
        second->SetPoints(second->GetPoints() + 1);
        // Counts each point of the second side, one from an equal distance included.
        AddToStatistic(STATISTIC_WRONG_ANSWERS, 1);
    }
    // IsGameOver ends the match on a lead at WIN_POINTS, so a side gets beyond it only from a
    // level score there. Taking WIN_POINTS from both keeps the difference: a round won from level
    // leaves 1 to 0, a shared one 1 to 1.
    if (first->GetPoints() > WIN_POINTS || second->GetPoints() > WIN_POINTS)
    {
        first->SetPoints(first->GetPoints() - WIN_POINTS);
        second->SetPoints(second->GetPoints() - WIN_POINTS);
    }
    // The panels are updated last, so they show the points after the deduction.
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetPoints(GetPlayer(index)->GetPoints());
}

bool WoLiegtWasMiniGame::IsGameOver() const
{
    // A tryout ends after its first round whatever the score.
    if (IsTryout())
        return m_roundsStarted >= 1;
    const std::int32_t first = GetPlayer(0)->GetPoints();
    const std::int32_t second = GetPlayer(1)->GetPoints();
    // Reaching WIN_POINTS is not enough: if both sides get there in the same round, the score is
    // level and play goes on.
    return (first >= WIN_POINTS || second >= WIN_POINTS) && first != second;
}

// Queues the event with the voice apparatus instead of posting it at once, so the state that waits
// for it is tied to the voice playback.
void WoLiegtWasMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}
