// The tree-felling game's turns: its states and branches, the stroke window, strokes and pushes, the
// computer's schedule, the next tree and the turn clock.
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/xml/TextManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/InputController.h"
#include "input/gestures/SwingGesture.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenMiniGameInfo.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenProps.h"
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/scenes/Scene.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTargetTime.h"
#include "ui/hud/HudTreeCandle.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <algorithm>

using BaeumeFaellenRules::StrokeKind;

const String BaeumeFaellenMiniGame::EVENT_START_COUNTDOWN("BAEUME_FAELLEN_EVENT_START_COUNTDOWN");
const String BaeumeFaellenMiniGame::EVENT_CUT_TREE("BAEUME_FAELLEN_EVENT_CUT_TREE");
const String BaeumeFaellenMiniGame::EVENT_MOVE_TO_NEXT_TREE("BAEUME_FAELLEN_EVENT_MOVE_TO_NEXT_TREE");
const String BaeumeFaellenMiniGame::EVENT_TIME_OUT("BAEUME_FAELLEN_EVENT_TIME_OUT");
const String BaeumeFaellenMiniGame::EVENT_NEW_ROUND("BAEUME_FAELLEN_EVENT_NEW_ROUND");
const String BaeumeFaellenMiniGame::EVENT_AI_READY_UP_FINISHED("BAEUME_FAELLEN_EVENT_AI_READY_UP_FINISHED");
const String BaeumeFaellenMiniGame::EVENT_AI_PUSH_TREE("BAEUME_FAELLEN_EVENT_AI_PUSH_TREE");
// This and the miss name below are handed to the computer's action timer, not posted as events.
// ComputerAction sends both to Stroke; what makes a miss is the moment the timer fires, not the
// name.
const String BaeumeFaellenMiniGame::EVENT_AI_HIT_TREE("BAEUME_FAELLEN_EVENT_AI_HIT_TREE");
const String BaeumeFaellenMiniGame::EVENT_MISS_TREE("BAEUME_FAELLEN_EVENT_MISS_TREE");
const String BaeumeFaellenMiniGame::EVENT_NEW_ROUND_AGAIN("BAEUME_FAELLEN_EVENT_NEW_ROUND");
const String BaeumeFaellenMiniGame::EVENT_GAME_OVER("BAEUME_FAELLEN_EVENT_GAME_OVER");
const String BaeumeFaellenMiniGame::EVENT_NEXT_TREE("BAEUME_FAELLEN_EVENT_NEXT_TREE");
const String BaeumeFaellenMiniGame::EVENT_NEXT_COUNTDOWN_NUMBER("BAEUME_FAELLEN_EVENT_NEXT_COUNTDOWN_NUMBER");
const String BaeumeFaellenMiniGame::EVENT_FADE_OUT_NUMBER("BAEUME_FAELLEN_EVENT_FADE_OUT_NUMBER");

namespace
{
constexpr const char* kTreeReadyUpScene = "SCENE_READY_UP";
constexpr const char* kTreeCutSceneOne = "SCENE_PLAYER1_CUT_TREE";
constexpr const char* kTreeCutSceneTwo = "SCENE_PLAYER2_CUT_TREE";
constexpr std::int32_t kTreeTextColumn = 1;
// The countdown shows 3, 2, 1 and 0 one step apart, so cutting starts 3 seconds after the first
// number.
constexpr std::int32_t kTreeCountdownStart = 3;
constexpr float kTreeCountdownStep = 1.0f;
// Shorter than the countdown step, so a number starts to fade before the next one replaces it. The
// final 0 has no successor and may stay for 1.2 seconds.
constexpr float kTreeCountdownFade = 0.6f;
constexpr float kTreeCountdownEndFade = 1.2f;
// Has to stay below the shortest time until another stroke is possible, 1.07 - 0.1 = 0.97 seconds:
// Stroke stops the result timer, and a longer delay would lose the sound, text and chips of the
// stroke before.
constexpr float kTreeStrokeResultDelay = 0.4f;
constexpr float kTreeGoodTextFade = 0.5f;
constexpr float kTreeMissTextFade = 1.0f;
constexpr float kTreeFirstStrokeHard = 0.1f;
constexpr float kTreeFirstStroke = 0.7f;
// A computer hit comes 0.05 seconds plus a random share of 0.1 seconds after the window is clean,
// which keeps it out of the early part that counts as a miss.
constexpr float kTreeComputerPause = 0.05f;
constexpr float kTreeComputerSpread = 0.1f;
// A failed push: the window opens again after this, cleanly 0.1 s later.
constexpr float kTreePushFailSeconds = 2.16f;
constexpr float kTreeTimberEarly = 0.8f;
constexpr float kTreeTimberAfterPush = 0.85f;
constexpr float kTreeCreakDelay = 0.5f;
constexpr float kTreeFallSoundDelay = 1.2f;
// Compared from below: a draw of 0.7 or more brings a crowd reaction to a miss, a smaller one
// leaves the crowd quiet.
constexpr float kTreeCrowdChance = 0.7f;
constexpr std::int32_t kTreeHard = 2;

const char* TreeStrokeName(StrokeKind stroke)
{
    switch (stroke)
    {
    case StrokeKind::Miss:
        return "miss";
    case StrokeKind::Perfect:
        return "perfect";
    case StrokeKind::Last:
        return "last";
    case StrokeKind::Good:
        break;
    }
    return "good";
}
} // namespace

