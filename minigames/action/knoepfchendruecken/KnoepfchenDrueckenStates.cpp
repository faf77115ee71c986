// The button-mashing game's minute: its states, the presses of both sides and the host's climbing count.
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "input/InputController.h"
#include "minigames/action/knoepfchendruecken/ButtonCounter.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTargetTime.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <cmath>

const String KnoepfchenDrueckenMiniGame::EVENT_START_VOICE_FINISHED("KNOEPFCHENDRUECKEN_EVENT_START_VOICE_FINISHED");
const String KnoepfchenDrueckenMiniGame::EVENT_START_COUNTDOWN_FINISHED("KNOEPFCHENDRUECKEN_EVENT_START_COUNTDOWN_FINISHED");
const String KnoepfchenDrueckenMiniGame::EVENT_STOP_COUNTDOWN_FINISHED("KNOEPFCHENDRUECKEN_EVENT_STOP_COUNTDOWN_FINISHED");
const String KnoepfchenDrueckenMiniGame::EVENT_STOP_VOICE_FINISHED("KNOEPFCHENDRUECKEN_EVENT_STOP_VOICE_FINISHED");
const String KnoepfchenDrueckenMiniGame::EVENT_TIE_VOICE_FINISHED("KNOEPFCHENDRUECKEN_EVENT_TIE_VOICE_FINISHED");

namespace
{
namespace MashRules = KnoepfchenDrueckenRules;

constexpr float kKnoepfchenCountdownSeconds = 3.0f;
// These 50 seconds and the 10 of the end countdown add up to MASHING_SECONDS, which the clock, the
// host's count and the end ticks measure against. Change one and the others have to follow.
constexpr float kKnoepfchenMashingSeconds = 50.0f;
constexpr float kKnoepfchenEndCountdownSeconds = 10.0f;
constexpr float kKnoepfchenEndSeconds = 3.0f;
constexpr float kKnoepfchenCommentSeconds = 30.0f;
constexpr float kKnoepfchenMashingCheer = 0.25f;
constexpr float kKnoepfchenResultCheer = 0.7f;
constexpr float kKnoepfchenResultCheerSeconds = 5.0f;
constexpr const char* kKnoepfchenMusic = "tension_03";
constexpr const char* kKnoepfchenPress = "pressButton";
constexpr const char* kKnoepfchenRelease = "releaseButton";
} // namespace

MiniGame* KnoepfchenDrueckenMiniGame::Create()
{
    return new KnoepfchenDrueckenMiniGame();
}

KnoepfchenDrueckenMiniGame::KnoepfchenDrueckenMiniGame()
{
    m_defaultSettings = std::make_unique<KnoepfchenDrueckenMiniGameInfo>();
    // Pointing at the defaults from the start keeps GetSettings and CurrentMean usable before
    // LoadContent.
    m_settings = m_defaultSettings.get();
    BuildStateMachine();
}

void KnoepfchenDrueckenMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = KnoepfchenDrueckenMiniGame;
    State* start = AddEventDrivenState("START", Enter(this, &Self::OnEnterStart), Update(), Enter());
    State* startCountdown = AddTimerState("START COUNTDOWN", Enter(this, &Self::OnEnterStartCountdown),
                                          Update(this, &Self::UpdateStartCountdown), Enter(), kKnoepfchenCountdownSeconds);
    State* mashing = AddTimerState("BUTTON MASHING", Enter(this, &Self::OnEnterButtonMashing),
                                   Update(this, &Self::UpdateButtonMashing), Enter(), kKnoepfchenMashingSeconds);
    State* endCountdown = AddTimerState("END COUNTDOWN", Enter(this, &Self::OnEnterEndCountdown),
                                        Update(this, &Self::UpdateEndCountdown), Enter(), kKnoepfchenEndCountdownSeconds);
    State* end = AddEventDrivenState("END", Enter(this, &Self::OnEnterEnd), Update(), Enter());
    State* tie = AddEventDrivenState("TIE", Enter(this, &Self::OnEnterTie), Update(), Enter());
    // Equal counts take the first of the two targets, the tie state; otherwise the final wideshot
    // follows.
    State* isTie = AddBranchState("IS TIE", BranchState::Condition(this, &Self::IsTie), tie, GetFinalWideshotState());

    GetReadyUpState()->SetTransition(start, MINIGAME_EVENT_READY_UP_FINISHED);
    start->SetTransition(startCountdown, EVENT_START_VOICE_FINISHED);
    // Timer states name no event here, as they are left when their time is up; the event-driven
    // states wait for the event named in their transition.
    startCountdown->SetTransition(mashing, String());
    mashing->SetTransition(endCountdown, String());
    endCountdown->SetTransition(end, String());
    end->SetTransition(isTie, EVENT_STOP_VOICE_FINISHED);
    // A replay re-enters START, not the ready-up, so whatever an attempt changes has to be reset
    // from START onwards.
    tie->SetTransition(start, EVENT_TIE_VOICE_FINISHED);
}

