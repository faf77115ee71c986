/*
 * Runs an air-hockey match by joining a state machine to a table simulated separately. Enter
 * callbacks prepare a state, per-frame updates run the clocks and the goal fade, and posted or
 * queued events lead to the next state. The table reports hits, bounces and goals back through the
 * event overrides, but a point is counted only when GOAL is entered. Flags carry facts between
 * states: m_malletsActive gates human input, while m_firstPuck and m_decisionRound steer music,
 * speech and the way out of END PUCK. Content loading comes before play, since it supplies the
 * settings, models and HUD elements.
 */
#include "minigames/action/airhockey/AirhockeyMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/core/TimerState.h"
#include "foundation/math/Matrix4.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/renderables/PropList.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTargetTime.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <algorithm>
#include <cmath>
#include <iterator>

FACTORY_REGISTER_CREATOR(MiniGame, AirhockeyMiniGame);

namespace
{
// Each name is awaited by one transition in BuildStateMachine and posted or queued by the
// callbacks below, so a name changed on one side alone would lose that way out of its state.
const String kAirhockeyNewGameFinished("EVENT_NEW_GAME_FINISHED");
const String kAirhockeyNewPuckFinished("EVENT_NEW_PUCK_FINISHED");
const String kAirhockeyPlayFinished("EVENT_PLAY_FINISHED");
const String kAirhockeyTimeout("EVENT_TIMEOUT");
const String kAirhockeyFoul("EVENT_FOUL");
const String kAirhockeyGoalFinished("EVENT_GOAL_FINISHED");
const String kAirhockeyEndPuckFinished("EVENT_END_PUCK_FINISHED");
const String kAirhockeyFoulFinished("EVENT_FOUL_FINISHED");
const String kAirhockeyTimeoutFinished("EVENT_TIMEOUT_FINISHED");
const String kAirhockeyEndGameFinished("EVENT_END_GAME_FINISHED");

constexpr float kAirhockeyQueuedEventDelay = 1.0f;
constexpr std::int32_t kAirhockeyStaticCast = 1;
constexpr std::int32_t kAirhockeyTextureMipMode = 2;
constexpr const char* kAirhockeyFolder = "[PP]/Common/MiniGames/AirhockeyMiniGame";
constexpr const char* kAirhockeyMaterialsCast = "Props/AirhockeyMiniGame/Materials";
constexpr const char* kAirhockeyPuckMaterial = "airhockey_puck_ShaderMaterial";
constexpr const char* kAirhockeyStageTextures = "[PP]/Common/Environments/MainStage/Textures";
// Indexed by body number: the two mallets, then the puck, as RenderScene draws m_props, so
// reordering swaps the models.
constexpr const char* kAirhockeyModels[3] = {"malletRed.gr2", "malletBlue.gr2", "puck.gr2"};
constexpr const char* kAirhockeySoundFolder = "[PP]/Common/Audio/Sfx/Minigames/AirhockeyMiniGame/";
constexpr const char* kAirhockeyAnimationFolder = "[CHARP]/Animation/Tamo/Airhockey/";
constexpr PlayerClip kAirhockeyClips[] = {
    {"defeat", false}, {"success", false}, {"defeatIdle", true}, {"successIdle", true}};

// Whether the player's controller holds the action (any non-zero value).
bool AirhockeyHeld(const Player& player, std::uint32_t action)
{
    return InputController::GetInstance()->GetValue(action, static_cast<std::int32_t>(player.GetController()), 0) != 0.0f;
}

String AirhockeyPath(const char* file)
{
    return String::Format("%s/%s", kAirhockeyFolder, file);
}
} // namespace

MiniGame* AirhockeyMiniGame::Create()
{
    return new AirhockeyMiniGame();
}

AirhockeyMiniGame::AirhockeyMiniGame() : m_table(m_defaultSettings, this)
{
    m_messageTimer = CreateTimer();
    m_messageTimer->SetCallback(Timer::Callback(this, &AirhockeyMiniGame::FadeOutMessage));
    BuildStateMachine();
}

// Defined here, where PropList is a complete type, because the unique_ptr members need that to
// delete it and the header only declares the class.
AirhockeyMiniGame::~AirhockeyMiniGame() = default;