// Wires the game together: built-in settings, timers with their callbacks, then the states and the
// events that lead from one to the next. The states have to exist before the transitions that name
// them, and a branch is made after the states it leads to.
BaeumeFaellenMiniGame::BaeumeFaellenMiniGame()
{
    using Self = BaeumeFaellenMiniGame;
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    m_defaultSettings = std::make_unique<BaeumeFaellenMiniGameInfo>();
    m_settings = m_defaultSettings.get();
    // This timer is the framework's state timer rather than one made here, so it is missing from
    // the table below. Stroke gives it a new callback each time, for a hit or for a miss.
    m_strokeResultTimer = GetStateTimer();
    const std::pair<std::unique_ptr<Timer>*, void (Self::*)(const String&)> timers[] = {
        {&m_numberFadeOutTimer, &Self::FadeOutNumber},     {&m_countdownTimer, &Self::CountdownTick},
        {&m_strokeWindowOpenTimer, &Self::OpenStrokeWindow}, {&m_computerActionTimer, &Self::ComputerAction},
        {&m_nextTreeTimer, &Self::NextTree},               {&m_strokeWindowCleanTimer, &Self::CleanStrokeWindow},
    };
    // Each timer hands its callback the name it was started with. ComputerAction reads that name;
    // the other five callbacks ignore it.
    for (const auto& [timer, callback] : timers)
    {
        *timer = std::make_unique<Timer>();
        (*timer)->SetCallback(Timer::Callback(this, callback));
    }

    State* startGame = AddEventDrivenState("START GAME", Enter(this, &Self::StartGameEnter), Update(), Enter());
    State* startCountdown =
        AddEventDrivenState("START COUNTDOWN", Enter(this, &Self::StartCountdownEnter), Update(), Enter());
    State* cutTree = AddEventDrivenState("CUT TREE", Enter(this, &Self::CutTreeEnter), Update(this, &Self::CutTreeUpdate),
                                         Enter(this, &Self::CutTreeExit));
    // Has no callbacks of its own: it waits while the next-tree timer runs, until NextTree posts
    // the cut event or the clock posts the time-out.
    State* moveCharacter = AddEventDrivenState("MOVE CHARACTER", Enter(), Update(), Enter());
    // A timer state, left after TIME_OVER_SECONDS rather than on an event, which is why its
    // transition below carries no event name.
    State* timeOver = AddTimerState("TIME OVER", Enter(this, &Self::TimeOverEnter), Update(this, &Self::TimeOverUpdate),
                                    Enter(), TIME_OVER_SECONDS);
    State* newRound = AddEventDrivenState("NEW ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* playerReadyUp =
        AddEventDrivenState("PLAYER READY UP", Enter(this, &Self::PlayerReadyUpEnter), Update(), Enter());
    State* isTryoutOver = AddBranchState("BRANCH IS TRYOUT OVER", Condition(this, &Self::IsTryoutOver),
                                         GetFinalWideshotState(), newRound);
    // Asked first after a turn. With a winner the game goes to the final wide shot; otherwise the
    // tryout branch decides between that shot and another round. A tie therefore also leads to a
    // new round, unless a tryout has had both its turns.
    State* isGameOver =
        AddBranchState("BRANCH IS GAME OVER", Condition(this, &Self::IsGameOver), GetFinalWideshotState(), isTryoutOver);

    GetReadyUpState()->SetTransition(startGame, MINIGAME_EVENT_READY_UP_FINISHED);
    startGame->SetTransition(startCountdown, EVENT_START_COUNTDOWN);
    startCountdown->SetTransition(cutTree, EVENT_CUT_TREE);
    cutTree->SetTransition(moveCharacter, EVENT_MOVE_TO_NEXT_TREE);
    // The time-out is accepted both here and while moving to the next tree, because the turn clock
    // runs on in both states. Without either transition a turn could run out unnoticed.
    cutTree->SetTransition(timeOver, EVENT_TIME_OUT);
    moveCharacter->SetTransition(cutTree, EVENT_CUT_TREE);
    moveCharacter->SetTransition(timeOver, EVENT_TIME_OUT);
    timeOver->SetTransition(isGameOver, String());
    newRound->SetTransition(playerReadyUp, EVENT_NEW_ROUND);
    // Two events lead back to the start: a human finishes the ready-up screen, while for a
    // computer PlayerReadyUpEnter posts its own event at once.
    playerReadyUp->SetTransition(startGame, MINIGAME_EVENT_READY_UP_FINISHED);
    playerReadyUp->SetTransition(startGame, EVENT_AI_READY_UP_FINISHED);
}

// ---- Helpers ----

bool BaeumeFaellenMiniGame::IsComputer(std::int32_t index) const
{
    const Player* player = GetPlayer(index);
    return player != nullptr && player->IsComputer();
}

Character* BaeumeFaellenMiniGame::CurrentCharacter() const
{
    const Player* player = CurrentPlayer();
    return player != nullptr ? player->GetCharacter() : nullptr;
}

Tree* BaeumeFaellenMiniGame::CurrentTree() const
{
    // The count of felled trees is also the index of the tree being cut. The clamp keeps the last
    // tree in reach once all ten are down, when the count would point past the row.
    const auto index = static_cast<std::size_t>(std::clamp(m_treesFelled, 0, TREE_COUNT - 1));
    return index < m_trees.size() ? m_trees[index] : nullptr;
}

Axe* BaeumeFaellenMiniGame::GetAxe(std::int32_t player) const
{
    const auto index = static_cast<std::size_t>(player & 1);
    return index < m_axes.size() ? m_axes[index] : nullptr;
}

SwingGesture* BaeumeFaellenMiniGame::GetSwingGesture(std::int32_t player) const
{
    return m_gestures[static_cast<std::size_t>(player & 1)].get();
}

void BaeumeFaellenMiniGame::SetStateOnCurrent(const char* state)
{
    // Character and axe get the same state name, so the two graphs show the same moment of the
    // stroke.
    if (Character* character = CurrentCharacter())
        character->SetCurrentState(state);
    if (Axe* axe = GetAxe(m_currentPlayer))
        axe->SetCurrentState(state);
}

bool BaeumeFaellenMiniGame::StartTransitionOnCurrent(const char* transition)
{
    Character* character = CurrentCharacter();
    // The axe follows only when the character's graph took the transition; otherwise the axe would
    // play a move the character does not make. Callers use the result to try again later.
    const bool started = character != nullptr && character->StartTransition(transition);
    if (started)
    {
        if (Axe* axe = GetAxe(m_currentPlayer))
            axe->StartTransition(transition);
    }
    return started;
}

void BaeumeFaellenMiniGame::PlaySound(const String& name, float delay)
{
    GetSoundManager().PlaySoundDelayed(name, delay, 1);
}

void BaeumeFaellenMiniGame::PlayCrowd(const char* sound)
{
    if (Audience* audience = GetAudience())
        audience->PlaySound(sound, 0.0f);
}

void BaeumeFaellenMiniGame::ShowNumberText(std::int32_t textId, bool fadeIn, float fadeOut)
{
    if (m_numberHud != nullptr)
    {
        m_numberHud->SetNumber(TextManager::GetInstance()->GetText(textId, kTreeTextColumn));
        if (fadeIn)
            m_numberHud->FadeIn();
    }
    m_numberFadeOutTimer->Start(fadeOut, String());
}

// Shows the current stroke count on the tree and, for a heavy hit, adds the extra stroke. The
// parameters are set before treeStand is made current, so the state begins with the new values.
void BaeumeFaellenMiniGame::SetTreeState(Tree* tree, bool heavyHit, bool pushing, bool pushSuccess)
{
    if (tree != nullptr)
    {
        tree->SetStateParameterFloat("Parameters", "treeState", static_cast<float>(m_strokes));
        tree->SetStateParameterFloat("Parameters", "heavyHit", heavyHit ? 1.0f : 0.0f);
        tree->SetStateParameterFloat("Parameters", "isPushingTree", pushing ? 1.0f : 0.0f);
        tree->SetStateParameterFloat("Parameters", "isPushTreeSuccess", pushSuccess ? 1.0f : 0.0f);
        tree->SetCurrentState("treeStand");
    }
    // Done after the tree was shown, and even without a tree, so the rules do not depend on the
    // prop. A perfect stroke thus counts double: from 2, Stroke goes to 3, the tree shows 3 with a
    // heavy hit, and the count ends at 4.
    if (heavyHit)
        ++m_strokes;
}

void BaeumeFaellenMiniGame::CountFelledTree()
{
    ++m_treesFelled;
    // The zero is also a signal: StrokeHit, which runs later, takes a count of 0 to mean that the
    // stroke felled the tree.
    m_strokes = 0;
    SetScore(m_currentPlayer, m_treesFelled);
    // Overwritten with each felled tree, so at the end it holds when the last one fell, which
    // decides between equal tree counts. In a turn of 60 seconds with 12.5 left it becomes 47.5.
    m_timeUsed[static_cast<std::size_t>(m_currentPlayer)] = GetTurnSeconds() - m_remainingTime;
    // The felled tree the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("tree felled player %d trees %d time %.3f", m_currentPlayer + 1, m_treesFelled,
                       static_cast<double>(m_timeUsed[static_cast<std::size_t>(m_currentPlayer)]));
}