bool KnoepfchenDrueckenMiniGame::IsTie()
{
    return GetCount(0) == GetCount(1);
}

void KnoepfchenDrueckenMiniGame::OnEnterStart()
{
    ShowScene(SCENE, true);
    ShowTimeDisplay(false);
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetTargetTime(Text(MashRules::ClockText(0.0f).GetCString()));
    m_elapsed = 0.0f;
    // Forgotten at every start, so that a minute played again ticks its last seconds too.
    m_lastCountdownValue = -1;
    // The points must be back at 0 before the mashing, since PlayComputer only adds presses up to
    // its target and takes none away.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        m_marks[index] = MashRules::ProgressMarks();
        if (Player* player = GetPlayer(index))
            player->SetPoints(0);
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetSideText(Text(MashRules::CountText(0).GetCString()));
    }
    ShowSideTexts(false);
    SetDevicesVisible(true);
    m_computerButtonHeld = false;
    // A fresh draw for each attempt, so a replay after a tie does not reuse the host's old target.
    m_hostTargetCount = DrawHostCount();
    // The music is asked for in the first attempt only; a replay does not start it again.
    if (m_firstAttempt)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic(kKnoepfchenMusic, true);
        m_firstAttempt = false;
    }
    PlayVoiceOver(VoiceOverId::ID_START, 0, true);
    // START has no update and no timer; this queued event is what moves it on to the countdown.
    GetVoiceApparatus().QueueEvent(EVENT_START_VOICE_FINISHED, EVENT_DELAY);
}

std::int32_t KnoepfchenDrueckenMiniGame::DrawHostCount() const
{
    float first = g_randomGenerator->GetFloat();
    // A first draw of 0 has no logarithm: it is drawn again.
    while (first <= 0.0f)
        first = g_randomGenerator->GetFloat();
    const float second = g_randomGenerator->GetFloat();
    return MashRules::HostCountOf(first, second, CurrentMean(), m_settings->hostCountMaxDeviation[GetDifficulty()]);
}

void KnoepfchenDrueckenMiniGame::OnEnterStartCountdown()
{
    ShowScene(SCENE);
    ShowTimeDisplay(false);
    ShowSideTexts(true);
    StartTransitionOnBoth("stand_to_ready");
    if (m_message != nullptr)
        m_message->SetVisible(true);
    GetStateTimer()->Start(kKnoepfchenCountdownSeconds, String());
}

void KnoepfchenDrueckenMiniGame::UpdateStartCountdown(float /*dt*/)
{
    // Counts the remaining time in half seconds, so each number shows for half a second and fades
    // in the next. With 2.8 s left the value is 5 and shows 3; with 2.2 s left it is 4 and fades
    // out.
    const auto half = static_cast<std::int32_t>(std::floor(2.0f * GetStateTimer()->GetRemaining()));
    // Lets each half second act once, however many frames it spans.
    if (half == m_lastCountdownValue)
        return;
    m_lastCountdownValue = half;
    if (m_message == nullptr)
        return;
    if (half == 5 || half == 3 || half == 1)
    {
        PlaySound("sfx_countdown");
        m_message->SetNumberInt((half + 1) / 2);
        m_message->FadeIn();
    }
    else
    {
        m_message->FadeOut();
    }
}