// Creates the states first, because a branch takes its target states when it is built: the first
// target is for a true condition, the second for false. PLAY has three ways out, and FOUL returns
// straight to NEW PUCK, so it does not pass END PUCK or the decision-round check.
void AirhockeyMiniGame::BuildStateMachine()
{
    const State::Callback none;
    const State::UpdateCallback noUpdate;
    State* newGame = AddEventDrivenState("NEW GAME", State::Callback(this, &AirhockeyMiniGame::OnEnterNewGame), noUpdate, none);
    State* newPuck = AddEventDrivenState("NEW PUCK", State::Callback(this, &AirhockeyMiniGame::OnEnterNewPuck), noUpdate, none);
    State* countdown = AddTimerState("COUNTDOWN", State::Callback(this, &AirhockeyMiniGame::OnEnterCountdown), noUpdate, none,
                                     COUNTDOWN_STEP);
    State* play = AddEventDrivenState("PLAY", State::Callback(this, &AirhockeyMiniGame::OnEnterPlay),
                                      State::UpdateCallback(this, &AirhockeyMiniGame::UpdatePlay), none);
    State* goal = AddEventDrivenState("GOAL", State::Callback(this, &AirhockeyMiniGame::OnEnterGoal),
                                      State::UpdateCallback(this, &AirhockeyMiniGame::UpdateGoal), none);
    State* endPuck = AddEventDrivenState("END PUCK", State::Callback(this, &AirhockeyMiniGame::OnEnterEndPuck), noUpdate, none);
    State* foul = AddEventDrivenState("FOUL", State::Callback(this, &AirhockeyMiniGame::OnEnterFoul), noUpdate, none);
    State* timeout = AddEventDrivenState("TIMEOUT", State::Callback(this, &AirhockeyMiniGame::OnEnterTimeout), noUpdate, none);
    State* endGame = AddEventDrivenState("END GAME", State::Callback(this, &AirhockeyMiniGame::OnEnterEndGame), noUpdate, none);
    State* isDecisionRound = AddBranchState("IS DECISION ROUND", BranchState::Condition(this, &AirhockeyMiniGame::IsDecisionRoundSet),
                                            endGame, newPuck);
    State* isTie = AddBranchState("IS TIE", BranchState::Condition(this, &AirhockeyMiniGame::IsTieToPlayAgain), newGame,
                                  GetFinalWideshotState());
    State* isCountdownFinished = AddBranchState(
        "IS COUNTDOWN FINISHED", BranchState::Condition(this, &AirhockeyMiniGame::IsCountdownFinished), play, countdown);

    GetReadyUpState()->SetTransition(newGame, MINIGAME_EVENT_READY_UP_FINISHED);
    newGame->SetTransition(newPuck, kAirhockeyNewGameFinished);
    newPuck->SetTransition(countdown, kAirhockeyNewPuckFinished);
    countdown->SetTransition(isCountdownFinished, String());
    play->SetTransition(foul, kAirhockeyFoul);
    play->SetTransition(timeout, kAirhockeyTimeout);
    play->SetTransition(goal, kAirhockeyPlayFinished);
    goal->SetTransition(endPuck, kAirhockeyGoalFinished);
    endPuck->SetTransition(isDecisionRound, kAirhockeyEndPuckFinished);
    foul->SetTransition(newPuck, kAirhockeyFoulFinished);
    timeout->SetTransition(endGame, kAirhockeyTimeoutFinished);
    endGame->SetTransition(isTie, kAirhockeyEndGameFinished);
}

bool AirhockeyMiniGame::IsClearLead() const
{
    return FirstLeadsBy(0);
}

bool AirhockeyMiniGame::IsAgainstComputer() const
{
    const Player* second = GetPlayer(1);
    return second != nullptr && second->IsComputer();
}

void AirhockeyMiniGame::AccelerateMallet(std::int32_t mallet, std::int32_t direction, float dt, float factor)
{
    // The computer side and difficulty are handed over before each push, so the drive law works
    // with the current values even if they changed since the last one.
    m_table.SetComputerMallet(IsAgainstComputer(), GetDifficulty());
    m_table.AccelerateMallet(mallet, direction, dt, factor);
}

// States.

