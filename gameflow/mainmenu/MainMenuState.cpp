#include "gameflow/mainmenu/MainMenuState.h"

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/UnboundedWait.h"
#include "gameflow/mainmenu/MiniGameDraw.h"
#include "gameflow/save/GameProgressData.h"
#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "input/InputController.h"
#include "input/mappers/GameInputIds.h"
#include "minigames/framework/MiniGameManager.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/GlobalUiTable.h"
#include "ui/menu/MainMenu.h"
#include "ui/menu/MainMenuScreen.h"

FACTORY_REGISTER(GameState, MainMenuState);

namespace
{
constexpr std::int32_t kMenuCastStatic = 1;
constexpr const char* kShowState = "MiniGameState";
constexpr const char* kShopState = "UnlockablesMenuState";
constexpr const char* kCreditsState = "GameEndState";
constexpr const char* kModeNames[] = {"Show", "Team", "Practice"};

float ActionValue(std::uint32_t action, std::int32_t player)
{
    return InputController::GetInstance()->GetValue(action, player, 0);
}

bool IsPressed(std::uint32_t action, std::int32_t player)
{
    return ActionValue(action, player) != 0.0f;
}

std::int32_t ActionInt(std::uint32_t action, std::int32_t player)
{
    return static_cast<std::int32_t>(ActionValue(action, player));
}

bool IsPopupShown(const GameStateStack* stack)
{
    return stack != nullptr && stack->GetPopupMode() != GameStateStack::POPUP_NONE;
}
} // namespace

MainMenuState::MainMenuState() = default;

MainMenuState::~MainMenuState() = default;

void MainMenuState::ReadStart(GameStateParameters& parameters, bool& fromPractice, bool& fromShow)
{
    const bool present = parameters.Has(START_PARAMETER);
    fromPractice = present && parameters.GetInt(START_PARAMETER) == 1;
    fromShow = present && !fromPractice;
}

void MainMenuState::SetRequiredControllers(std::int32_t count) const
{
    if (GameStateStack* stack = GetStack())
        stack->GetControllerConfig().SetRequiredControllerCount(count);
}

void MainMenuState::Initialize(GameStateParameters& /*parameters*/)
{
    m_phase.store(PHASE_LOADING, std::memory_order_release);
    m_cast = CastManager::GetInstance()->GetOrCreateCast(CAST_NAME, kMenuCastStatic);
    m_cast->SetFileName(CAST_FILE);
    m_camera = std::make_unique<MenuCamera>(dynamic_cast<ZMKCamera*>(GetCamera()));
    m_menu = std::make_unique<MainMenu>(*m_camera, m_voiceLines);
    // The program's one generator draws the greeting and the moderator's lines too.
    m_menu->SetRandomGenerator(g_randomGenerator);
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.ClearDelegate();
}

void MainMenuState::Load(GameStateParameters& parameters)
{
    bool fromPractice = false;
    bool fromShow = false;
    ReadStart(parameters, fromPractice, fromShow);
    m_menu->Load(fromPractice, fromShow);
    m_phase.store(PHASE_LOADED, std::memory_order_release);
}

void MainMenuState::OnLoaded(GameStateParameters& parameters)
{
    ClearGlobalUiTable();
    SetRequiredControllers(1);
    bool fromPractice = false;
    bool fromShow = false;
    ReadStart(parameters, fromPractice, fromShow);
    m_menu->Enter(fromPractice, fromShow);
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
}

void MainMenuState::Shutdown()
{
    // The load builds the menu that this shut-down frees, so the wait never gives up. The state reports
    // nothing of its own; the wait itself names a load that outlasts the wait limit once, as every wait
    // of the game for another thread does, so that a hang never passes unseen (README, "No wait passes
    // unseen").
    UnboundedWait loadWait("MainMenuState::Shutdown: the menu's load");
    loadWait.Until([this] { return GetPhase() != PHASE_LOADING; }, LOAD_WAIT_MILLISECONDS);
    if (GetPhase() == PHASE_LOADED)
    {
        m_phase.store(PHASE_SHUTTING_DOWN, std::memory_order_release);
        m_voicePlayer.Release();
        CastManager::GetInstance()->RemoveCast(m_cast);
        m_cast = nullptr;
        HotspotManager& hotspots = *HotspotManager::GetInstance();
        hotspots.ClearHotspots();
        hotspots.SetActiveElement(nullptr);
        m_menu->Unload();
        m_menu.reset();
    }
    m_phase.store(PHASE_IDLE, std::memory_order_release);
}

bool MainMenuState::NeedsSecondController() const
{
    const std::int32_t mode = m_menu->GetGameMode();
    return m_menu->GetScreenId() > MenuScreenId::Main &&
           (mode == MainMenuScreen::MODE_TEAM || mode == MainMenuScreen::MODE_PRACTICE) && !m_menu->IsSecondPlayerAI();
}