void KnoepfchenDrueckenMiniGame::OnEnterButtonMashing()
{
    ShowScene(SCENE);
    if (Audience* audience = GetAudience())
    {
        // The cheering is asked to last the full minute, past this state's end and through the end
        // countdown.
        audience->StartCheering(kKnoepfchenMashingCheer, MashRules::MASHING_SECONDS);
        audience->PlaySound("clap_rythmical", 0.0f);
    }
    ShowTimeDisplay(true);
    // Reset for each minute so that a replay gets both comments again.
    m_endCommentPlayed = false;
    m_halfTimeCommentPlayed = false;
    ShowSideTexts(true);
    StartTransitionOnBoth("ready_to_pressCounter");
    // Takes back the movement left over from an earlier minute; from the first update on,
    // UpdateMovement sets these values each frame.
    SetMovementParameters(0, 0.0f);
    SetMovementParameters(1, 0.0f);
    PlaySound("start_signal");
    if (IsComputer(0) || IsComputer(1))
        GetMiniGameHost().ShowTutorialText(0, false);
    else
        GetMiniGameHost().ShowTutorialTexts(0, 1, false);
}

void KnoepfchenDrueckenMiniGame::UpdateButtonMashing(float dt)
{
    // The step comes first, so m_elapsed already includes this frame. The two branches below
    // exclude each other, so a frame starts at most one comment, and the end comment has
    // precedence.
    MashStep(dt);
    if (!m_endCommentPlayed && m_elapsed >= kKnoepfchenMashingSeconds)
    {
        PlayVoiceOver(VoiceOverId::ID_END, 0, true);
        m_endCommentPlayed = true;
    }
    else if (!m_halfTimeCommentPlayed && m_elapsed >= kKnoepfchenCommentSeconds)
    {
        PlayVoiceOver(VoiceOverId::ID_COMMENT, 0, true);
        m_halfTimeCommentPlayed = true;
    }
}

void KnoepfchenDrueckenMiniGame::OnEnterEndCountdown()
{
    // m_elapsed is not reset here: the clock, the counts and the marks run on from the mashing
    // state.
    ShowScene(SCENE);
    ShowTimeDisplay(true);
    ShowSideTexts(true);
}

void KnoepfchenDrueckenMiniGame::UpdateEndCountdown(float dt)
{
    MashStep(dt);
    // Half seconds left of the minute; the odd values tick. At 50.1 s elapsed the value is 19 and
    // ticks, at 50.6 s it is 18 and stays silent, at 51.1 s it is 17 and ticks again.
    const auto half = static_cast<std::int32_t>(std::floor((MashRules::MASHING_SECONDS - m_elapsed) * 2.0f));
    // The state's update also runs in the frame its time runs out, past the minute: no tick there.
    if (half != m_lastCountdownValue && half > 0 && half % 2 != 0)
    {
        PlaySound("sfx_countdown");
        m_lastCountdownValue = half;
    }
}

void KnoepfchenDrueckenMiniGame::OnEnterEnd()
{
    ShowScene(SCENE);
    Audience* audience = GetAudience();
    if (audience != nullptr)
        audience->StopSounds(false);
    PlaySound("sfx_countdown_end");
    ShowTimeDisplay(false);
    if (audience != nullptr && !IsTie())
    {
        audience->StartCheering(kKnoepfchenResultCheer, kKnoepfchenResultCheerSeconds);
        audience->PlaySound("clap_med", 0.0f);
    }
    ShowSideTexts(true);
    // One draw serves both characters, so they take different idle transitions.
    const bool firstTakesSecondIdle = g_randomGenerator->GetFloat() < 0.5f;
    if (Character* first = CharacterOf(0))
        first->StartTransition(firstTakesSecondIdle ? "pressCounter_to_idle2" : "pressCounter_to_idle");
    if (Character* second = CharacterOf(1))
        second->StartTransition(firstTakesSecondIdle ? "pressCounter_to_idle" : "pressCounter_to_idle2");
    SetDevicesVisible(false);
    // END is event-driven, so this 3 second timer sends the event that leads on to the tie check.
    GetStateTimer()->Start(kKnoepfchenEndSeconds, EVENT_STOP_VOICE_FINISHED);
    GetMiniGameHost().HideTutorial();
}