void AirhockeyMiniGame::OnEnterNewGame()
{
    m_matchClock = IsTryout() ? TRYOUT_SECONDS : MATCH_SECONDS;
    m_firstPuck = true;
    for (std::int32_t side = 0; side < 2; ++side)
    {
        if (HudPlayer* panel = GetHudPlayer(side))
            panel->SetVisible(true);
        SetScore(side, 0);
    }
    // The first server is drawn at random; OnEnterNewPuck reads this index for the serve and for
    // its voice-over.
    SetActivePlayerIndex(g_randomGenerator->GetIndex(2));
    GetMiniGameHost().ClearActivePlayer();
    ShowClock(static_cast<std::int32_t>(std::ceil(m_matchClock)));
    PlayVoiceOver(VoiceOverId::ID_START, 0);
    GetVoiceApparatus().QueueEvent(kAirhockeyNewGameFinished, kAirhockeyQueuedEventDelay);
}

void AirhockeyMiniGame::OnEnterNewPuck()
{
    ShowScene("SCENE_TABLE");
    PlayVoiceOver(m_firstPuck ? VoiceOverId::ID_1TURN : VoiceOverId::ID_GOON, GetActivePlayerIndex());
    // The event is posted before the setup below is complete, which relies on the state not
    // changing inside this call. OnEnterCountdown needs m_countdown back at 3: entered with the -1
    // left by the previous countdown, it would go to -2, and IsCountdownFinished, which tests for
    // exactly -1, would not be true.
    PostEvent(kAirhockeyNewPuckFinished);
    PlayIdleOnPlayers(true);
    m_table.PlaceForServe(GetActivePlayerIndex());
    m_goalProgress = 0.0f;
    m_countdown = 3;
    GetMiniGameHost().ClearActivePlayer();
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetVisible(true);
}

void AirhockeyMiniGame::OnEnterCountdown()
{
    PlaySound(m_countdown != 0 ? "sfx_countdown" : "sfx_countdown_end", 1.0f);
    if (m_message != nullptr)
    {
        if (m_countdown > 0)
            m_message->SetNumberInt(m_countdown);
        else
            m_message->SetNumber(Text("Los!"));
        m_message->FadeIn();
    }
    // The 0.5 seconds of display are shorter than the 0.8 second step, so a number starts to fade
    // before the next one arrives.
    m_messageTimer->Start(COUNTDOWN_MESSAGE_SECONDS, String("AirhockeyMessage"));
    --m_countdown;
}

void AirhockeyMiniGame::OnEnterPlay()
{
    // Stays true only until the first goal or foul, so the music starts once per match, and again
    // for a decision round, which OnEnterNewGame marks as a new first puck.
    if (m_firstPuck)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("action", true);
    }
    m_malletsActive = true;
    if (IsAgainstComputer())
        GetMiniGameHost().ShowTutorialText(0, false);
    else
        GetMiniGameHost().ShowTutorialTexts(0, 1, false);
    GetMiniGameHost().SetBothPlayersActive();
}

void AirhockeyMiniGame::UpdatePlay(float dt)
{
    m_matchClock -= dt;
    if (m_matchClock <= 0.0f)
    {
        m_matchClock = 0.0f;
        PostEvent(kAirhockeyTimeout);
    }
    float foulClock = m_table.GetFoulClock() - dt;
    if (foulClock <= 0.0f)
    {
        foulClock = 0.0f;
        PostEvent(kAirhockeyFoul);
    }
    m_table.SetFoulClock(foulClock);

    // The whole seconds shown, one frame ahead.
    const float shown = std::max(std::ceil(m_matchClock - dt), 0.0f);
    // Acts only on the frame where the displayed second changes. With dt 0.02 and 4.01 seconds
    // left, the look-ahead gives ceil(3.99) = 4 against 5, so 4 is shown; from 4.50 both give 5
    // and nothing happens.
    if (shown != std::ceil(m_matchClock))
    {
        const auto seconds = static_cast<std::int32_t>(shown);
        if (seconds < 5)
            PlaySound(seconds != 0 ? "sfx_countdown" : "sfx_countdown_end", 1.0f);
        // Reached in a 120 second match only: a tryout starts at 60, which OnEnterNewGame has
        // already shown, so no change to 60 occurs.
        if (seconds == 60)
            PlayVoiceOver(VoiceOverId::ID_HALF, 0, true);
        ShowClock(seconds);
    }

    if (IsAgainstComputer())
    {
        // The computer mallet is steered from here and not from HandleInput, so this drive runs
        // only in PLAY, independent of m_malletsActive.
        m_table.SetComputerMallet(true, GetDifficulty());
        m_table.SteerComputerMallet(dt);
    }
}