// ---- The turn ----

void BaeumeFaellenMiniGame::StartGameEnter()
{
    if (IsComputer(m_currentPlayer))
        ShowSkipHint(true);
    if (Player* player = CurrentPlayer())
        player->SetActive();
    m_treesFelled = 0;
    m_countdownNumber = kTreeCountdownStart;
    // The starting side first hears the opening line, and the countdown event is queued behind it
    // in the voice apparatus. The other side was already announced by NewRoundEnter, so its
    // countdown begins at once.
    if (m_currentPlayer == m_startingPlayer)
    {
        PlayVoiceOver(VoiceOverId::ID_1TURN, m_currentPlayer, true);
        GetVoiceApparatus().QueueEvent(EVENT_START_COUNTDOWN, EVENT_DELAY);
    }
    else
    {
        PostEvent(EVENT_START_COUNTDOWN);
    }
}

void BaeumeFaellenMiniGame::StartCountdownEnter()
{
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("tree turn player %d", m_currentPlayer + 1);
    ShowScene(m_currentPlayer == 1 ? kTreeCutSceneTwo : kTreeCutSceneOne);
    // The axe is asked as the character is, whether or not the character's graph took the transition.
    const char* lift = m_currentPlayer == 0 ? "stand_to_readyV2" : "stand_to_readyV1";
    if (Character* character = CurrentCharacter())
        character->StartTransition(lift);
    if (Axe* axe = GetAxe(m_currentPlayer))
        axe->StartTransition(lift);
    m_tooEarly = false;
    m_resultStarted = false;
    m_timeUsed[static_cast<std::size_t>(m_currentPlayer)] = 0.0f;
    SetScore(m_currentPlayer, 0);
    // Taken after ShowScene above, because it measures from the camera of the scene that is
    // current now.
    m_cameraOffset = CentreOfGravity() - GetCurrentScene()->GetCameraPosition(false);
    if (m_numberHud != nullptr)
        m_numberHud->SetVisible(true);
    if (m_targetTimeHud != nullptr)
    {
        m_targetTimeHud->SetTargetTime(Text(static_cast<int>(GetTurnSeconds())));
        m_targetTimeHud->SetVisible(true);
    }
    if (Player* player = CurrentPlayer())
        player->SetActive();
    PlayVoiceOver(VoiceOverId::ID_START, m_currentPlayer, true);
    // The first number is shown by a direct call; the later ones come from the countdown timer.
    CountdownTick(String());
}

