/*
 * Runs the main menu from loading to unloading: it owns the screens, links them into a tree and
 * passes updates, input and questions to the current one. Load must come before Enter, because
 * Enter uses the screens and the texture that Load creates; Unload gives both back. Camera flights
 * and input share m_interactive: PlayCamera clears it and OnCameraFinished sets it again, so the
 * player cannot act during a flight. Each Update advances the saves, the stage, the current screen
 * and the voice-overs, then writes changes to the transcript. With no current screen, input is
 * dropped and the getters answer with defaults.
 */
#include "ui/menu/MainMenu.h"

#include "app/gamestates/GameStateStack.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "ui/UiTextures.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiAssetLoader.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiMenuRenderer.h"
#include "ui/game/UiMiniGames.h"
#include "ui/game/UiSaveData.h"
#include "ui/game/UiScene.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MinigameSelectionScreen.h"
#include "ui/menu/NameSelectionScreen.h"
#include "ui/menu/OptionScreen.h"
#include "ui/menu/ProfileSelectionScreen.h"
#include "ui/menu/StatisticsScreen.h"
#include "ui/menu/TeamSelectionScreen.h"

namespace
{
constexpr std::int32_t kStatic = 1;
constexpr const char* RENDERING_DATA_SET = "Rendering";
// The names sheet's first row is its header.
constexpr bool NAMES_SHEET_HEADER = true;
constexpr const char* RENDERING_FILE = "[CP]/Utils/Rendering.xml";
constexpr const char* STAGE = "MainStage";
constexpr const char* SIDE_STAGE = "StageMinigame";
constexpr std::uint32_t STAGE_POLL_MILLISECONDS = 10;
constexpr std::uint32_t CAMERA_POLL_MILLISECONDS = 15;
constexpr const char* SCREEN_TEXTURE = "[ENV_BASE]/MainStage/Textures/Screens/ZMK_diffa.tga";
constexpr const char* LIGHTING = "LightingCharSelection";
constexpr const char* MUSIC = "menu";
constexpr const char* APPLAUSE = "clap_big";
constexpr float CHEER_PROBABILITY = 1.0f;
constexpr float CHEER_EXCITEMENT = 8.0f;
constexpr const char* OPEN_EXIT_POPUP = "openExitPopup";

struct KeyComponent
{
    std::int32_t component;
    std::int32_t bits;
    std::int32_t order;
};
// The orders 4 down to 0 are each used once, and the widths add up to 4 + 2 + 4 + 8 + 8 = 26 bits.
// A new entry needs an order of its own.
constexpr KeyComponent KEY_LAYOUT[] = {{6, 4, 4}, {7, 2, 3}, {4, 4, 2}, {2, 8, 1}, {0, 8, 0}};

// An id's numeric value is its screen's position in m_screens, so CreateScreens must add the
// screens in the order of the enum values.
std::size_t Index(MenuScreenId id)
{
    return static_cast<std::size_t>(id);
}
} // namespace

MainMenu::MainMenu(UiCamera& camera, MenuPlayQueue& playQueue)
    : m_camera(camera), m_stage(camera), m_voiceOvers(playQueue)
{
}

MainMenu::~MainMenu() = default;

template <typename Screen>
Screen* MainMenu::CurrentAs(MenuScreenId id) const
{
    // The cast itself checks nothing; the comparison of ids is what makes it valid. A caller must
    // therefore pass the id under which CreateScreens made a screen of exactly this type.
    return m_currentScreen != nullptr && GetScreenId() == id ? static_cast<Screen*>(m_currentScreen) : nullptr;
}

template <typename Screen>
Screen& MainMenu::ScreenAs(MenuScreenId id) const
{
    // Unlike CurrentAs, this works for screens that are not current, but it dereferences the
    // result of GetScreen. It may be used only between CreateScreens and Unload, with the id that
    // belongs to the type.
    return static_cast<Screen&>(*GetScreen(id));
}

