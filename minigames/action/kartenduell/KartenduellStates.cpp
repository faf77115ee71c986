// The card duel's rounds: its states, laying a card, the comparison, the reveal and the reaction.
#include "minigames/action/kartenduell/KartenduellMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/action/kartenduell/KartenduellProps.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/minigame/MiniGameRandom.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudKartenReveal.h"
#include "ui/hud/HudKartenduell.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

using KartenduellRules::RoundResult;

// Each of these names ends a state through the transitions set in BuildStateMachine;
// EVENT_CARD_CHOSEN serves both choosing states.
const String KartenduellMiniGame::EVENT_NEW_ROUND_VO_FINISHED("KARTENDUELL_EVENT_NEW_ROUND_VO_FINISHED");
const String KartenduellMiniGame::EVENT_CARD_CHOSEN("KARTENDUELL_EVENT_CARD_CHOSEN");
const String KartenduellMiniGame::EVENT_REACTION_VO_FINISHED("KARTENDUELL_EVENT_REACTION_VO_FINISHED");

namespace
{
constexpr const char* kCardsSceneCenter = "SCENE_CENTER";
constexpr const char* kCardsScenePlayerOne = "SCENE_PLAYER_1";
constexpr const char* kCardsScenePlayerTwo = "SCENE_PLAYER_2";
constexpr const char* kCardsSceneReveal = "SCENE_REVEAL";
constexpr float kCardsRevealSeconds = 3.0f;
constexpr float kCardsComparisonSeconds = 3.0f;
constexpr float kCardsChosenSeconds = 2.0f;
constexpr float kCardsVoiceEventDelay = 1.0f;
constexpr float kCardsReactionDelay = 1.0f;
constexpr float kCardsComputerMinimum = 1.0f;
constexpr float kCardsComputerSpread = 2.0f;
constexpr float kCardsWaitMinimum = 0.2f;
constexpr float kCardsWaitSpread = 0.5f;
} // namespace

KartenduellMiniGame::KartenduellMiniGame()
{
    using Self = KartenduellMiniGame;
    // The host at the table moves by its own card graph, which samples straight into its world pose.
    SetUpdateCharacterPoses(false);
    // This timer gets no callback, unlike the two below: states either let it post an event by
    // name or poll IsExpired in their update.
    m_eventTimer = CreateTimer();
    m_player1WaitTimer = CreateTimer();
    m_player1WaitTimer->SetCallback(Timer::Callback(this, &Self::OnPlayer1WaitTimer));
    m_player2WaitTimer = CreateTimer();
    m_player2WaitTimer->SetCallback(Timer::Callback(this, &Self::OnPlayer2WaitTimer));
    BuildStateMachine();
}