// Shows one number and restarts the timer until 0 has been shown. At 0 it starts the turn: the
// clock gets its time, a computer gets its first stroke scheduled, a human gets the tutorial text,
// and the cut event is posted.
void BaeumeFaellenMiniGame::CountdownTick(const String& /*name*/)
{
    if (m_numberHud != nullptr)
    {
        m_numberHud->SetNumberInt(m_countdownNumber);
        m_numberHud->FadeIn();
    }
    PlaySound(m_countdownNumber > 0 ? "sfx_countdown" : "sfx_countdown_end", 0.0f);
    m_numberFadeOutTimer->Start(m_countdownNumber == 0 ? kTreeCountdownEndFade : kTreeCountdownFade, String());
    if (m_countdownNumber != 0)
    {
        --m_countdownNumber;
        m_countdownTimer->Start(kTreeCountdownStep, String());
        return;
    }
    // This starts the clock: UpdateTurnClock does nothing while the value is -1.
    m_remainingTime = GetTurnSeconds();
    m_timeUsed[static_cast<std::size_t>(m_currentPlayer)] = 0.0f;
    // The timer gets an empty name, which ComputerAction treats as a stroke, so the first action
    // of a turn is not a push.
    if (IsComputer(m_currentPlayer))
        m_computerActionTimer->Start(GetDifficulty() == kTreeHard ? kTreeFirstStrokeHard : kTreeFirstStroke, String());
    else
        GetMiniGameHost().ShowTutorialText(0, false);
    m_halfTimePlayed = false;
    PostEvent(EVENT_CUT_TREE);
}

void BaeumeFaellenMiniGame::FadeOutNumber(const String& /*name*/)
{
    if (m_numberHud != nullptr)
        m_numberHud->FadeOut();
}

void BaeumeFaellenMiniGame::CutTreeEnter()
{
    // The gesture is listened to only in this state, and only for a human; the computer's strokes
    // come from its timer.
    if (!IsComputer(m_currentPlayer))
        GetSwingGesture(m_currentPlayer)->SetEnabled(true);
    m_strokeArmed = true;
    m_humanStrength = 1.0f;
    m_pushAllowed = true;
}

void BaeumeFaellenMiniGame::CutTreeUpdate(float dt)
{
    // Runs before the returns below, so the strength falls even while a push is not allowed. From
    // 1.0 at 2.0 per second it reaches the perfect limit of 0.4 after about 0.3 seconds and 0
    // after 0.5, so a human has to swing soon after the window turns clean.
    m_humanStrength = std::max(0.0f, m_humanStrength - BaeumeFaellenRules::STRENGTH_DECAY * dt);
    const Player* player = CurrentPlayer();
    InputController* input = InputController::GetInstance();
    if (player == nullptr || input == nullptr || !m_pushAllowed)
        return;
    if (input->GetValue(ACTION_PUSH, static_cast<std::int32_t>(player->GetController()), 0) != 0.0f)
    {
        // Both flags are cleared before the push: a button held down then gives one push per
        // window instead of one per frame, and a swing during the push animation is ignored.
        // OpenStrokeWindow sets them again after a failed push.
        m_pushAllowed = false;
        m_strokeArmed = false;
        Push();
    }
}

void BaeumeFaellenMiniGame::CutTreeExit()
{
    if (SwingGesture* gesture = GetSwingGesture(m_currentPlayer))
        gesture->SetEnabled(false);
}