void MainMenuState::RequireSecondController()
{
    const std::int32_t type = m_menu->GetActiveTeam() == 0 ? FlashCursor::PLAYER1 : FlashCursor::PLAYER2;
    // Nothing is pushed when the top already is the type: each click the menu reports would otherwise
    // grow the cursor stack by one.
    if (FlashCursor::GetCursorTypeUnlocked() != type)
    {
        FlashCursor::PopCursorType();
        FlashCursor::PushCursorType(type);
    }
    SetRequiredControllers(2);
    if (GameStateStack* stack = GetStack())
        stack->SetSecondControllerRequired(true);
}

void MainMenuState::Update(float dt, bool isTop)
{
    if (!isTop)
        return;
    const std::int32_t startRequest = m_menu->GetStartRequest();
    if (m_returningFromShop)
    {
        m_returningFromShop = false;
        m_menu->Resume();
    }
    if (GameStateStack* stack = GetStack())
        stack->GetCameras().UpdateCameras(nullptr, GetOrthogonalCamera(), dt);
    // The scene camera flies with the stage, which the menu updates. A flight whose file gave no
    // animation, or any flight in a state without a game camera, has no timeline to end it, so its end
    // events would never run: the menu, which takes no input while the camera flies, would wait for ever.
    m_camera->FinishFlight();

    UpdateControllers();
    if (startRequest != 0 && m_menu->IsInteractive())
        UpdateInput(NeedsSecondController());
    if (m_menu->GetScreenId() == MenuScreenId::Character &&
        !(m_menu->IsWaitingForVoiceOver() && startRequest != MenuHost::NO_START))
        m_menu->HoverCharacterAt(static_cast<float>(m_x), static_cast<float>(m_y));
    m_menu->Update(dt);
    if (m_voicePlayer.Update() && m_menu->IsWaitingForVoiceOver())
        m_menu->SetWaitingForVoiceOver(false);
    HandleRequests(startRequest);
}

void MainMenuState::UpdateControllers()
{
    const bool popup = IsPopupShown(GetStack());
    if (NeedsSecondController() && FlashCursor::GetCursorTypeUnlocked() == FlashCursor::DEFAULT && !popup)
        RequireSecondController();
    if (m_menu->GetScreenId() == MenuScreenId::Main && FlashCursor::GetCursorTypeUnlocked() != FlashCursor::DEFAULT &&
        !popup)
    {
        FlashCursor::ClearCursorTypes();
        FlashCursor::PushCursorType(FlashCursor::DEFAULT);
    }
}

void MainMenuState::UpdateInput(bool secondController)
{
    const std::int32_t player = m_menu->GetActiveTeam();
    if (IsPressed(GameInputIds::MENU_BACK, 0) || (secondController && IsPressed(GameInputIds::MENU_BACK, 1)))
    {
        if (m_menu->GetScreenId() == MenuScreenId::Profile)
            m_menu->ToggleExitPopup();
        else
            m_menu->Back();
    }
    UpdatePointer(player);
    const bool pressed = IsPressed(GameInputIds::POINTER_CLICK, player);
    const bool released = IsPressed(GameInputIds::POINTER_CLICK_END, player);
    if (released)
        m_menu->ClickCharacter(static_cast<float>(m_x), static_cast<float>(m_y));
    if (m_menu->IsHotspotResetPending())
    {
        FlashFile::SetInputEnabled(m_menu->IsInteractive());
        if (NeedsSecondController())
            RequireSecondController();
        else
        {
            if (GameStateStack* stack = GetStack())
                stack->SetSecondControllerRequired(false);
            SetRequiredControllers(1);
            if (FlashCursor::GetCursorTypeUnlocked() != FlashCursor::DEFAULT)
            {
                FlashCursor::PopCursorType();
                FlashCursor::PushCursorType(FlashCursor::DEFAULT);
            }
        }
        m_menu->ClearHotspotReset();
    }
    FlashCursor::SetPosition(m_x, m_y);
    FlashFile::InjectMouseInput(pressed, released, static_cast<float>(m_x), static_cast<float>(m_y));
}

void MainMenuState::UpdatePointer(std::int32_t player)
{
    if (ActionInt(GameInputIds::POINTER_DELTA_X, player) != 0 || ActionInt(GameInputIds::POINTER_DELTA_Y, player) != 0)
    {
        m_x = ActionInt(GameInputIds::POINTER_X, player);
        m_y = ActionInt(GameInputIds::POINTER_Y, player);
        return;
    }
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    if (hotspots.GetEnabledHotspotCount() == 0)
        return;
    // Up, down, left, right: the first pressed one moves the pointer to the hotspot that way.
    constexpr std::uint32_t directions[] = {GameInputIds::MENU_UP, GameInputIds::MENU_DOWN, GameInputIds::MENU_LEFT,
                                            GameInputIds::MENU_RIGHT};
    for (std::int32_t direction = 0; direction < 4; ++direction)
    {
        if (!IsPressed(directions[direction], player))
            continue;
        const Hotspot hotspot = hotspots.FindHotspot(direction, true);
        m_x = hotspot.x;
        m_y = hotspot.y;
        return;
    }
}