void MainMenu::Load(bool fromPractice, bool fromShow)
{
    UiSaveData& save = UiSaveData::Current();
    save.ApplySoundSettings();
    save.ApplyGameSettings();

    m_stage.LoadLayout();
    // A names table that cannot be read is a problem with data, so it reaches standard error; the first
    // lookup that needs one of its cells then ends the game with a fatal error (NamesTable).
    if (!m_namesSheet.Load(NamesTable::FILE_NAME, NAMES_SHEET_HEADER))
        LogDataProblem("MainMenu: the names table '%s' cannot be read; the menus offer no names", NamesTable::FILE_NAME);

    m_renderer = UiScene::Current().CreateMenuRenderer(m_camera);
    for (const KeyComponent& key : KEY_LAYOUT)
        m_renderer->SetKeyLayout(key.component, key.bits, key.order);
    // The cast gets its file name and the renderer's members here but is loaded only near the end
    // of Load. It is noted in m_castsToRelease so that Unload can remove it from the manager.
    Cast* rendering = CastManager::GetInstance()->GetOrCreateCast(RENDERING_DATA_SET, kStatic);
    rendering->SetFileName(RENDERING_FILE);
    m_renderer->AddRenderingMembers(*rendering);
    m_castsToRelease.push_back(rendering);

    m_camera.SetName(CAMERA_NAME);
    m_camera.SetControllerMode(UiCamera::MODE_MENU);
    m_camera.SetPublished(true);

    UiGameWorld& world = UiGameWorld::Current();
    world.SwitchStage(STAGE, SIDE_STAGE);
    // However long the stage and the camera files below take (a slow machine, a slow data drive), the menu
    // waits for them: it shows on the stage, and its flights play the camera files; without them each
    // flight would end at once and the camera would cut from place to place instead of flying.
    UnboundedWait("MainMenu::Load: the stage").Until([&] { return world.IsStageLoaded(); }, STAGE_POLL_MILLISECONDS);

    // One outfit per character slot, 0 unless ReturnFromPractice enters the one that was played.
    // LoadCharacters reads the array, so it has to run after the branch below.
    std::array<std::int32_t, MenuStage::SLOT_COUNT> variations{};
    CreateScreens();
    if (fromPractice)
        ReturnFromPractice(variations);
    else
    {
        // Only a visit that does not come from practice clears the results; the other branch still
        // reads the player lists from the same object.
        UiMiniGames::Current().ClearResults();
        // CreateScreens has made the profile screen current; after a show the menu starts one
        // level further down, at the main screen.
        if (fromShow)
            m_currentScreen = GetScreen(MenuScreenId::Main);
        m_currentScreen->SwitchTo(MainMenuScreen::MODE_SHOW, true, nullptr);
    }

    m_stage.LoadCharacters(variations);
    CastTree::Load(rendering);
    FlashFile::SetInputEnabled(true);

    m_cameraFiles = UiAssetLoader::Current().CreateRequestList();
    for (const char* file : CAMERA_FILES)
        m_cameraFiles->AddModel(file);
    UnboundedWait("MainMenu::Load: the camera files").Until([&] { return m_cameraFiles->IsLoaded(); },
                                                             CAMERA_POLL_MILLISECONDS);

    // Enter hands this texture to the text walls, and Unload releases it.
    m_screenTexture = LoadUiTexture(SCREEN_TEXTURE, false);
}

// m_screens owns the screens, while the parent and child links and m_currentScreen are plain
// pointers into it. Clearing the list invalidates them all, which is why the links and the current
// screen are set anew afterwards.
void MainMenu::CreateScreens()
{
    m_screens.clear();
    m_screens.push_back(std::make_unique<ProfileSelectionScreen>(*this, MenuScreenId::Profile));
    m_screens.push_back(std::make_unique<MainScreen>(*this, MenuScreenId::Main));
    m_screens.push_back(std::make_unique<TeamSelectionScreen>(*this, MenuScreenId::Team));
    m_screens.push_back(std::make_unique<NameSelectionScreen>(*this, MenuScreenId::Name));
    m_screens.push_back(std::make_unique<CharacterSelectionScreen>(*this, MenuScreenId::Character));
    m_screens.push_back(std::make_unique<MinigameSelectionScreen>(*this, MenuScreenId::Minigame));
    m_screens.push_back(std::make_unique<StatisticsScreen>(*this, MenuScreenId::Statistics));
    m_screens.push_back(std::make_unique<OptionScreen>(*this, MenuScreenId::Options));
    struct Link
    {
        MenuScreenId parent;
        MenuScreenId child;
    };
    // In the order of each parent's children.
    constexpr Link links[] = {
        {MenuScreenId::Profile, MenuScreenId::Main},         {MenuScreenId::Main, MenuScreenId::Team},
        {MenuScreenId::Main, MenuScreenId::Statistics},      {MenuScreenId::Main, MenuScreenId::Options},
        {MenuScreenId::Team, MenuScreenId::Name},            {MenuScreenId::Name, MenuScreenId::Character},
        {MenuScreenId::Character, MenuScreenId::Minigame},
    };
    // Each screen except Profile appears exactly once as a child, so it has a single parent. From
    // Minigame the way up is Character, Name, Team, Main, Profile.
    for (const Link& link : links)
    {
        GetScreen(link.parent)->AddChild(GetScreen(link.child));
        GetScreen(link.child)->SetParent(GetScreen(link.parent));
    }
    m_currentScreen = GetScreen(MenuScreenId::Profile);
}