// Carries out one stroke for either kind of player: takes its strength, decides between miss,
// good, perfect and last, plays the animation and starts the timers for the result and the next
// window. A human's swing outside the window is dropped.
void BaeumeFaellenMiniGame::Stroke()
{
    const bool computer = IsComputer(m_currentPlayer);
    // A planned computer miss is timed for the same moment as the window's opening, 0.1 seconds
    // before the animation ends. Should it come first, the stroke opens the window itself and
    // marks itself as too early, so it still happens and still misses.
    if (computer && !m_strokeArmed)
    {
        m_tooEarly = true;
        m_strokeArmed = true;
        m_pushAllowed = true;
    }
    if (!m_strokeArmed)
        return;
    m_pushAllowed = false;
    m_strokeArmed = false;
    // Nothing pending from the previous stroke may act on this one: an old window timer could arm
    // a second stroke in the middle of the animation.
    m_strokeResultTimer->Stop();
    m_strokeWindowOpenTimer->Stop();
    m_computerActionTimer->Stop();
    m_perfect = false;
    RandomGenerator& random = *g_randomGenerator;
    if (computer)
    {
        // Indexes the three-entry settings arrays, so the difficulty has to be 0, 1 or 2.
        const auto difficulty = static_cast<std::size_t>(GetDifficulty());
        const float u = random.GetFloat();
        m_strokeStrength = BaeumeFaellenRules::ComputerStrength(u, m_settings->aiMinimumForce[difficulty],
                                                                m_settings->aiMaximumForce[difficulty]);
    }
    else
    {
        m_strokeStrength = m_humanStrength;
    }
    m_perfect = BaeumeFaellenRules::IsPerfect(m_strokeStrength);
    const std::int32_t missVariant = random.GetInt(1, 3);
    const std::int32_t before = m_strokes;
    // Seven strokes have to be on the tree already. With good strokes alone the eighth fells it;
    // with perfect ones, counting double, the count runs 2, 4, 6, 7 and the fifth does.
    const bool last = before >= BaeumeFaellenRules::LAST_STROKE;
    // The first stroke on a tree cannot miss, whatever the window says.
    if (before == 0)
        m_tooEarly = false;
    if (!m_tooEarly)
        m_strokes = before + 1;
    StrokeKind stroke = m_perfect ? StrokeKind::Perfect : StrokeKind::Good;
    String animation = m_perfect ? "hitPerfect" : "hitGood";
    // Checked before the last stroke: swinging too early at 7 strokes is a miss like any other,
    // the count stays at 7 and the tree stays up.
    if (m_tooEarly)
    {
        stroke = StrokeKind::Miss;
        animation = String::Format("hitMissV%d", missVariant);
        m_perfect = false;
    }
    else if (last)
    {
        stroke = StrokeKind::Last;
        animation = "lastHit";
    }
    // Depends on the final kind of stroke, so it is read after a miss or last stroke has replaced
    // good or perfect. The window timers and the computer's next action are measured from it.
    const float duration = BaeumeFaellenRules::StrokeSeconds(stroke, missVariant);
    SetStateOnCurrent(animation.GetCString());
    m_strokeWindowCleanTimer->Start(duration, String());
    if (stroke == StrokeKind::Last)
    {
        // The stroke the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("tree stroke player %d %s strength %.3f", m_currentPlayer + 1, TreeStrokeName(stroke),
                           static_cast<double>(m_strokeStrength));
        const std::int32_t fall = random.GetInt(1, 4);
        // The fall has to be started before CountFelledTree, which raises the count and so makes
        // CurrentTree answer with the next tree.
        if (Tree* tree = CurrentTree())
            tree->SetCurrentState(String::Format("treeFallV%d", fall));
        CountFelledTree();
        m_nextTreeTimer->Start(NEXT_TREE_AFTER_FALL, String());
        PostEvent(EVENT_MOVE_TO_NEXT_TREE);
    }
    else
    {
        // At 7 strokes a perfect hit no longer counts double. From 6 the count therefore stops at
        // 7, and the tree still needs its last stroke.
        if (!m_tooEarly)
            SetTreeState(CurrentTree(), m_strokes < BaeumeFaellenRules::LAST_STROKE && m_perfect, false, false);
        // The stroke the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("tree stroke player %d %s strength %.3f strokes %d", m_currentPlayer + 1,
                           TreeStrokeName(stroke), static_cast<double>(m_strokeStrength), m_strokes);
        // Left out after a last stroke, because NextTree starts the computer's next action there.
        if (computer)
            ScheduleComputer(duration, true);
    }
    // The kind is fixed now, as the flag may have changed by the time the timer fires.
    const Timer::Callback result = m_tooEarly ? Timer::Callback(this, &BaeumeFaellenMiniGame::StrokeMissed)
                                              : Timer::Callback(this, &BaeumeFaellenMiniGame::StrokeHit);
    m_strokeResultTimer->SetCallback(result);
    m_strokeResultTimer->Start(kTreeStrokeResultDelay, String());
    // A good stroke of 1.07 seconds opens the window at 0.97, and the clean timer started above
    // fires at 1.07. A swing in between is accepted but misses.
    m_strokeWindowOpenTimer->Start(duration - BaeumeFaellenRules::EARLY_WINDOW, String());
}

// Plans the computer's next action from the length of the running animation. A push is considered
// first, then a miss, and a hit is what remains, so the miss chance applies only when no push was
// chosen.
void BaeumeFaellenMiniGame::ScheduleComputer(float duration, bool mayPush)
{
    RandomGenerator& random = *g_randomGenerator;
    const auto difficulty = static_cast<std::size_t>(GetDifficulty());
    // The limit grows with the strokes: 5 percent at 4 strokes asks for a draw below 20. After a
    // failed push mayPush is false, so the computer does not push twice in a row.
    if (mayPush && m_strokes >= m_settings->aiMinTreeStatePushing[difficulty] &&
        random.GetInt(0, 100) < m_settings->aiPushTreeProbability[difficulty] * m_strokes)
    {
        m_computerActionTimer->Start(duration, EVENT_AI_PUSH_TREE);
        return;
    }
    if (static_cast<std::uint32_t>(random.GetIndex(100)) < m_settings->aiChanceOfMiss[difficulty])
    {
        // Fires as the window opens, while strokes still count as too early; that timing makes the
        // stroke a miss.
        m_computerActionTimer->Start(duration - BaeumeFaellenRules::EARLY_WINDOW, EVENT_MISS_TREE);
        return;
    }
    // After a good stroke this lies between 1.12 and 1.22 seconds, past the clean opening at 1.07.
    m_computerActionTimer->Start(duration + kTreeComputerPause + kTreeComputerSpread * random.GetFloat(), EVENT_AI_HIT_TREE);
}

