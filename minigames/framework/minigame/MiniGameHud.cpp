/*
 * Builds a minigame's widgets and runs what the players see and hear around play: the ready-up
 * prompt, the skip hint, the tie-breaker text, voice lines and result animations. m_hudElements
 * owns the widgets, and members such as m_hudPlayers and m_readyUpHud are plain pointers into it,
 * valid until the teardown clears the list. CreateHud has to run before CreateReadyUpHud and both
 * before ShowReadyUp, which writes to the players' panels and the prompt. ShowReadyUp hooks
 * OnPlayerReady to the players, and that counts them in. ShowSkipHint(true) arms the fast-forward,
 * HandleSkip starts it and ShowSkipHint(false) ends it.
 */
#include "minigames/framework/minigame/MiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/xml/TextManager.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "input/mappers/InputMapperGame.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/MiniGameManager.h"
#include "scene/services/FastForwardState.h"
#include "ui/hud/HudCameraSwitch.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudReadyUp.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr const char* kSkipStatistic = "numOfIngameSkips";
constexpr const char* kGameMapper = "game";
constexpr std::int32_t kTextColumn = 1;
constexpr std::int32_t kMaxPoints = 7;

struct TieBreakerText
{
    std::int32_t miniGameId;
    std::int32_t textId;
};
// Maps a minigame's Id to its tie-breaker text: Id 14 gives text 26452, while 15 has no entry. The
// search goes through the entries one by one, so their order does not matter.
constexpr TieBreakerText kTieBreakerTexts[] = {
    {1, 25051},  {14, 26452}, {16, 25960}, {17, 26041}, {19, 26140},
    {20, 26211}, {21, 26250}, {22, 26310}, {23, 26370}, {24, 26490},
};

Text LookUpText(std::int32_t id)
{
    return TextManager::GetInstance()->GetText(id, kTextColumn);
}

// Without a player the placeholder stays in the text as it is.
void ReplaceName(Text& text, const char16_t* placeholder, const Player* player)
{
    if (player != nullptr)
        text.Replace(placeholder, player->GetName(), 0, true);
}

// The state lives in a service slot, outside the game object, so a fast-forward begun here has to
// be ended by ShowSkipHint(false) rather than by the game's destruction.
FastForwardState& GameFastForward()
{
    return ServiceSlot<FastForwardState>::Get();
}
} // namespace

// Takes ownership of the element and routes its callbacks to OnHudCallback. False means that the
// same pointer is already in the list and so already owned: the caller must not delete it.
bool MiniGame::AddHudElement(UiBase* element)
{
    const auto known = std::find_if(m_hudElements.begin(), m_hudElements.end(),
                                     [element](const std::unique_ptr<UiBase>& entry) { return entry.get() == element; });
    if (known != m_hudElements.end())
    {
        // The element base's own description gives a widget no name besides its movie's (GetFileName, "the
        // movie's name"; the minigames' list of services speaks of an element name): the movie names it.
        Log("MiniGame::HudElement already added! %s", element->GetFileName().GetCString());
        return false;
    }
    m_hudElements.emplace_back(element);
    element->SetCallbackDelegate(UiBase::CallbackDelegate(this, &MiniGame::OnHudCallback));
    return true;
}

// Turns a movie's callback into a sound. "playOnOverSfx" has to be tested first, since it lacks
// the "sfx_" prefix and would be dropped below; "sfx_click" is played under its own name, and a
// name such as "close" is ignored.
void MiniGame::OnHudCallback(const String& name)
{
    if (name == "playOnOverSfx")
    {
        m_soundManager->PlaySoundDelayed("sfx_buttonrollover", 0.0f, 1);
        return;
    }
    if (!name.StartsWith("sfx_"))
        return;
    Log("PlayUiSound: %s", name.GetCString());
    m_soundManager->PlaySoundDelayed(name, 0.0f, 1);
}

// Both players must be in place, as their names and icons are read without a check. The panels
// start hidden and inactive until ShowReadyUp or other code shows them.
void MiniGame::CreateHud()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        auto* panel = new HudPlayer(index == 0);
        AddHudElement(panel);
        m_hudPlayers[index] = panel;
        Player* player = GetPlayer(index);
        panel->SetPlayerName(player->GetName());
        panel->SetPlayerIcon(player->GetCharacterNumber());
        panel->SetPointsVisible(true);
        panel->SetMaxPoints(kMaxPoints);
        panel->SetPoints(0);
        panel->SetVisible(false);
        panel->SetActive(false);
        if (!player->IsComputer())
            panel->SetReadyUpIcon(index + 1);
        // Gives the player a pointer without ownership; DetachPlayerPanels takes it back before
        // the widgets are deleted.
        player->SetHudPanel(panel);
    }
    m_hudCameraSwitch = new HudCameraSwitch();
    AddHudElement(m_hudCameraSwitch);
    m_hudCameraSwitch->SetPlatform(m_platform);
    m_hudCameraSwitch->SetVisible(false);
    m_tieBreakerHud = new HudNumber(1);
    AddHudElement(m_tieBreakerHud);
    SetTieBreakerText();
}