// Rebuilds the state the menu had before the practice game from the player lists: the first player
// of each side becomes a team member again, with name, slot and outfit. Needs the screens, so Load
// calls it after CreateScreens.
void MainMenu::ReturnFromPractice(std::array<std::int32_t, MenuStage::SLOT_COUNT>& variations)
{
    auto& names = ScreenAs<NameSelectionScreen>(MenuScreenId::Name);
    UiMiniGames& games = UiMiniGames::Current();
    bool hostUsed = false;
    bool secondEmpty = true;
    for (std::int32_t side = 0; side < UiMiniGames::SIDE_COUNT; ++side)
    {
        const std::vector<PlayerListEntry> players = games.GetPlayerList(side);
        if (players.empty())
            continue;
        // A player on side 0 leaves this true and one on a later side makes it false; an empty
        // side is skipped above and changes nothing. With players on side 0 only, it therefore
        // stays true.
        secondEmpty = side == 0;
        const PlayerListEntry& player = players.front();
        const std::int32_t slot = UiGameWorld::GetCharacterIndex(player.characterId);
        variations[static_cast<std::size_t>(slot)] = player.outfit;
        names.AddTeamMember(side, player.name, slot, player.outfit);
        m_stage.SetHighlightedSlot(slot);
        hostUsed = hostUsed || slot == MenuStage::TAMO_SLOT;
    }
    // Slot TAMO_SLOT can be picked only if neither player had it and a later side had a player.
    // Two players on other slots make it selectable; a single player never does.
    m_stage.SetTamoSelectable(!hostUsed && !secondEmpty);
    const bool showMode = secondEmpty;
    // Comes after the loop, so that the teams are complete when the character screen receives
    // them. That screen does not own them; they stay with the name screen.
    names.HandTeamsTo(ScreenAs<CharacterSelectionScreen>(MenuScreenId::Character));
    auto& minigames = ScreenAs<MinigameSelectionScreen>(MenuScreenId::Minigame);
    minigames.SetReturningFromGame(true);
    minigames.SwitchTo(MainMenuScreen::MODE_PRACTICE, showMode, nullptr);
    m_stage.ReadHostUnlock();
}

// Expects a finished Load. The host's unlock state is read just before its load is started, and
// here the load is requested whatever the reading returns, unlike in Resume.
void MainMenu::Enter(bool fromPractice, bool fromShow)
{
    UiScene& scene = UiScene::Current();
    scene.NotifyMaterials();
    if (fromShow)
        ScreenAs<MainScreen>(MenuScreenId::Main).SetMoneyPopupPending(true);
    // Back from practice the camera stands at the minigame selection at once; otherwise it flies in.
    PlayCamera(fromPractice ? CAMERA_FILES[2] : CAMERA_FILES[1], false, fromPractice);
    m_voiceOvers.QueueFirstGreeting(*m_random, m_stage.GetModerator());
    UiGameWorld& world = UiGameWorld::Current();
    world.RegisterTextWalls(m_screenTexture);
    LoadingScreen::GetInstance()->Enable();
    scene.SetLightingSetup(LIGHTING);
    m_stage.CreateLights();
    MusicManager::GetInstance()->PlayMusic(MUSIC, true);
    world.PlayAudienceSound(APPLAUSE, false);
    world.StartCheering(CHEER_PROBABILITY, CHEER_EXCITEMENT);
    GameStateStack::SetControllerPopupCancelAllowed(true);
    m_stage.ReadHostUnlock();
    m_stage.LoadHostAsync();
}