void BaeumeFaellenMiniGame::ComputerAction(const String& name)
{
    if (name == EVENT_AI_PUSH_TREE)
        Push();
    else
        Stroke();
}

void BaeumeFaellenMiniGame::OpenStrokeWindow(const String& /*name*/)
{
    // Opens the window in its early form. A stroke now misses until CleanStrokeWindow runs, but a
    // push is already allowed without penalty, since Push does not look at this flag.
    m_tooEarly = true;
    m_strokeArmed = true;
    m_pushAllowed = true;
}

void BaeumeFaellenMiniGame::CleanStrokeWindow(const String& /*name*/)
{
    m_tooEarly = false;
    // The strength starts falling from full at this point, so the earliest clean swing is the
    // strongest.
    m_humanStrength = 1.0f;
}

void BaeumeFaellenMiniGame::StrokeHit(const String& /*name*/)
{
    // The text is for a human's merely good strokes. The first stroke on a tree shows none, and
    // neither does a felling one, whose count is back at 0.
    if (!m_perfect && !IsComputer(m_currentPlayer) && m_strokes > 1)
        ShowNumberText(TEXT_GOOD_STROKE, true, kTreeGoodTextFade);
    RandomGenerator& random = *g_randomGenerator;
    const std::int32_t chop = random.GetInt(1, 22);
    // The sound names have two digits, so numbers below 10 need the added zero: 7 gives
    // axe_chop_07, 12 gives axe_chop_12.
    PlaySound(String::Format(chop < 10 ? "axe_chop_0%d" : "axe_chop_%d", chop), 0.0f);
    const Tree* struck = CurrentTree();
    // A count of 0 after a hit means CountFelledTree has run, so this was the last stroke.
    if (m_strokes == 0)
    {
        const std::int32_t timber = random.GetInt(1, 5);
        GetSoundManager().PlaySoundAt(String::Format("timber_0%d", timber), GetSoundManager().GetClock() - kTreeTimberEarly, 1);
        // The count already includes the fallen tree, so that tree stands one index lower: with 3
        // felled it is index 2. Without this the chips would fly off the next tree.
        const auto felled = static_cast<std::size_t>(std::max(m_treesFelled - 1, 0));
        struck = felled < m_trees.size() ? m_trees[felled] : nullptr;
        PlayCrowd("clap_small_outside");
    }
    // The emitter is moved before the chips are emitted, so they start at the struck tree.
    if (struck != nullptr && m_woodChips != nullptr)
        m_woodChips->SetEmitterPosition(ChipPosition(*struck));
    if (m_woodChips != nullptr)
        m_woodChips->Emit(m_perfect ? 40 : 20);
}

void BaeumeFaellenMiniGame::StrokeMissed(const String& /*name*/)
{
    if (m_numberHud != nullptr)
    {
        m_numberHud->SetNumber(TextManager::GetInstance()->GetText(TEXT_MISS, kTreeTextColumn));
        // The text is set in either case but faded in only for a human; a computer's miss is told
        // by the animation and the sound.
        if (!IsComputer(m_currentPlayer) && m_strokes > 0)
            m_numberHud->FadeIn();
    }
    m_numberFadeOutTimer->Start(kTreeMissTextFade, String());
    PlaySound("miss", 0.0f);
    RandomGenerator& random = *g_randomGenerator;
    // The second draw, which picks the sound, is made only when the first one calls for a
    // reaction.
    if (random.GetFloat() >= kTreeCrowdChance)
        PlayCrowd(random.GetFloat() < 0.5f ? "disappointed_outside" : "booh_outside");
}

// Tries to topple the current tree. Success counts it as felled and moves on; failure leaves the
// stroke count as it is and costs the time of the failed animation.
void BaeumeFaellenMiniGame::Push()
{
    m_perfect = false;
    // An opening still pending from the last stroke would otherwise let a new stroke in during the
    // push.
    m_strokeWindowOpenTimer->Stop();
    RandomGenerator& random = *g_randomGenerator;
    // The chance is drawn whenever the tree has the strokes a push needs, as the rule asks for it.
    const float u = m_strokes >= m_settings->minTreeStatePushSuccess ? random.GetFloat() : 1.0f;
    const bool success = BaeumeFaellenRules::PushSucceeds(m_strokes, m_settings->minTreeStatePushSuccess,
                                                          m_settings->treePushSuccessProbability, u);
    PlaySound(String::Format("wood_creak_0%d", random.GetInt(1, 4)), kTreeCreakDelay);
    // The push the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("tree push player %d strokes %d %s", m_currentPlayer + 1, m_strokes, success ? "success" : "fail");
    if (success)
    {
        // The tree is shown before CountFelledTree, which resets the strokes and moves CurrentTree
        // on to the next one.
        SetTreeState(CurrentTree(), false, true, true);
        SetStateOnCurrent("pushTreeWin");
        CountFelledTree();
        PlaySound(String::Format("timber_0%d", random.GetInt(1, 5)), kTreeTimberAfterPush);
        PlayCrowd("clap_small_outside");
        PlayVoiceOver(VoiceOverId::ID_BREAK, m_currentPlayer, true);
        m_nextTreeTimer->Start(NEXT_TREE_AFTER_PUSH, String());
        PostEvent(EVENT_MOVE_TO_NEXT_TREE);
        return;
    }
    SetTreeState(CurrentTree(), false, true, false);
    SetStateOnCurrent("pushTreeFail");
    // The computer goes on with a stroke, hit or miss, measured from the end of the failed push.
    if (IsComputer(m_currentPlayer))
        ScheduleComputer(kTreePushFailSeconds, false);
    m_strokeWindowCleanTimer->Start(kTreePushFailSeconds, String());
    // The window opens 2.06 seconds after the push and turns clean at 2.16, with the same early
    // part as after a stroke.
    m_strokeWindowOpenTimer->Start(kTreePushFailSeconds - BaeumeFaellenRules::EARLY_WINDOW, String());
}