void AirhockeyMiniGame::OnEnterGoal()
{
    const float limit = m_settings->maximumPuckVelocity;
    // Read before the table is frozen. The ratio to the limit sets the loudness: speed 3 at a
    // limit of 4 gives volume 0.75, and anything faster than the limit is capped at 1.
    const float speed = m_table.GetPuck().velocity.Length();
    // A speed limit of 0 would divide by zero: the goal then sounds at full volume.
    PlaySound("goal", limit > 0.0f ? std::min(speed / limit, 1.0f) : 1.0f);
    m_malletsActive = false;
    m_table.Freeze();
    m_goalProgress = 0.0f;
    // Reduces the side to 0 or 1, so that 1 - goalSide is the other player: a puck in goal 0 gives
    // side 1 the point.
    const std::int32_t goalSide = m_table.GetGoalSide() == 0 ? 0 : 1;
    const std::int32_t scorer = 1 - goalSide;
    if (const Player* player = GetPlayer(scorer))
        SetScore(scorer, player->GetPoints() + 1);
    if (Audience* audience = GetAudience())
    {
        // The side that conceded hit the puck last, so this is an own goal and the crowd laughs.
        if (goalSide == m_table.GetLastHitter())
        {
            audience->PlaySound("laugh", 3.5f);
            audience->PlaySound("clap_small", 8.0f);
            audience->StartCheering(0.25f, 8.0f);
        }
        else
        {
            audience->PlaySound("clap_big_loop", 8.0f);
            audience->StartCheering(0.5f, 8.0f);
        }
    }
}

void AirhockeyMiniGame::UpdateGoal(float dt)
{
    // The fade fills in half a second at a rate of 2; progress then stays at 1, and this return
    // keeps the finish event from being posted twice.
    if (m_goalProgress >= 1.0f)
        return;
    m_goalProgress += GOAL_FADE_RATE * dt;
    if (m_goalProgress >= 1.0f)
    {
        m_goalProgress = 1.0f;
        PostEvent(kAirhockeyGoalFinished);
    }
}

void AirhockeyMiniGame::OnEnterEndPuck()
{
    const std::int32_t lastHitter = m_table.GetLastHitter();
    const std::int32_t goalSide = m_table.GetGoalSide() == 0 ? 0 : 1;
    const bool ownGoal = goalSide == lastHitter;
    const std::int32_t scorer = 1 - goalSide;
    ShowScene(lastHitter == 0 ? "SCENE_PLAYER_ONE_REACTION" : "SCENE_PLAYER_TWO_REACTION");

    // Against the host only the host's character reacts.
    const bool onlyHost = IsAgainstComputer();
    // With a computer opponent, a goal by side 1 shows just its success clips and a goal against
    // it just its defeat clips; an own goal has no celebration in either mode.
    auto reacts = [&](std::int32_t side) { return !onlyHost || side == 1; };
    if (!ownGoal && reacts(scorer))
    {
        if (Character* character = GetPlayerCharacter(scorer))
        {
            character->PlayAnimation("success", true, true);
            character->PlayAnimationAtOffset("successIdle", 0.0f);
        }
    }
    if (reacts(goalSide))
    {
        if (Character* character = GetPlayerCharacter(goalSide))
        {
            character->PlayAnimationAtOffset("defeat", ownGoal ? 0.0f : 0.5f);
            character->PlayAnimationAtOffset("defeatIdle", 0.0f);
        }
    }

    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetVisible(false);
    GetMiniGameHost().HideTutorial();
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    ShowMessage(Text(String::Format("%d : %d", first != nullptr ? first->GetPoints() : 0, second != nullptr ? second->GetPoints() : 0).GetCString()),
                SCORE_MESSAGE_SECONDS);
    m_firstPuck = false;
    SetActivePlayerIndex(goalSide);
    // A puck nobody touched has no hitter (-1), and a voice-over's player index must name a player (it
    // picks the voice and the name spoken): the line then speaks of player one.
    const std::int32_t speaker = std::max(lastHitter, 0);
    VoiceOverId voiceOver = VoiceOverId::ID_GOAL;
    if (ownGoal)
        voiceOver = speaker == 1 && IsAgainstComputer() ? VoiceOverId::ID_OWNGOALT : VoiceOverId::ID_OWNGOALP;
    PlayVoiceOver(voiceOver, speaker);
    GetVoiceApparatus().QueueEvent(kAirhockeyEndPuckFinished, kAirhockeyQueuedEventDelay);
}