void MainMenu::QueueVoiceOver(const String& path, bool playToEnd, UiCharacter* speaker)
{
    m_voiceOvers.Queue(path, playToEnd, speaker);
}

// The format must take one integer. The random index counts from 0 and the files from 1, so index
// 0 picks number 1 and index 2 picks number 3.
void MainMenu::QueueNumberedVoiceOver(const char* fileFormat, std::int32_t count)
{
    const std::int32_t number = 1 + m_random->GetIndex(count);
    m_voiceOvers.Queue(String(MenuVoiceOvers::FOLDER) + String::Format(fileFormat, number), false, m_stage.GetModerator());
}

// Switches input off until OnCameraFinished reports the end of the flight, so the end event is
// registered before the animation starts.
void MainMenu::PlayCamera(const String& file, bool backwards, bool jumpToEnd)
{
    m_interactive = false;
    m_camera.AddEndEvent(UiCamera::EndEvent(this, &MainMenu::OnCameraFinished));
    m_camera.SetControllerMode(UiCamera::MODE_ANIMATED);
    m_camera.PlayAnimation(file, backwards);
    if (!jumpToEnd)
        return;
    // The time is set to the full length and an update of zero seconds applies it, so the camera
    // stands at its end position without waiting for the next frame.
    m_camera.SetAnimationTime(m_camera.GetAnimationLength());
    m_camera.Update(0.0f);
}

// Input comes back even when there is no current screen. A screen whose movie is not loaded yet is
// not made visible here, and the main screen loses the hold that ReturnToMainScreen put on it for
// the flight.
void MainMenu::OnCameraFinished()
{
    m_interactive = true;
    if (m_currentScreen == nullptr)
        return;
    if (m_currentScreen->IsMovieLoaded())
        m_currentScreen->SetVisible(true);
    if (MainScreen* main = CurrentAs<MainScreen>(MenuScreenId::Main))
        main->SetHiddenUntilCamera(false);
    m_currentScreen->ResetHotspot();
}

// The order matters: voice-overs queued by the screen's update are handled in the same frame, and
// RecordChanges runs last so that it sees the requests this frame produced.
void MainMenu::Update(float dt)
{
    m_saves.Update();
    UiGameWorld::Current().UpdateStage(dt);
    m_stage.UpdateCharacters(dt);
    if (m_currentScreen != nullptr)
        m_currentScreen->Update(dt);
    m_voiceOvers.Update();
    if (m_renderer != nullptr)
        m_renderer->UpdateFastForward(dt);
    RecordChanges();
}

void MainMenu::RecordChanges()
{
    // This port runs headless, without a screen: the transcript (Transcript.h) is its stand-in for the
    // screen, so the menu writes there the screen the player would see and the choices made on it.
    if (!Transcript::IsOpen())
        return;
    // A screen counts once it takes input.
    const MainMenuScreen* screen = IsInteractive() ? m_currentScreen : nullptr;
    // -1 stands for no screen that takes input. It is remembered but not written, so a screen that
    // loses input during a flight and gets it back is recorded a second time, while a change of
    // mode alone writes nothing.
    const std::int32_t shown = screen != nullptr ? static_cast<std::int32_t>(screen->GetId()) : -1;
    if (shown != m_recordedScreen)
    {
        m_recordedScreen = shown;
        // The menu screen the player sees, for the headless run's transcript (Transcript.h).
        if (shown >= 0)
            Transcript::Record("menu screen %d mode %d", shown, screen->GetGameMode());
    }
    static constexpr std::pair<MenuRequest, const char*> kRequests[] = {{MenuRequest::Unlockables, "unlockables"},
                                                                       {MenuRequest::Dlc, "dlc"},
                                                                       {MenuRequest::Exit, "exit"},
                                                                       {MenuRequest::Credits, "credits"}};
    // One bit per row of kRequests, compared with the bits of the previous call so that a request
    // is written once, when it appears. Exit is row 2: its bit is 4, which writes a line if the
    // old value was 0 and stays silent while it remains set. Once the request is gone the bit
    // drops, and a new one is recorded again.
    std::uint32_t requests = 0;
    for (std::size_t index = 0; index < std::size(kRequests); ++index)
    {
        if (!IsRequested(kRequests[index].first))
            continue;
        requests |= 1u << index;
        // The choice the player made on the screen, for the headless run's transcript (Transcript.h).
        if ((m_recordedRequests & (1u << index)) == 0)
            Transcript::Record("menu request %s", kRequests[index].second);
    }
    m_recordedRequests = requests;
    // Falling back to NO_START is remembered without a line, so choosing the same start again
    // later counts as a change.
    if (m_startRequest != m_recordedStart)
    {
        m_recordedStart = m_startRequest;
        // The start the player chose on the screen, for the headless run's transcript (Transcript.h).
        if (m_startRequest != NO_START)
            Transcript::Record("menu request start %d mode %d", m_startRequest, GetGameMode());
    }
}