void KnoepfchenDrueckenMiniGame::OnEnterTie()
{
    ShowScene(SCENE);
    GetMiniGameHost().ClearActivePlayer();
    ShowTimeDisplay(false);
    ShowSideTexts(true);
    // Goes to the devices as well: END moved only the characters, so the two graphs have parted
    // since the mashing.
    StartTransitionOnBoth("reset");
    SetDevicesVisible(false);
    PlayVoiceOver(VoiceOverId::ID_TIE, 0);
    GetVoiceApparatus().QueueEvent(EVENT_TIE_VOICE_FINISHED, EVENT_DELAY);
}

void KnoepfchenDrueckenMiniGame::MashStep(float dt)
{
    // The order matters: time moves first, because the host's count and the marks are computed
    // from it, and the presses come before UpdateMovement, so that this frame's counts can set a
    // mark.
    m_elapsed += dt;
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetTargetTime(Text(MashRules::ClockText(m_elapsed).GetCString()));
    ReadHumanButton(0);
    // Only player 1 is handed to the computer; player 0 is read from the input in any case.
    if (IsComputer(1))
        PlayComputer();
    else
        ReadHumanButton(1);
    UpdateMovement(0);
    UpdateMovement(1);
}

void KnoepfchenDrueckenMiniGame::ReadHumanButton(std::int32_t player)
{
    InputController* input = InputController::GetInstance();
    const Player* owner = GetPlayer(player);
    if (input == nullptr || owner == nullptr)
        return;
    const auto controller = static_cast<std::int32_t>(owner->GetController());
    // A press and a release reported in the same frame both go out, press first. One frame adds at
    // most one press per player here.
    if (input->GetValue(ACTION_BUTTON_DOWN, controller, 0) != 0.0f)
    {
        AddPress(player);
        FireButtonEvent(player, kKnoepfchenPress);
    }
    if (input->GetValue(ACTION_BUTTON_UP, controller, 0) != 0.0f)
        FireButtonEvent(player, kKnoepfchenRelease);
}

void KnoepfchenDrueckenMiniGame::PlayComputer()
{
    const std::int32_t target = MashRules::HostCountAt(m_hostTargetCount, m_elapsed);
    bool pressed = false;
    // Adds as many presses as the host's even climb demands: a final count of 250 asks for 42
    // after 10 s, and a long frame may add several at once. The loop ends because IsComputer(1),
    // checked in MashStep, proves that the player exists; without one GetCount would stay at 0.
    while (GetCount(1) < target)
    {
        AddPress(1);
        pressed = true;
    }
    // The button gets one event per change, not per press: it goes down in the first frame that
    // adds a press and comes up in the first that adds none.
    if (pressed && !m_computerButtonHeld)
    {
        FireButtonEvent(1, kKnoepfchenPress);
        m_computerButtonHeld = true;
    }
    else if (!pressed && m_computerButtonHeld)
    {
        FireButtonEvent(1, kKnoepfchenRelease);
        m_computerButtonHeld = false;
    }
}

void KnoepfchenDrueckenMiniGame::UpdateMovement(std::int32_t player)
{
    // Update goes before Movement. A mark set in this very frame adds sin 0, so the movement
    // starts without a jump and grows over the following second.
    m_marks[player].Update(GetCount(player), CurrentMean(), m_elapsed);
    SetMovementParameters(player, m_marks[player].Movement(m_elapsed));
}

void KnoepfchenDrueckenMiniGame::AddPress(std::int32_t player)
{
    Player* owner = GetPlayer(player);
    if (owner == nullptr)
        return;
    const std::int32_t count = owner->GetPoints() + 1;
    owner->SetPoints(count);
    HudPlayer* panel = GetHudPlayer(player);
    if (panel != nullptr)
        panel->SetSideText(Text(MashRules::CountText(count).GetCString()));
    PlaySound(player == 0 ? "button_click_A" : "button_click_B");
    // On top of the click, which plays for each press, count 20 plays mark_10, while 50 and 100
    // play mark_50 and highlight the panel's text.
    switch (MashRules::MarkOf(count))
    {
    case MashRules::PressMark::Fifty:
        PlaySound("mark_50");
        if (panel != nullptr)
            panel->HighlightSideText();
        break;
    case MashRules::PressMark::Ten:
        PlaySound("mark_10");
        break;
    case MashRules::PressMark::None:
        break;
    }
}