void AirhockeyMiniGame::OnEnterFoul()
{
    m_malletsActive = false;
    m_table.Freeze();
    // A foul skips END PUCK, so the flag has to be cleared here too, or the next PLAY would start
    // the music again.
    m_firstPuck = false;
    // The halves meet at x = 0 and side 0 has the negative one: a puck at -0.3 makes side 0 foul
    // and side 1 serve.
    const std::int32_t fouling = m_table.GetPuck().position.x < 0.0f ? 0 : 1;
    SetActivePlayerIndex(1 - fouling);
    PlayVoiceOver(VoiceOverId::ID_FOUL, fouling);
    GetVoiceApparatus().QueueEvent(kAirhockeyFoulFinished, kAirhockeyQueuedEventDelay);
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetVisible(false);
    GetMiniGameHost().HideTutorial();
    GetMiniGameHost().ClearActivePlayer();
    if (TextManager* texts = TextManager::GetInstance())
        ShowMessage(texts->GetText(TEXT_FOUL, 1), FOUL_MESSAGE_SECONDS);
}

void AirhockeyMiniGame::OnEnterTimeout()
{
    PlayVoiceOver(VoiceOverId::ID_TIMEOUT, 0);
    GetVoiceApparatus().QueueEvent(kAirhockeyTimeoutFinished, kAirhockeyQueuedEventDelay);
    GetMiniGameHost().HideTutorial();
    GetMiniGameHost().ClearActivePlayer();
    // Human input stops but, unlike after a goal or foul, the table is not frozen.
    m_malletsActive = false;
}

void AirhockeyMiniGame::OnEnterEndGame()
{
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetVisible(false);
    GetMiniGameHost().HideTutorial();
    GetMiniGameHost().ClearActivePlayer();
    m_malletsActive = false;
    // A false result leaves the flag and the music alone. A true one prepares the replay: NEW GAME
    // resets the scores, and with the flag set the next goal leads from IS DECISION ROUND to END
    // GAME. The IS TIE branch tests the same condition again, so the points have to stay unchanged
    // until then.
    if (!FinishOrAnnounceTie(IsTieToPlayAgain(), kAirhockeyEndGameFinished, 0))
        return;
    m_decisionRound = true;
    if (MusicManager* music = MusicManager::GetInstance())
        music->StopMusic(false);
}

bool AirhockeyMiniGame::IsDecisionRoundSet()
{
    return m_decisionRound;
}

bool AirhockeyMiniGame::IsTieToPlayAgain()
{
    // Equal points count as a tie even at 0 : 0; a missing player or a tryout gives false, which
    // sends IS TIE to the final wideshot.
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && first->GetPoints() == second->GetPoints() && !IsTryout();
}

// OnEnterCountdown lowers the value after showing it, so four entries show 3, 2, 1 and the start
// text and leave 2, 1, 0 and -1. Testing for -1 rather than 0 gives the start text its own step
// before PLAY.
bool AirhockeyMiniGame::IsCountdownFinished()
{
    return m_countdown == -1;
}

void AirhockeyMiniGame::FadeOutMessage(const String& /*name*/)
{
    if (m_message != nullptr)
        m_message->FadeOut();
}

// Per frame.

void AirhockeyMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    m_table.TakeRadii();
}

void AirhockeyMiniGame::GameUpdate(float /*dt*/)
{
    // Calls TakeChanged on the settings object in use. m_settings points to const data, so the
    // minigame's own settings are fetched again through GetInfo to get a mutable object.
    if (m_settings == &m_defaultSettings)
        m_defaultSettings.TakeChanged();
    else if (auto* info = dynamic_cast<AirhockeyMiniGameInfo*>(GetInfo()))
        info->TakeChanged();
}

// Only the push buttons drive a human mallet: this program always runs as the PC platform, so the pointer
// control of the motion controllers, with its target points and the arrows drawn toward them over the
// table, would never run and is left out.
void AirhockeyMiniGame::HandleInput(float dt)
{
    // Set by OnEnterPlay and cleared by the goal, foul, timeout and end states, so held buttons
    // move nothing during a countdown.
    if (!m_malletsActive)
        return;
    for (std::int32_t side = 0; side < 2; ++side)
    {
        const Player* player = GetPlayer(side);
        if (player != nullptr && !player->IsComputer())
            DriveHumanMallet(side, *player, dt);
    }
}