void KartenduellMiniGame::BuildStateMachine()
{
    using Self = KartenduellMiniGame;
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    // All states are created before any is linked, because the links form a loop from the reaction
    // back to the new round.
    State* nextRound = AddEventDrivenState("NEXT ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* lookAwayOne = AddEventDrivenState("LOOK AWAY ONE", Enter(this, &Self::LookAwayOneEnter), Update(), Enter());
    State* firstCard = AddEventDrivenState("AWAITING FIRST CARD", Enter(this, &Self::ChoosingEnter),
                                           Update(this, &Self::ChoosingUpdate), Enter(this, &Self::ChoosingExit));
    State* lookAwayTwo = AddEventDrivenState("LOOK AWAY TWO", Enter(this, &Self::LookAwayTwoEnter), Update(), Enter());
    State* secondCard = AddEventDrivenState("AWAITING SECOND CARD", Enter(this, &Self::ChoosingEnter),
                                            Update(this, &Self::ChoosingUpdate), Enter(this, &Self::ChoosingExit));
    State* bothDone = AddEventDrivenState("BOTH PLAYERS DONE", Enter(this, &Self::ComparisonEnter),
                                          Update(this, &Self::ComparisonUpdate), Enter());
    State* reveal = AddTimerState("REVEAL CARDS", Enter(this, &Self::RevealEnter), Update(this, &Self::RevealUpdate),
                                  Enter(this, &Self::RevealExit), kCardsRevealSeconds);
    // Created ahead of the branch state, which takes it as the target for a game that goes on.
    State* reaction =
        AddEventDrivenState("PLAYER REACTION", Enter(this, &Self::ReactionEnter), Update(), Enter(this, &Self::ReactionExit));
    State* isGameOver = AddBranchState("IS GAME OVER", BranchState::Condition(this, &Self::IsGameOver),
                                       GetFinalWideshotState(), reaction);

    GetReadyUpState()->SetTransition(nextRound, MINIGAME_EVENT_READY_UP_FINISHED);
    nextRound->SetTransition(lookAwayOne, EVENT_NEW_ROUND_VO_FINISHED);
    lookAwayOne->SetTransition(firstCard, MINIGAME_EVENT_READY_UP_FINISHED);
    firstCard->SetTransition(lookAwayTwo, EVENT_CARD_CHOSEN);
    lookAwayTwo->SetTransition(secondCard, MINIGAME_EVENT_READY_UP_FINISHED);
    secondCard->SetTransition(bothDone, EVENT_CARD_CHOSEN);
    // The same event ends the comparison in both modes: against the computer the event timer posts
    // it, between two people the ready-up does.
    bothDone->SetTransition(reveal, MINIGAME_EVENT_READY_UP_FINISHED);
    // No event name is given here; the length of this state, kCardsRevealSeconds, was set when it
    // was added.
    reveal->SetTransition(isGameOver, String());
    reaction->SetTransition(nextRound, EVENT_REACTION_VO_FINISHED);
}

// ---- New round ----

void KartenduellMiniGame::NewRoundEnter()
{
    ShowScene(kCardsSceneCenter);
    PlayIdleOnPlayers(true);
    m_cardHud->SetVisible(false);
    m_cardHud->SetPlayer1Visible(false);
    m_cardHud->SetPlayer2Visible(false);
    // The last round left both cards turned over. PlayCard's transition starts from idleCardDyn
    // and would change nothing from another state.
    m_redCard->ForceState("idleCardDyn");
    m_blueCard->ForceState("idleCardDyn");
    // At this point m_round still counts the rounds already played. 0 is the start of the game; 11
    // or more is reached only with level scores, so each tie-breaker round deals a fresh hand as
    // well.
    if (m_round == 0 || m_round > 10)
    {
        m_computerHand = KartenduellRules::FullHand();
        for (std::uint32_t card = 0; card < static_cast<std::uint32_t>(KartenduellRules::CARD_COUNT); ++card)
        {
            m_cardHud->SetPlayer1Card(card, true);
            m_cardHud->SetPlayer2Card(card, true);
        }
        KartenduellRules::ShuffleHand(m_computerHand, &NextRandomNumber);
        if (m_round > 10)
        {
            ShowTieBreaker();
            m_cardHud->SetCardsHidden();
        }
    }
    GetMiniGameHost().ClearActivePlayer();
    if (m_round == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("neutral_slow", true);
        PlayVoiceOver(VoiceOverId::ID_FIRST, 0);
    }
    else
    {
        PlayVoiceOver(VoiceOverId::ID_NEXT, 0);
    }
    // NEXT ROUND has no update and leaves only on this event, so it must be queued on every path
    // through the method.
    GetVoiceApparatus().QueueEvent(EVENT_NEW_ROUND_VO_FINISHED, kCardsVoiceEventDelay);
    // Raised last, so that the tests above see the finished rounds. From here on it is the number
    // of the running round: the first tie-breaker enters with 11 and is played as round 12, which
    // is why PlayCard compares against CARD_COUNT itself.
    ++m_round;
}

// ---- Looking away and choosing ----

void KartenduellMiniGame::LookAwayOneEnter()
{
    // The current player stays as the last round left it, so whoever chose second then chooses
    // first now.
    LookAway();
}

void KartenduellMiniGame::LookAwayTwoEnter()
{
    // The swap comes before LookAway, which takes the scene, the spoken line and the ready-up from
    // the current player. It is the only swap in a round, and it also makes the first choice
    // alternate between rounds.
    m_currentPlayer = GetMiniGameHost().GetOpponent(m_currentPlayer);
    LookAway();
}

void KartenduellMiniGame::ShowChooserScene()
{
    ShowScene(IsFirstPlayer(m_currentPlayer) ? kCardsScenePlayerOne : kCardsScenePlayerTwo);
}

void KartenduellMiniGame::LookAway()
{
    ShowChooserScene();
    if (IsSecondPlayerComputer())
    {
        // The computer needs nobody to look away. Posting the event that the ready-up would
        // otherwise send moves straight on to the choice, with the scene already switched.
        PostEvent(MINIGAME_EVENT_READY_UP_FINISHED);
        return;
    }
    PlayVoiceOver(VoiceOverId::ID_TURN, IndexOf(m_currentPlayer), true);
    m_lookAwayHud->FadeIn();
    ShowReadyUp(m_currentPlayer);
}

void KartenduellMiniGame::ChoosingEnter()
{
    ShowChooserScene();
    m_lookAwayHud->FadeOut();
    if (m_currentPlayer != nullptr)
        m_currentPlayer->SetActive();
    const bool person = !IsComputer(m_currentPlayer);
    // Flash input is on only for a person's turn, so nobody can pick a card on the computer's
    // behalf.
    FlashFile::SetInputEnabled(person);
    m_cardHud->SetVisible(person);
    m_cardHud->SetPlayer1Visible(IsFirstPlayer(m_currentPlayer));
    m_cardHud->SetPlayer2Visible(!IsFirstPlayer(m_currentPlayer));
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("cards turn player %d round %d", IndexOf(m_currentPlayer) + 1, m_round);
    // A person's turn has no time limit here. The computer's timer gets an empty name, so it posts
    // nothing and ChoosingUpdate polls it; a random 0.5 gives 1 + 2 * 0.5 = 2 seconds.
    if (person)
        GetMiniGameHost().ShowTutorialText(0, false);
    else
        m_eventTimer->Start(kCardsComputerMinimum + kCardsComputerSpread * g_randomGenerator->GetFloat(), String());
}

void KartenduellMiniGame::ChoosingUpdate(float /*dt*/)
{
    // An empty hand has no first card to lay (a new hand is dealt every eleven rounds).
    if (!IsComputer(m_currentPlayer) || !m_eventTimer->IsExpired() || m_computerHand.empty())
        return;
    // Once: the expired flag goes with the next start.
    m_eventTimer->Reset();
    // PlayCard starts the same event timer again, this time with EVENT_CARD_CHOSEN.
    PlayCard(m_computerHand.front());
}

void KartenduellMiniGame::ChoosingExit()
{
    m_cardHud->SetPlayer1Visible(false);
    m_cardHud->SetPlayer2Visible(false);
    GetMiniGameHost().HideTutorial();
}

void KartenduellMiniGame::PlayCard(std::int32_t index)
{
    if (!KartenduellRules::IsCard(index))
    {
        Log("KartenduellMiniGame: card %d is no card of the hand; ignored\n", index);
        return;
    }
    StartOnCharacter(m_currentPlayer, "sitIdle_to_placeCard");
    // The state lasts two more seconds after a card is laid. With input left on, a second pick in
    // that time would overwrite the value and restart the timer.
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().ClearActivePlayer();
    // From round 12 on the picked index no longer decides the value; it only tells which card of
    // the hand display to hide below.
    const std::int32_t value = m_round > KartenduellRules::CARD_COUNT ? g_randomGenerator->GetInt(0, KartenduellRules::CARD_COUNT) : index;
    const std::int32_t player = IndexOf(m_currentPlayer);
    if (player == 0)
    {
        m_player1Card = value;
        m_cardHud->SetPlayer1Card(static_cast<std::uint32_t>(index), false);
    }
    else
    {
        m_player2Card = value;
        m_cardHud->SetPlayer2Card(static_cast<std::uint32_t>(index), false);
    }
    // The card laid on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("cards laid player %d card %d", player + 1, value + 1);
    StartOnStack(player, "sitIdle_to_placeCard");
    Card* card = GetCard(player);
    card->StartTransition("idleCardDyn_to_placeCardDyn");
    card->SetVisible(true);
    // The face is set while the card still lies face down, so the reveal only has to turn it.
    SetFace(player, value);
    // The conditions run in order: a person's turn never touches the computer's hand, and a
    // shuffle follows only if a card was really removed and others remain. After its first card
    // the computer shuffles the ten left, so the front one is again a random choice.
    if (IsComputer(m_currentPlayer) && KartenduellRules::RemoveCard(m_computerHand, index) && !m_computerHand.empty())
        KartenduellRules::ShuffleHand(m_computerHand, &NextRandomNumber);
    PlaySound("pickup_card", 0.5f);
    PlaySound("place_card", 1.0f);
    // Ends the choosing state after two seconds, by which time both sounds, at 0.5 and 1.0
    // seconds, have begun.
    m_eventTimer->Start(kCardsChosenSeconds, EVENT_CARD_CHOSEN);
}

// ---- Comparison and reveal ----

void KartenduellMiniGame::ComparisonEnter()
{
    ShowScene(IsFirstPersonView() ? kCardsSceneReveal : kCardsSceneCenter);
    m_cardHud->SetVisible(false);
    GetMiniGameHost().ClearActivePlayer();
    PlaySound("slide_card", 0.5f);
    if (m_moderator != nullptr)
        m_moderator->StartTransition("modIdle_to_modMoveCards");
    m_redCard->StartTransition("placeCardDyn_to_moveCardDyn");
    m_blueCard->StartTransition("placeCardDyn_to_moveCardDyn");
    // Each player gets a separate random delay, from 0.2 up to about 0.7 seconds, so the two
    // seldom move at the same moment. Both are well under the three seconds this state lasts at
    // least.
    m_player1WaitTimer->Start(kCardsWaitMinimum + kCardsWaitSpread * g_randomGenerator->GetFloat(), String());
    m_player2WaitTimer->Start(kCardsWaitMinimum + kCardsWaitSpread * g_randomGenerator->GetFloat(), String());
    // Cleared first, because a draw sets neither; the reveal and the reaction recognise a draw by
    // these null pointers.
    m_roundWinner = nullptr;
    m_roundLoser = nullptr;
    const RoundResult result = KartenduellRules::Compare(m_player1Card, m_player2Card);
    if (result != RoundResult::Draw)
    {
        // With indices 3 and 7 the result is PlayerTwo, so winner is 1 and the loser is player 1 -
        // 1 = 0.
        const std::int32_t winner = result == RoundResult::PlayerOne ? 0 : 1;
        m_roundWinner = GetPlayer(winner);
        m_roundLoser = GetPlayer(1 - winner);
        // The point counts before the cards are turned. The reveal's cheering and IsGameOver rely
        // on the new score, while the score panels follow only in ReactionEnter.
        if (m_roundWinner != nullptr)
            m_roundWinner->SetPoints(m_roundWinner->GetPoints() + 1);
    }
    // The cards compared on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("cards compared %d %d winner %d", m_player1Card + 1, m_player2Card + 1,
                       m_roundWinner == nullptr ? 0 : IndexOf(m_roundWinner) + 1);
    if (IsSecondPlayerComputer())
    {
        m_eventTimer->Start(kCardsComparisonSeconds, MINIGAME_EVENT_READY_UP_FINISHED);
    }
    else
    {
        // Cleared for every comparison; left true from the last round, it would keep
        // ComparisonUpdate from showing the ready-up and the state would never end.
        m_readyUpShown = false;
        m_eventTimer->Start(kCardsComparisonSeconds, String());
    }
}