void MiniGame::CreateReadyUpHud()
{
    m_readyUpHud = new HudReadyUp();
    m_readyUpHud->SetVisible(false);
    Text title = LookUpText(IsPlayingComputer() ? TEXT_READY_UP_ONE : TEXT_READY_UP_BOTH);
    ReplaceName(title, u"%NAME1%", GetPlayer(0));
    ReplaceName(title, u"%NAME2%", GetPlayer(1));
    m_readyUpHud->SetTitleText(title);
    AddHudElement(m_readyUpHud);
}

// Asks one player, or both when the player is null, to get ready, and starts the count afresh at
// each call.
void MiniGame::ShowReadyUp(Player* player)
{
    // The idle time is reset just for the first prompt; m_readyUpShown stays set afterwards, which
    // also stops HandleSkip from counting skips.
    if (!m_readyUpShown)
    {
        if (auto* mapper = dynamic_cast<InputMapperGame*>(InputController::GetInstance()->FindMapper(kGameMapper)))
            mapper->ResetIdleTime();
    }
    m_readyUpTime = 0.0f;
    m_readyUpShown = true;
    m_readyUpActive = true;
    m_readyCount = 0;

    std::int32_t textId = 0;
    Text title;
    const Player::ActionCallback onReady(this, &MiniGame::OnPlayerReady);
    if (player != nullptr)
    {
        const bool first = IsFirstPlayer(player);
        textId = first ? TEXT_READY_UP_ONE : TEXT_READY_UP_TWO;
        player->SetActionCallback(onReady);
        HudPlayer* panel = player->GetHudPanel();
        panel->SetReadyUpIcon(first ? 1 : 2);
        panel->SetVisible(true);
        panel->SetActive(false);
        m_readyRequired = 1;
        title = LookUpText(textId);
        // The name goes into %NAME1% for player 2 as well, so the text for player 2 alone has to
        // use that placeholder too.
        ReplaceName(title, u"%NAME1%", player);
    }
    else
    {
        textId = IsPlayingComputer() ? TEXT_READY_UP_ONE : TEXT_READY_UP_BOTH;
        for (std::int32_t index = 0; index < 2; ++index)
        {
            Player* each = GetPlayer(index);
            each->SetActionCallback(onReady);
            HudPlayer* panel = each->GetHudPanel();
            panel->SetReadyUpIcon(index + 1);
            panel->SetVisible(true);
            panel->SetActive(false);
        }
        // Two calls of OnPlayerReady are needed even against the computer, although the text is
        // then the one for player 1 alone.
        m_readyRequired = 2;
        title = LookUpText(textId);
        ReplaceName(title, u"%NAME1%", GetPlayer(0));
        ReplaceName(title, u"%NAME2%", GetPlayer(1));
    }
    Log("TextId for ReadyUp: %i", textId);
    m_readyUpHud->SetTitleText(title);
    m_readyUpHud->SetVisible(true);
}

void MiniGame::OnPlayerReady(Player& player)
{
    HudPlayer* panel = player.GetHudPanel();
    panel->SetReadyUpIcon(0);
    panel->SetActive(true);
    ++m_readyCount;
    // The clock restarts when the last player needed is ready. With two required, the first call
    // leaves the count at 1 and the time running, and the second reaches 2 and sets it to zero.
    if (m_readyCount >= m_readyRequired)
        m_readyUpTime = 0.0f;
    m_soundManager->PlaySoundDelayed("sfx_ready", 0.0f, 1);
}

void MiniGame::HandleSkip()
{
    if (InputController::GetInstance()->GetValue(ACTION_SKIP, ANY_CONTROLLER, 0) == 0.0f)
        return;
    // Clearing the flag below lets the fast-forward begin once per hint, even if the action keeps
    // its value over several calls.
    if (m_fastForwardAvailable)
    {
        m_hudPlayers[1]->SetBlinking(false);
        m_fastForward = true;
        GameFastForward().Begin();
        m_fastForwardAvailable = false;
        m_soundManager->PlaySoundDelayed("sfx_ffw_start", 0.0f, 1);
        // The handle is kept so that ShowSkipHint(false) can stop the loop.
        m_fastForwardLoop = m_soundManager->PlaySoundQueued("sfx_ffw_loop", 0.0f, 0);
    }
    // The event is posted whether or not a fast-forward was available.
    PostEvent(MINIGAME_EVENT_SKIP);
    m_skipped = true;
    if (!m_readyUpShown)
        AddToStatistic(kSkipStatistic, 1);
}