// Treats each axis on its own, so right plus up accelerates along both in one frame, while right
// beats left and up beats down when opposite buttons are held. The held flag remembers the x
// result: with only left held, the final branch and its early return are skipped and the magnetism
// still applies.
void AirhockeyMiniGame::DriveHumanMallet(std::int32_t mallet, const Player& player, float dt)
{
    bool held = true;
    if (AirhockeyHeld(player, ACTION_PUSH_RIGHT))
        AccelerateMallet(mallet, AirhockeyTable::DIRECTION_POSITIVE_X, dt, 1.0f);
    else if (AirhockeyHeld(player, ACTION_PUSH_LEFT))
        AccelerateMallet(mallet, AirhockeyTable::DIRECTION_NEGATIVE_X, dt, 1.0f);
    else
        held = false;
    if (AirhockeyHeld(player, ACTION_PUSH_UP))
        AccelerateMallet(mallet, AirhockeyTable::DIRECTION_POSITIVE_Y, dt, 1.0f);
    else if (AirhockeyHeld(player, ACTION_PUSH_DOWN))
        AccelerateMallet(mallet, AirhockeyTable::DIRECTION_NEGATIVE_Y, dt, 1.0f);
    else if (!held)
    {
        // No direction held: no pull of the puck this frame.
        if (m_settings->instantBraking)
            m_table.GetBody(mallet).velocity = Vector2(0.0f, 0.0f);
        return;
    }
    m_table.ApplyMagnetism(mallet, dt);
}

void AirhockeyMiniGame::FixedUpdate(float step)
{
    m_table.Step(step);
}

void AirhockeyMiniGame::OnPuckStruck(std::int32_t mallet, float volume)
{
    PlaySound("hit_puck", volume);
    if (mallet == 0)
        AddToStatistic(STATISTIC_HITS, 1);
}

void AirhockeyMiniGame::OnPuckBounced(float volume)
{
    PlaySound("hit_rail", volume);
}

// Only posts the event that ends PLAY; OnEnterGoal later asks the table for the side, which is why
// the argument is unused.
void AirhockeyMiniGame::OnGoal(std::int32_t /*side*/)
{
    PostEvent(kAirhockeyPlayFinished);
}

// Helpers.

void AirhockeyMiniGame::PlaySound(const char* name, float volume)
{
    if (SoundControl* control = GetSoundManager().PlaySoundDelayed(String(name), 0.0f, 1))
        control->SetVolume(volume);
}

void AirhockeyMiniGame::ShowMessage(const Text& text, float seconds)
{
    if (m_message != nullptr)
    {
        m_message->SetNumber(text);
        m_message->FadeIn();
    }
    m_messageTimer->Start(seconds, String("AirhockeyMessage"));
}

// Minutes without padding, seconds with two digits: 95 becomes 1:35 and 5 becomes 0:05.
void AirhockeyMiniGame::ShowClock(std::int32_t seconds)
{
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetTargetTime(Text(String::Format("%d:%02d", seconds / 60, seconds % 60).GetCString()));
}

// Drawing and loading.

void AirhockeyMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    for (std::int32_t mallet = 0; mallet < 2; ++mallet)
    {
        if (m_props[mallet] != nullptr)
            DrawBody(*m_props[mallet], mallet);
    }
    // Without its material the puck is drawn unfaded.
    if (m_puckMaterial != nullptr)
        m_puckMaterial->SetFloat("alphaParams", 1.0f - m_goalProgress);
    if (m_props[AirhockeyTable::PUCK] != nullptr)
        DrawBody(*m_props[AirhockeyTable::PUCK], AirhockeyTable::PUCK);
}

Matrix4 AirhockeyMiniGame::GetBodyWorld(std::int32_t body) const
{
    const Vector2& position = m_table.GetBody(body).position;
    // Only the puck grows: progress 0.5 gives a scale of 1.25 and 1 gives 1.5. Mallets keep 1 even
    // while the goal fade runs.
    const float scale = body == AirhockeyTable::PUCK ? 1.0f + PUCK_GROWTH * m_goalProgress : 1.0f;
    return Matrix4::Translation(m_settings->GetTableBedPosition() + Vector3(position.x, 0.0f, position.y)) *
           Matrix4::Scaling(Vector3(scale, scale, scale));
}