void BaeumeFaellenMiniGame::NextTree(const String& /*name*/)
{
    SetStateOnCurrent("ready");
    m_stepPending = true;
    // With the whole row felled, the clock is set to 0 so that the next UpdateTurnClock ends the
    // turn at once. The time used was stored when the tree fell and is not affected.
    if (m_treesFelled == TREE_COUNT)
        m_remainingTime = 0.0f;
    // This timer is not stopped by TimeOverEnter, so it can fire after the turn has ended. It then
    // just puts the player in the ready pose and must not arm a stroke or return to cutting.
    if (m_remainingTime <= 0.0f)
        return;
    m_strokeArmed = true;
    m_pushAllowed = true;
    m_humanStrength = 1.0f;
    m_tooEarly = false;
    if (IsComputer(m_currentPlayer))
        ComputerAction(String());
    PostEvent(EVENT_CUT_TREE);
}

void BaeumeFaellenMiniGame::UpdateTurnClock(float dt)
{
    // The value -1 means that no turn clock is running. The exact comparison holds because the
    // value is assigned below, not reached by subtraction.
    if (m_remainingTime == -1.0f)
        return;
    const BaeumeFaellenRules::ClockTick tick = BaeumeFaellenRules::TickClock(m_remainingTime, dt);
    if (tick.sound != nullptr)
        PlaySound(tick.sound, 0.0f);
    if (tick.changed && m_targetTimeHud != nullptr)
        m_targetTimeHud->SetTargetTime(Text(tick.after));
    m_remainingTime -= dt;
    if (m_remainingTime <= 0.0f)
    {
        m_computerActionTimer->Stop();
        // Set together with the event, so the time-out is posted once per turn and not again on
        // the next update.
        m_remainingTime = -1.0f;
        PostEvent(EVENT_TIME_OUT);
        return;
    }
    // Only while the clock runs: before a turn's clock starts no time has passed, and a comment then would
    // come in the countdown.
    if (!m_halfTimePlayed && m_remainingTime <= GetTurnSeconds() * 0.5f)
    {
        m_halfTimePlayed = true;
        // Judged once, when half the turn is left. A turn ended by the tenth tree before then has
        // returned above and gets no half-time comment.
        const bool goodProgress = m_treesFelled >= m_settings->minTreesGoodProgress;
        PlayVoiceOver(goodProgress ? VoiceOverId::ID_COMMG : VoiceOverId::ID_COMMB, m_currentPlayer, true);
    }
}

void BaeumeFaellenMiniGame::TimeOverEnter()
{
    if (SwingGesture* gesture = GetSwingGesture(m_currentPlayer))
        gesture->SetEnabled(false);
    // Together with the stops below, this keeps a stroke begun just before the end from showing
    // its result or opening a new window after the turn.
    m_strokeArmed = false;
    m_strokeResultTimer->Stop();
    m_strokeWindowOpenTimer->Stop();
    m_computerActionTimer->Stop();
    m_strokeWindowCleanTimer->Stop();
    GetMiniGameHost().ClearActivePlayer();
    PlayCrowd(m_treesFelled > 0 ? "clap_med_outside" : "booh_outside");
    if (m_targetTimeHud != nullptr)
        m_targetTimeHud->SetVisible(false);
    // The turn's end on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("tree turn over player %d trees %d time %.3f", m_currentPlayer + 1, m_treesFelled,
                       static_cast<double>(m_timeUsed[static_cast<std::size_t>(m_currentPlayer)]));
}

void BaeumeFaellenMiniGame::TimeOverUpdate(float /*dt*/)
{
    // The result animation is asked for on each update until the character's graph takes it, as it
    // may still be in a stroke or on its way to the ready pose when the time runs out.
    if (m_resultStarted)
        return;
    const Player* other = GetPlayer(1 - m_currentPlayer);
    // The second side also counts as successful when it beats the first: 3 trees against 2 are
    // enough, though the built-in minimum is 5.
    const bool beatsFirst = m_currentPlayer != m_startingPlayer && other != nullptr && other->GetPoints() < m_treesFelled;
    const bool success = m_treesFelled >= m_settings->minTreesForSuccess || beatsFirst;
    const bool started = StartTransitionOnCurrent(success ? "ready_to_success" : "ready_to_defeat");
    // Tied to the accepted transition; otherwise each failed attempt would queue the sound again.
    if (started && !success)
    {
        const Character* character = CurrentCharacter();
        const bool female = character != nullptr && IsFemaleCharacter(character->GetId());
        PlaySound(female ? "body_fall" : "axe_hit_ground", kTreeFallSoundDelay);
    }
    m_resultStarted = started;
}