void KartenduellMiniGame::ComparisonUpdate(float /*dt*/)
{
    // The timer stays expired on later updates, so the flag is what keeps the ready-up from being
    // shown again each time.
    if (IsSecondPlayerComputer() || !m_eventTimer->IsExpired() || m_readyUpShown)
        return;
    ShowReadyUp(nullptr);
    m_readyUpShown = true;
}

void KartenduellMiniGame::OnPlayer1WaitTimer(const String& /*name*/)
{
    // Puts the character and its fan into the waiting pose. ReactionEnter's transitions all start
    // from waitForReveal, so this has to happen before the reaction.
    StartOnCharacter(GetPlayer(0), "sitIdle_to_waitForReveal");
    StartOnStack(0, "sitIdle_to_waitForReveal");
}

void KartenduellMiniGame::OnPlayer2WaitTimer(const String& /*name*/)
{
    StartOnCharacter(GetPlayer(1), "sitIdle_to_waitForReveal");
    StartOnStack(1, "sitIdle_to_waitForReveal");
}

void KartenduellMiniGame::RevealEnter()
{
    ShowScene(kCardsSceneReveal);
    m_cardHud->SetVisible(false);
    // The widget takes card values from 1 to 11, hence the + 1. It is filled here although
    // ReactionEnter shows it, because RevealExit has cleared both cards by then.
    m_revealHud->SetCardPlayer1(m_player1Card + 1);
    m_revealHud->SetCardPlayer2(m_player2Card + 1);
    m_redCard->StartTransition("moveCardDyn_to_turnCardDyn");
    m_blueCard->StartTransition("moveCardDyn_to_turnCardDyn");
    GetMiniGameHost().ClearActivePlayer();
    PlaySound("place_card", 0.0f);
    // Both this flag and the timer must start afresh, so that the spoken reaction comes once, a
    // second into the reveal.
    m_reactionPlayed = false;
    m_eventTimer->Start(kCardsReactionDelay, String());
}