void AirhockeyMiniGame::DrawBody(const PropList& props, std::int32_t body) const
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr)
        return;
    // Push and pop have to stay paired, or this transform would carry over to whatever is drawn
    // next.
    matrices->PushWorld(GetBodyWorld(body));
    props.Render();
    matrices->PopWorld();
}

void AirhockeyMiniGame::LoadContent()
{
    if (auto* info = dynamic_cast<AirhockeyMiniGameInfo*>(GetInfo()))
    {
        // Both this game and the table have to switch to the same object; otherwise sounds and
        // drawing would use other values than the simulation.
        m_settings = info;
        m_table.SetInfo(*info);
    }
    GetVoiceApparatus().LoadVoiceOvers(AirhockeyPath("VoiceOvers/AirHockey.csv"), AirhockeyPath("VoiceOvers"), true);

    if (CastManager* casts = CastManager::GetInstance())
    {
        Cast* materials = casts->GetOrCreateCast(kAirhockeyMaterialsCast, kAirhockeyStaticCast);
        materials->SetFileName(AirhockeyPath("Materials.xml"));
        materials->SetMemberType("Material");
        casts->LoadCast(kAirhockeyMaterialsCast);
        m_materialCasts.push_back(materials->GetPath());
        {
            // The inner braces end the loader's life before the material lookup that follows,
            // while it still spans the loading of the three models.
            const MaterialLoader loader(materials, kAirhockeyStageTextures);
            for (std::size_t body = 0; body < m_props.size(); ++body)
            {
                m_props[body] = std::make_unique<PropList>();
                m_props[body]->Load(AirhockeyPath(kAirhockeyModels[body]));
            }
        }
        // Looked up once the loader has released the materials no model took: a puck material that
        // did not survive the loading is not found, and the puck is then drawn unfaded.
        if (MaterialRegistry* registry = MaterialRegistry::GetInstance())
            m_puckMaterial = registry->Find(kAirhockeyPuckMaterial);
    }
    if (TextureManager* textures = TextureManager::GetInstance())
        m_arrowTexture = textures->LoadTexture(AirhockeyPath("Textures/arrow_diffa.tga"), kAirhockeyTextureMipMode);

    for (std::int32_t side = 0; side < 2; ++side)
    {
        if (Player* player = GetPlayer(side))
            player->SetCursorType(0);
        if (HudPlayer* panel = GetHudPlayer(side))
        {
            panel->SetPointsVisible(false);
            panel->SetSideTextVisible(true);
            panel->SetSideText(Text("0"));
            panel->SetVisible(false);
        }
    }
    // Both elements are handed to AddHudElement, and this class keeps plain pointers for showing
    // and hiding them. They are null before this point, hence the checks in the state callbacks.
    m_timeDisplay = new HudTargetTime(1);
    m_timeDisplay->SetVisible(false);
    AddHudElement(m_timeDisplay);
    m_message = new HudNumber(0);
    AddHudElement(m_message);
}

void AirhockeyMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, kAirhockeyAnimationFolder, kAirhockeyClips, std::size(kAirhockeyClips));
}

// The names this class passes to its own PlaySound have to be registered here; the crowd sounds go
// through Audience instead.
void AirhockeyMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    for (const char* name : {"goal", "hit_puck", "hit_rail"})
        sounds.RegisterSound(kAirhockeySoundFolder, name);
    for (const char* name : {"sfx_countdown", "sfx_countdown_end"})
        sounds.RegisterSound(SOUND_FOLDER, name);
}

void AirhockeyMiniGame::Unload()
{
    // The models are emptied before the material casts are removed; the PropList objects stay
    // until the game is destroyed or content is loaded again.
    for (std::unique_ptr<PropList>& props : m_props)
    {
        if (props != nullptr)
            props->Clear();
    }
    if (CastManager* casts = CastManager::GetInstance())
    {
        // By name: the framework may have removed the props' casts already.
        for (const String& path : m_materialCasts)
        {
            if (Cast* cast = casts->FindCast(path))
                casts->RemoveCast(cast);
        }
    }
    m_materialCasts.clear();
    // Not owned here: the material came from the registry and may have gone with its cast, so
    // RenderScene must not reach it.
    m_puckMaterial = nullptr;
    if (TextureManager* textures = TextureManager::GetInstance(); textures != nullptr && m_arrowTexture != nullptr)
        textures->UnloadTexture(m_arrowTexture);
    m_arrowTexture = nullptr;
}
