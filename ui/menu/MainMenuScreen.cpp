/*
 * Runs a menu screen through loading, activation, display and closing. SwitchTo and GoBack only
 * change the current screen and flag a load; the following Update calls start that load on the
 * loader thread, wait for it, activate the screen and keep its visibility in step with popups and
 * the menu's input state. Callbacks from the movie arrive in HandleCallback, which answers the
 * shared ones and passes the rest to the derived screen. The atomic m_movieLoaded hands the movie
 * from the loader to the main thread, so nothing may use the movie until it is set.
 */
#include "ui/menu/MainMenuScreen.h"

#include "app/gamestates/GameStateStack.h"
#include "audio/effects/UiSoundManager.h"
#include "data/xml/TextManager.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiGameFlow.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiMiniGames.h"
#include "ui/game/UiSaveData.h"
#include "ui/menu/MenuHost.h"
#include "ui/menu/MenuStage.h"
#include "ui/menu/NamesTable.h"

#include <array>

namespace
{
constexpr const char* TRIGGER_BACK = "triggerBack";
constexpr const char* ARROW_CLICK = "playArrowButtonClickSfx";
constexpr const char* PRESS = "playOnPressSfx";
constexpr const char* OVER = "playOnOverSfx";
constexpr const char* RESET_HOTSPOT = "resetHotspot";
constexpr const char* ARROW_SOUND = "sfx_arrows";
constexpr const char* MAIN_MENU_SCREEN_OVER_SOUND = "sfx_buttonrollover";
constexpr std::int32_t TEXT_COLUMN = 1;
} // namespace

void MainMenuScreen::PlayGuiSound(const char* name)
{
    UiSoundManager::GetInstance()->PlaySound(name, 0.0f, 1);
}

// Reads the stored total and writes back the sum: 120 stored and 30 passed leave 150. Callers must
// therefore pass only time they have not added before.
void MainMenuScreen::AddSecondsToStatistic(const char* statistic, float seconds)
{
    UiSaveData& save = UiSaveData::Current();
    save.SetStatisticFloat(statistic, save.GetStatisticFloat(statistic) + seconds);
}

const Text& MainMenuScreen::MenuText(std::int32_t id)
{
    return TextManager::GetInstance()->GetText(id, TEXT_COLUMN);
}

MainMenuScreen::MainMenuScreen(const String& moviePath, MenuHost& owner, MenuScreenId id)
    : m_owner(owner), m_moviePath(moviePath), m_id(id)
{
}

MainMenuScreen::~MainMenuScreen()
{
    // The loader calls LoadMovie on this object, so it has to end before the members go away.
    WaitForLoader();
}

MainMenuScreen* MainMenuScreen::GetChild(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_children.size()))
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

void MainMenuScreen::SwitchTo(std::int32_t mode, bool showMode, MainMenuScreen* from)
{
    m_gameMode = mode;
    m_showMode = showMode;
    // Closed before this screen is flagged for loading, so that the flags set below also hold when
    // from is this screen itself.
    if (from != nullptr)
        from->Close();
    m_owner.SetCurrentScreen(this);
    m_loadPending = true;
    m_ready = false;
}

bool MainMenuScreen::IsPopupVisible() const
{
    bool visible = false;
    // Both results count: the first says that the member could be read, the second what it holds.
    return HasMovie() && FlashFile::GetMemberBool(GetMovie(), {POPUP_OBJECT}, POPUP_VISIBLE_MEMBER, visible) && visible;
}

void MainMenuScreen::GoBack()
{
    m_ready = false;
    if (m_parent == nullptr)
        return;
    // The mode may have been changed on this screen, so the parent takes it over before it loads;
    // LoadMovie passes m_showMode on to its movie.
    m_parent->m_gameMode = m_gameMode;
    m_parent->m_showMode = m_showMode;
    Close();
    m_owner.SetCurrentScreen(m_parent);
    m_parent->m_loadPending = true;
    m_parent->m_ready = false;
}

void MainMenuScreen::Close()
{
    // A load still running on the loader builds the movie that is unloaded here: it must end first, or
    // the movie would be freed while the loader writes it, or be published after the screen was left.
    WaitForLoader();
    // These calls were meant for the movie that goes away; left in the queue, they would run on
    // the next one loaded.
    m_queuedMethods.clear();
    m_ready = false;
    ClearHotspots();
    // The exchange clears the mark as it tests it, so a second Close finds false and does not
    // release the movie twice.
    if (m_movieLoaded.exchange(false, std::memory_order_acq_rel))
    {
        FlashFile::Hide(GetMovie());
        ReleaseMovie();
    }
}

void MainMenuScreen::QueueMethod(const String& name)
{
    m_queuedMethods.push_back(name);
}

void MainMenuScreen::ResetHotspot()
{
    HotspotManager::GetInstance()->SetSelectedIndex(FirstEnabledHotspot());
    m_hotspotResetRequested = true;
}

void MainMenuScreen::SetActive(bool enabled)
{
    m_callbacksEnabled = enabled;
    if (!enabled)
        return;
    // Comes before ResetHotspot, because the index selected there counts this screen's hotspots.
    HotspotManager::GetInstance()->SetActiveElement(this);
    ResetHotspot();
}

std::int32_t MainMenuScreen::FirstEnabledHotspot() const
{
    const std::vector<Hotspot>& hotspots = GetHotspots();
    // Index 0 is passed over even when enabled: with 0 and 2 enabled the result is 2. It is only
    // the fallback, returned without a look at its enabled flag.
    for (std::size_t index = 1; index < hotspots.size(); ++index)
        if (hotspots[index].enabled)
            return static_cast<std::int32_t>(index);
    return 0;
}