// The renderer gets DrawScene as a callback and decides when to draw. The null tests here and in
// the other render methods cover the time after Unload, which destroys the renderer.
void MainMenu::RenderScene()
{
    if (m_renderer != nullptr)
        m_renderer->RenderScene(UiMenuRenderer::Draw(this, &MainMenu::DrawScene));
}

void MainMenu::DrawScene()
{
    m_stage.DrawCharacters();
    UiGameWorld& world = UiGameWorld::Current();
    // The characters are drawn regardless, but the stage is left out while it is not loaded.
    if (world.IsStageLoaded())
        world.RenderStage(true);
}

void MainMenu::RenderStage()
{
    if (m_renderer != nullptr)
        m_renderer->Execute();
}

void MainMenu::RenderPostProcessing()
{
    if (m_renderer != nullptr)
        m_renderer->RenderPostProcessing();
}

// The host is loaded only if ReadHostUnlock returns true. The money is refreshed only while the
// main screen is current.
void MainMenu::Resume()
{
    if (m_stage.ReadHostUnlock())
        m_stage.LoadHostAsync();
    if (MainScreen* main = CurrentAs<MainScreen>(MenuScreenId::Main))
        main->RefreshMoney();
}

// Undoes the progress of the screens that lie beyond the main one and then switches to it. The
// comparisons rely on the order of the MenuScreenId values. From Name, for example, the name and
// team screens are reset, the character screen is not, and no flight is played.
void MainMenu::ReturnToMainScreen()
{
    m_interactive = false;
    const MenuScreenId id = GetScreenId();
    auto& main = ScreenAs<MainScreen>(MenuScreenId::Main);
    // Already there: nothing is reset or switched, the screen is only shown and activated again.
    if (id == MenuScreenId::Main)
    {
        main.SetVisible(true);
        m_interactive = true;
        main.SetActive(true);
        return;
    }
    // The character screen goes first, because undoing a host choice restores names in the teams,
    // which belong to the name screen that is reset next.
    if (id > MenuScreenId::Name)
        ScreenAs<CharacterSelectionScreen>(MenuScreenId::Character).Reset();
    if (id > MenuScreenId::Team)
        ScreenAs<NameSelectionScreen>(MenuScreenId::Name).Reset();
    if (id > MenuScreenId::Main)
        ScreenAs<TeamSelectionScreen>(MenuScreenId::Team).ResetToFirstStep();
    const bool flies = id >= MenuScreenId::Character;
    if (flies)
    {
        PlayCamera(CAMERA_FILES[1], false, false);
        main.SetHiddenUntilCamera(true);
    }
    main.SwitchTo(MainMenuScreen::MODE_SHOW, true, m_currentScreen);
    main.SetActive(true);
    // After a flight OnCameraFinished turns input on again. Without one nothing would call it, so
    // input is restored here.
    if (!flies)
        m_interactive = true;
}

// Takes down what Load and Enter set up, in an order that matters: m_currentScreen is cleared
// before the screens it points into are destroyed. Afterwards GetScreen returns null, so ScreenAs
// must not be used until the next Load.
void MainMenu::Unload()
{
    if (m_cameraFiles != nullptr)
        m_cameraFiles->ProcessFinished();
    m_cameraFiles.reset();
    UiGameWorld::Current().StopAudienceSounds(false);
    CastManager& casts = *CastManager::GetInstance();
    for (Cast* cast : m_castsToRelease)
        casts.RemoveCast(cast);
    m_castsToRelease.clear();
    m_currentScreen = nullptr;
    m_screens.clear();
    // After the screens, whose loaders may still be building characters over the stage's layout.
    m_stage.Unload();
    m_renderer.reset();
    ReleaseUiTexture(m_screenTexture);
    MusicManager::GetInstance()->StopMusic(false);
    m_voiceOvers.ReleaseLoading();
}