void BaeumeFaellenMiniGame::NewRoundEnter()
{
    if (m_resultHud != nullptr)
        m_resultHud->SetVisible(false);
    if (m_targetTimeHud != nullptr)
        m_targetTimeHud->SetVisible(false);
    // Swaps 0 and 1. After a tie this returns to the starting player, so both sides play their
    // turns again.
    m_currentPlayer = 1 - m_currentPlayer;
    SetActivePlayerIndex(m_currentPlayer);
    // Reset before the loop, because SetTreeState writes this count into each tree. No heavy hit
    // is passed, so the count stays 0 throughout.
    m_strokes = 0;
    for (Tree* tree : m_trees)
        SetTreeState(tree, false, false, false);
    GetMiniGameHost().HideTutorial();
    // Asked for before the ready-up scene is shown: PlayIdleAnimation leaves the players alone
    // once that scene is current.
    PlayIdleOnPlayers(true);
    ShowScene(kTreeReadyUpScene);
    PlayVoiceOver(VoiceOverId::ID_YOURTURN, m_currentPlayer, false);
    GetVoiceApparatus().QueueEvent(EVENT_NEW_ROUND, EVENT_DELAY);
}

void BaeumeFaellenMiniGame::PlayerReadyUpEnter()
{
    // A computer has nothing to confirm, so its turn goes straight on.
    if (IsComputer(m_currentPlayer))
        PostEvent(EVENT_AI_READY_UP_FINISHED);
    else
        ShowReadyUp(CurrentPlayer());
}

// Answers whether there is a winner, but as a branch condition it also does the work at a turn's
// end: it hides the skip hint, fills the result table, announces a tie and stores the winner.
bool BaeumeFaellenMiniGame::IsGameOver()
{
    m_winnerChoice = -1;
    if (IsComputer(m_currentPlayer))
        ShowSkipHint(false);
    // Only after the second side's turn can there be a decision; after the first, the answer is
    // false and the other side plays.
    const bool second = m_currentPlayer != m_startingPlayer;
    const Player* first = GetPlayer(0);
    const Player* other = GetPlayer(1);
    const std::int32_t trees1 = first != nullptr ? first->GetPoints() : 0;
    const std::int32_t trees2 = other != nullptr ? other->GetPoints() : 0;
    const BaeumeFaellenRules::Decision decision = BaeumeFaellenRules::Decide(second, trees1, trees2, m_timeUsed[0], m_timeUsed[1]);
    if (second && !(trees1 == 0 && trees2 == 0) && !IsTryout())
    {
        for (Axe* axe : m_axes)
            axe->SetVisible(false);
    }
    if (decision.equalTrees && m_resultHud != nullptr)
    {
        for (std::int32_t index = 0; index < 2; ++index)
        {
            if (const Player* player = GetPlayer(index))
                m_resultHud->SetPlayerEntry(index, player->GetName(), m_timeUsed[static_cast<std::size_t>(index)],
                                            player->GetPoints(), player->GetCharacterNumber());
        }
        m_resultHud->SetColors(decision.winner);
        // On a tie the table is filled but not shown, as it has no winner to present.
        if (decision.winner >= 0)
            m_resultHud->SetVisible(true);
    }
    if (decision.tie)
    {
        PlayVoiceOver(VoiceOverId::ID_GAMETIE, m_currentPlayer, false);
        ShowTieBreaker();
    }
    m_winnerChoice = decision.winner;
    // The decision on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("tree decision trees %d %d times %.3f %.3f %s", trees1, trees2, static_cast<double>(m_timeUsed[0]),
                       static_cast<double>(m_timeUsed[1]),
                       decision.decided ? (decision.winner == 0 ? "player 1 wins" : "player 2 wins")
                                        : (decision.tie ? "tie" : "open"));
    return decision.decided;
}

bool BaeumeFaellenMiniGame::IsTryoutOver()
{
    // Reached when IsGameOver found no winner, so a tryout ends after both turns even when they
    // are tied.
    return IsTryout() && m_currentPlayer != m_startingPlayer;
}

// ---- Animations on the players ----

void BaeumeFaellenMiniGame::PlayIdleAnimation(Player* player, bool /*crossFade*/)
{
    if (player == nullptr || GetCurrentSceneName() == String(kTreeReadyUpScene))
        return;
    const std::int32_t index = IsFirstPlayer(player) ? 0 : 1;
    // Player one uses variant 2 and player two variant 1, matching the lift transitions in
    // StartCountdownEnter, which start from these poses.
    const String stand = String::Format("standV%d", index == 0 ? 2 : 1);
    // The full character and the separate arms are set alike, so either may be the one shown.
    for (Character* model : {player->GetCharacter(), player->GetArms()})
    {
        if (model != nullptr)
            model->SetCurrentState(stand);
    }
    if (Axe* axe = GetAxe(index))
        axe->SetCurrentState(stand);
}

void BaeumeFaellenMiniGame::PlayLoseAnimation(Player* player)
{
    if (Character* shown = player != nullptr ? player->GetActiveCharacter() : nullptr)
        shown->SetCurrentState("standLose");
}

void BaeumeFaellenMiniGame::PlayWinAnimation(Player* player)
{
    if (Character* shown = player != nullptr ? player->GetActiveCharacter() : nullptr)
        shown->SetCurrentState("standWin");
}