void MainMenuScreen::RegisterPlayers(const Team& first, const Team& second)
{
    UiMiniGames& games = UiMiniGames::Current();
    games.ResetPlayers();
    games.ClearResults();
    const std::array<const Team*, UiMiniGames::SIDE_COUNT> teams = {&first, &second};
    for (std::int32_t team = 0; team < UiMiniGames::SIDE_COUNT; ++team)
        for (const TeamMember* member : *teams[static_cast<std::size_t>(team)])
        {
            PlayerListEntry entry;
            entry.characterId = m_owner.GetStage().GetCharacterId(member->slot);
            entry.female = UiGameWorld::IsFemaleCharacter(entry.characterId);
            // Starts as the character's gender and is read back after FindVoice, so if the name
            // lookup changes it, the entry follows the changed value.
            NamesTable::Gender gender = entry.female ? NamesTable::Gender::Female : NamesTable::Gender::Male;
            entry.voiceNumber = m_owner.GetNames().FindVoice(member->name, gender);
            entry.female = gender == NamesTable::Gender::Female;
            entry.name = member->name;
            entry.outfit = member->outfit;
            games.AddToPlayerList(entry, team);
        }
    SetVisible(false);
}

void MainMenuScreen::Update(float)
{
    if (IsMovieLoaded())
    {
        // A queued method may queue more (its movie calls back at once): those wait for the next update.
        const std::vector<String> methods = std::move(m_queuedMethods);
        m_queuedMethods.clear();
        for (const String& method : methods)
            CallMethod(method);
        UiBase::Update();
    }
    // While the movie loads, the popup and visibility steps below are skipped.
    if (!AdvanceLoading())
        return;
    GameStateStack* stack = UiGameFlow::Current().GetGameStateStack();
    if (stack->IsPopupVisible())
    {
        // Repeated on each update while the popup shows, so the popup keeps the navigation and the
        // screen stays hidden under it.
        SetVisible(false);
        if (MessagePopup* popup = stack->GetPopup())
            popup->MakeHotspotsCurrent();
        return;
    }
    // Brings the screen back after a popup closes, or after anything else hid it, once the menu
    // takes input. Only the navigation is taken back; the hotspot is not reset as it is on
    // activation.
    if (!IsVisible() && m_owner.IsInteractive())
    {
        SetVisible(true);
        HotspotManager::GetInstance()->SetActiveElement(this);
    }
}

// An accepted request moves from m_loadPending to m_loading, which holds until the loader is idle;
// Activate then runs once for that load. With neither flag set the result is true, so later
// updates pass straight through.
bool MainMenuScreen::AdvanceLoading()
{
    // A load the loader refused (no thread could be started) stays pending and is asked for again next
    // frame: taken as started, the idle loader would look like a finished load, and the screen would be
    // activated and counted ready without its movie, leaving the menu with nothing to show or select.
    if (m_loadPending && !m_loading && m_loader.Call(AsyncCall(this, &MainMenuScreen::LoadMovie), nullptr) != nullptr)
    {
        m_loadPending = false;
        m_loading = true;
    }
    if (!m_loading)
        return !m_loadPending;
    if (!m_loader.IsIdle())
        return false;
    m_loading = false;
    // A switch onto this screen while its movie loaded asks for the movie just loaded: it is answered
    // by this load, not by a second one over it.
    m_loadPending = false;
    Activate();
    return true;
}

// Publishing comes last: the release store pairs with the acquire in IsMovieLoaded, so a main
// thread that reads true also sees the finished movie and its show mode. When Init leaves no
// movie, false is stored and Update makes no calls into it.
void MainMenuScreen::LoadMovie(void*)
{
    Init(m_moviePath, false, false);
    SetBool(SHOW_MODE_VARIABLE, m_showMode);
    m_movieLoaded.store(HasMovie(), std::memory_order_release);
}

void MainMenuScreen::WaitForLoader()
{
    // m_loading stays set until AdvanceLoading has seen the loader idle, so a load that has
    // finished but was not yet activated is stopped here too, and its activation is dropped.
    if (!m_loading)
        return;
    m_loader.Stop();
    m_loading = false;
}

void MainMenuScreen::Activate()
{
    // The movie's own setup runs before the first hotspot is selected and the screen is shown.
    CallMethod(INIT_METHOD);
    FinishActivation();
}

void MainMenuScreen::TakeNavigationAndShow()
{
    HotspotManager::GetInstance()->SetActiveElement(this);
    ResetHotspot();
    SetVisible(true);
}

void MainMenuScreen::FinishActivation()
{
    TakeNavigationAndShow();
    m_ready = true;
}

std::int32_t MainMenuScreen::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HotspotInDirection(index, direction);
}

// The shared names are tested first, so HandleScreenCallback does not see them. With callbacks
// off, even those are refused and false is returned.
bool MainMenuScreen::HandleCallback(const String& name)
{
    if (name.IsEmpty() || !m_callbacksEnabled)
        return false;
    // Queued instead of called at once, so the movie is not entered again from within its own
    // callback.
    if (name == UPDATE_MENU_CALLBACK)
        QueueMethod(UPDATE_MENU_METHOD);
    else if (name == TRIGGER_BACK)
    {
        PlayGuiSound(PRESS_SOUND);
        OnBack();
        ResetHotspot();
    }
    else if (name == ARROW_CLICK)
        PlayGuiSound(ARROW_SOUND);
    else if (name == PRESS)
        PlayGuiSound(PRESS_SOUND);
    else if (name == OVER)
        PlayGuiSound(MAIN_MENU_SCREEN_OVER_SOUND);
    else if (name == RESET_HOTSPOT)
        ResetHotspot();
    else
        return HandleScreenCallback(name);
    return true;
}