// m_interactive covers only camera flights and screen changes; a screen that is not ready or a
// blocking save keeps input off as well. RecordChanges uses the same answer to decide whether a
// screen counts as shown.
bool MainMenu::IsInteractive() const
{
    return m_currentScreen != nullptr && m_currentScreen->IsReady() && m_interactive && !m_saves.IsBlocking();
}

void MainMenu::Back()
{
    if (m_currentScreen != nullptr)
        m_currentScreen->OnBack();
}

void MainMenu::ToggleExitPopup()
{
    if (m_currentScreen == nullptr)
        return;
    // Any visible popup gets the close method, not just the exit popup. The method is queued on
    // the screen, so the popup does not have to change within this call.
    m_currentScreen->QueueMethod(m_currentScreen->IsPopupVisible() ? MainMenuScreen::CLOSE_POPUP_METHOD
                                                                    : OPEN_EXIT_POPUP);
}

void MainMenu::HoverCharacterAt(float x, float y)
{
    if (auto* characters = CurrentAs<CharacterSelectionScreen>(MenuScreenId::Character))
        characters->HoverCharacterAt(x, y);
}

void MainMenu::ClickCharacter(float x, float y)
{
    if (auto* characters = CurrentAs<CharacterSelectionScreen>(MenuScreenId::Character))
        characters->ClickCharacter(x, y);
}

// The bounds check returns null for every id while m_screens is empty, as it is after Unload.
MainMenuScreen* MainMenu::GetScreen(MenuScreenId id) const
{
    return Index(id) < m_screens.size() ? m_screens[Index(id)].get() : nullptr;
}

// Profile is also the answer when there is no current screen, so code that needs the difference
// has to test m_currentScreen itself, as CurrentAs does.
MenuScreenId MainMenu::GetScreenId() const
{
    return m_currentScreen != nullptr ? m_currentScreen->GetId() : MenuScreenId::Profile;
}

std::int32_t MainMenu::GetGameMode() const
{
    return m_currentScreen != nullptr ? m_currentScreen->GetGameMode() : MainMenuScreen::MODE_SHOW;
}

std::int32_t MainMenu::GetActiveTeam() const
{
    return m_currentScreen != nullptr ? m_currentScreen->GetActiveTeam() : 0;
}

bool MainMenu::IsSecondPlayerAI() const
{
    return m_currentScreen != nullptr && m_currentScreen->GetShowMode();
}

bool MainMenu::IsHotspotResetPending() const
{
    return m_currentScreen != nullptr && m_currentScreen->IsHotspotResetRequested();
}

void MainMenu::ClearHotspotReset()
{
    if (m_currentScreen != nullptr)
        m_currentScreen->ClearHotspotReset();
}

// A request is kept by the screen where it was made and counts only while that screen is current;
// after a change of screen the answer is false, even if the flag is still set there.
bool MainMenu::IsRequested(MenuRequest request) const
{
    switch (request)
    {
    case MenuRequest::Unlockables:
        if (const MainScreen* main = CurrentAs<MainScreen>(MenuScreenId::Main))
            return main->IsUnlockablesRequested();
        return false;
    case MenuRequest::Dlc:
        if (const MainScreen* main = CurrentAs<MainScreen>(MenuScreenId::Main))
            return main->IsDlcRequested();
        return false;
    case MenuRequest::Exit:
        if (const auto* profiles = CurrentAs<ProfileSelectionScreen>(MenuScreenId::Profile))
            return profiles->IsExitRequested();
        return false;
    case MenuRequest::Credits:
        if (const OptionScreen* options = CurrentAs<OptionScreen>(MenuScreenId::Options))
            return options->IsCreditsRequested();
        return false;
    }
    return false;
}

// Only the current screen is touched, since IsRequested looks at no other. On screens other than
// Main and Options this does nothing.
void MainMenu::ClearRequests()
{
    if (MainScreen* main = CurrentAs<MainScreen>(MenuScreenId::Main))
        main->ClearRequests();
    else if (OptionScreen* options = CurrentAs<OptionScreen>(MenuScreenId::Options))
        options->ClearCreditsRequest();
}