void MainMenuState::HandleRequests(std::int32_t startRequest)
{
    GameStateStack* stack = GetStack();
    // Read after the voice lines, so that a line that has just ended holds nothing any more.
    const bool waiting = m_menu->IsWaitingForVoiceOver();
    if (!m_menu->IsDlcRequested() && stack != nullptr)
    {
        if (m_menu->IsUnlockablesRequested())
        {
            stack->QueuePush(new GameStateParameters(kShopState));
            m_returningFromShop = true;
        }
        else if (m_menu->IsCreditsRequested())
        {
            MiniGameManager::GetInstance()->SetMode(MiniGameManager::MODE_PRACTICE);
            auto* credits = new GameStateParameters(kCreditsState);
            credits->SetInt("RandomCharacter", 1);
            stack->QueueReplace(credits, this);
        }
    }
    if (m_menu->IsExitRequested() && !waiting && stack != nullptr)
        stack->RequestQuit();
    if (startRequest != MenuHost::NO_START && !waiting)
    {
        MiniGameManager::GetInstance()->ResetCounter();
        StartShow();
    }
    m_menu->ClearRequests();
}

std::int32_t MainMenuState::ChooseMiniGames(GameStateParameters& request, std::int32_t gameMode)
{
    GameProgressData& progress = ZMK3SaveData::GetCurrent()->GetGameProgress(gameMode);
    const bool fresh = !progress.IsInUse();
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    const std::vector<String> names =
        MiniGameDraw::Choose(progress, manager.GetQuizMiniGames(), manager.GetActionMiniGames(), *g_randomGenerator);
    // A shorter show (fewer minigames loaded) leaves empty places behind its last game.
    std::int32_t count = 0;
    for (const String& name : names)
        if (!name.IsEmpty())
            request.SetString(String::Format("MiniGame%d", count++), name);
    if (fresh)
        SaveGame::RequestSave();
    return count;
}

void MainMenuState::StartShow()
{
    const std::int32_t mode = m_menu->GetGameMode();
    const std::int32_t startRequest = m_menu->GetStartRequest();
    // Started once: the request is spent whatever follows. A start that fails below (a practice Id no
    // minigame has, a mode outside the table) would otherwise be tried again, and fail again, every frame.
    m_menu->SetStartRequest(MenuHost::NO_START);
    // The mode picks the state's mode name from a table of three: any other value, from a menu movie
    // that is outside input, would read past it.
    if (mode < MiniGameManager::MODE_SHOW || mode > MiniGameManager::MODE_PRACTICE)
        return;
    FlashFile::SetRenderingEnabled(false);
    auto* request = new GameStateParameters(kShowState);
    request->SetString("MiniGameMode", kModeNames[mode]);
    if (mode == MiniGameManager::MODE_PRACTICE)
    {
        const MiniGameDescription* description = MiniGameManager::GetInstance()->FindDescriptionById(startRequest);
        if (description == nullptr)
        {
            delete request;
            FlashFile::SetRenderingEnabled(true);
            return;
        }
        request->SetInt("MiniGameCount", 1);
        request->SetString("MiniGame0", description->name);
        request->SetString("SecondPlayerIsAI", m_menu->IsSecondPlayerAI() ? "true" : "false");
    }
    else
    {
        request->SetInt("MiniGameCount", ChooseMiniGames(*request, mode));
        request->SetString("SecondPlayerIsAI", mode == MiniGameManager::MODE_SHOW ? "true" : "false");
        ZMK3SaveData::GetCurrent()->GetGameProgress(mode).SetInUse(true);
        SaveGame::SaveCurrent();
    }
    FlashCursor::PopCursorType();
    FlashFile::SetInputEnabled(true);
    if (GameStateStack* stack = GetStack())
        stack->QueueReplace(request, this);
    else
        delete request;
}

void MainMenuState::PrepareRender()
{
    m_menu->RenderScene();
}

void MainMenuState::Render()
{
    PushCamera(GetCamera());
    m_menu->RenderStage();
    PopCamera();
    PushCamera(GetOrthogonalCamera());
    m_menu->RenderPostProcessing();
    PopCamera();
}

void MainMenuState::OnCovered(GameState* /*newTop*/)
{
    m_voicePlayer.Stop();
}

void MainMenuState::OnUncovered(GameState* /*poppedState*/)
{
    m_menu->SetInteractive(true);
    m_menu->ReturnToMainScreen();
    m_menu->LoadTamoCharacterAsync();
}

void MainMenuState::OnControllerAbort()
{
    if (m_menu == nullptr)
        return;
    SetRequiredControllers(1);
    m_menu->ReturnToMainScreen();
}