void KartenduellMiniGame::RevealUpdate(float /*dt*/)
{
    if (!m_eventTimer->IsExpired() || m_reactionPlayed)
        return;
    m_reactionPlayed = true;
    PlayRevealVoiceOver();
}

void KartenduellMiniGame::PlayRevealVoiceOver()
{
    // On a draw the host has a line of its own, and the audience stays quiet.
    if (m_roundWinner == nullptr)
    {
        PlayVoiceOver(VoiceOverId::ID_KARTD, 0, true);
        return;
    }
    const std::int32_t winner = IndexOf(m_roundWinner);
    if (Audience* audience = GetAudience())
    {
        // The scores include the point just won: a winner now at 2 against 4 gets the louder
        // cheer, one at 3 against 4 the smaller.
        if (KartenduellRules::WinnerStillTrails(Score(winner), Score(1 - winner)))
        {
            audience->StartCheering(0.7f, 5.0f);
            audience->PlaySound("clap_med", 0.0f);
        }
        else
        {
            audience->StartCheering(0.5f, 4.0f);
            audience->PlaySound("clap_small", 0.0f);
        }
    }
    // One draw decides between a general line and one about a card. A winning person hears about
    // the winning card, but when the computer wins, the card line is about player one's losing
    // card: a laid 3, index 2, gives ID_KART3L.
    const bool general = g_randomGenerator->GetFloat() < 0.5f;
    if (winner == 0)
        PlayVoiceOver(general ? VoiceOverId::ID_PWIN1 : KartenduellRules::CardVoiceOver(m_player1Card, true), 0, true);
    else if (!IsComputer(m_roundWinner))
        PlayVoiceOver(general ? VoiceOverId::ID_PWIN1 : KartenduellRules::CardVoiceOver(m_player2Card, true), 1, true);
    else if (general)
        PlayVoiceOver(VoiceOverId::ID_TWIN1, 1, true);
    else
        PlayVoiceOver(KartenduellRules::CardVoiceOver(m_player1Card, false), 0, true);
}