// Showing the hint only arms the fast-forward; hiding it also ends one that is running.
void MiniGame::ShowSkipHint(bool show)
{
    // Exit hides the hint, and a game left before its Init built the HUD (the show closed while the
    // title card waited) has no panel: there is nothing to stop blinking, but the fast-forward still ends.
    if (m_hudPlayers[1] != nullptr)
        m_hudPlayers[1]->SetBlinking(show);
    if (show)
    {
        m_fastForwardAvailable = true;
        return;
    }
    m_fastForwardAvailable = false;
    m_fastForward = false;
    if (m_fastForwardLoop != nullptr)
        m_fastForwardLoop->Stop();
    m_fastForwardLoop = nullptr;
    // This is reached even when no fast-forward was begun, as when Exit hides the hint, so End has
    // to cope with a missing Begin.
    GameFastForward().End();
}

void MiniGame::SetTieBreakerText()
{
    const std::int32_t miniGameId = m_manager->GetMiniGameId(GetName());
    const TieBreakerText* entry = std::find_if(std::begin(kTieBreakerTexts), std::end(kTieBreakerTexts),
                                               [miniGameId](const TieBreakerText& text) { return text.miniGameId == miniGameId; });
    // A game whose name has no description has the Id -1, which matches no entry and ends here
    // too.
    if (entry == std::end(kTieBreakerTexts))
        m_tieBreakerHud->SetNumber(Text("Text missing"));
    else
        m_tieBreakerHud->SetNumber(LookUpText(entry->textId));
}

// Needs m_info, which the teardown sets to null. Stopping the timer first gives a repeated call
// the full display time again.
void MiniGame::ShowTieBreaker()
{
    m_tieBreakerHud->FadeIn();
    m_tieBreakerTimer->Stop();
    m_tieBreakerTimer->Start(m_info->GetTieBreakerDisplayTime(), String());
}

void MiniGame::HideTieBreaker(const String& /*name*/)
{
    m_tieBreakerHud->FadeOut();
}

// The name comes without folder or extension: "intro" in a game called "Quiz" gives
// "[PP]/Common/MiniGames/Quiz/VoiceOvers/intro.wav".
String MiniGame::GetVoiceOverFile(const String& name) const
{
    return String("[PP]/Common/MiniGames/") + String(GetName()) + String("/VoiceOvers/") + name + String(".wav");
}

void MiniGame::PlayVoiceOver(const String& name)
{
    m_voiceApparatus->PlayVoiceOverFile(GetVoiceOverFile(name), 0.0f);
}

// A tryout gets its own closing line, whoever won.
void MiniGame::PlayResultVoiceOver()
{
    if (m_tryout)
    {
        m_voiceApparatus->PlayVoiceOver(VoiceOverId::ID_PROBEFIN, 0.0f, 0);
        return;
    }
    const Player* winner = GetPlayer(m_winner);
    // A game that ends without a winner (a result it never set, -1) has no player at that index: the
    // line then is the players' one rather than a call through null.
    const bool host = winner != nullptr && winner->IsTamo();
    m_voiceApparatus->PlayVoiceOver(host ? VoiceOverId::ID_TWIN : VoiceOverId::ID_PWIN, 0.0f, m_winner);
}

void MiniGame::PlayResultAnimations()
{
    PlayModeratorWinnerAnimation();
    PlayWinAnimation(GetPlayer(m_winner));
    // The mask picks the other player: winner 0 gives -1 & 1 = 1, and winner 1 gives 0 & 1 = 0.
    PlayLoseAnimation(GetPlayer((m_winner - 1) & 1));
}

void MiniGame::PlayModeratorWinnerAnimation()
{
    m_moderator->StartTransition(m_winner == 1 ? "to_winnerLeft" : "to_winnerRight");
}

void MiniGame::PlayIdleOnPlayers(bool crossFade)
{
    PlayIdleAnimation(GetPlayer(0), crossFade);
    PlayIdleAnimation(GetPlayer(1), crossFade);
}

// Needs m_moderator, which Initialize sets before it starts the loading.
void MiniGame::LoadAnimations()
{
    m_moderator->LoadStateGraph("[PFP]/Characters/Animation/Moderator/Quiz/ModeratorQuiz.gsf",
                                "[PFP]/Characters/Animation/Moderator/Quiz/", String());
}

// The two "ffw" names must match those HandleSkip plays.
void MiniGame::LoadSounds()
{
    for (const char* name : {"sfx_ffw_start", "sfx_ffw_loop", "sfx_minigame_end"})
        m_soundManager->RegisterSound(SOUND_FOLDER, name);
}

// Holds the names that OnHudCallback and OnPlayerReady play themselves; a movie can ask for others
// through its "sfx_" callbacks.
void MiniGame::LoadInterfaceSounds()
{
    for (const char* name : {"sfx_buttonpress", "sfx_buttonrollover", "sfx_click", "sfx_ready"})
        m_soundManager->RegisterSound(SOUND_FOLDER, name);
}