void KartenduellMiniGame::RevealExit()
{
    m_redCard->SetVisible(false);
    m_blueCard->SetVisible(false);
    // -1 stands for no card laid. The winner and loser pointers are kept, since ReactionEnter
    // still needs them.
    m_player1Card = -1;
    m_player2Card = -1;
}

bool KartenduellMiniGame::IsGameOver()
{
    // The running round counts as played here. At 5 to 5 after round 11 the answer is false, the
    // reaction follows, and NewRoundEnter then finds m_round at 11 and opens the tie-breaker.
    return KartenduellRules::IsGameOver(IsTryout(), m_round, Score(0), Score(1));
}

// ---- Reaction ----

void KartenduellMiniGame::ReactionEnter()
{
    ShowScene(kCardsSceneCenter);
    const bool firstPerson = IsFirstPersonView();
    if (m_roundWinner != nullptr && m_roundLoser != nullptr)
    {
        const bool playerOneWon = IsFirstPlayer(m_roundWinner);
        // In first-person view player one's character only returns to idle, whether it won or
        // lost; player two's always shows the result. The two conditions pick out player one on
        // either side.
        StartOnCharacter(m_roundWinner, playerOneWon && firstPerson ? "waitForReveal_to_idle" : "waitForReveal_to_success");
        StartOnCharacter(m_roundLoser, !playerOneWon && firstPerson ? "waitForReveal_to_idle" : "waitForReveal_to_defeat");
        if (m_moderator != nullptr)
            m_moderator->StartTransition(playerOneWon ? "modIdle_to_modWinRight" : "modIdle_to_modWinLeft");
        // The same rule for the fans: red, player one's, idles in first-person view, while blue
        // always follows the result.
        const char* redStack = firstPerson ? "waitForReveal_to_idle" : (playerOneWon ? "waitForReveal_to_success" : "waitForReveal_to_defeat");
        StartOnStack(0, redStack);
        StartOnStack(1, playerOneWon ? "waitForReveal_to_defeat" : "waitForReveal_to_success");
        // The losing sound is for a point won by the computer; between two people every point
        // sounds like a win.
        PlaySound(IsComputer(m_roundWinner) ? "lose_point" : "win_point", 0.0f);
    }
    else
    {
        if (m_moderator != nullptr)
            m_moderator->StartTransition("modIdle_to_modMoveDraw");
        // After a draw both sides leave the waiting pose too, otherwise their next card could not
        // start from sitting idle.
        for (std::int32_t index = 0; index < 2; ++index)
        {
            StartOnCharacter(GetPlayer(index), "waitForReveal_to_idle");
            StartOnStack(index, "waitForReveal_to_idle");
        }
    }
    // The panels catch up here with the point given in ComparisonEnter. After a draw they are set
    // to the same scores again.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetPoints(Score(index));
    }
    m_cardHud->SetVisible(false);
    m_revealHud->SetVisible(true);
    GetMiniGameHost().ClearActivePlayer();
    // The only way out of this state, queued for a won round and a draw alike.
    GetVoiceApparatus().QueueEvent(EVENT_REACTION_VO_FINISHED, kCardsVoiceEventDelay);
}

void KartenduellMiniGame::ReactionExit()
{
    m_revealHud->SetVisible(false);
}
