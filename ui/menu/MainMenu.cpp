#include "ui/menu/MainMenu.h"

#include "app/gamestates/GameStateStack.h"
#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector4.h"
#include "render/device/LockScope.h"
#include "ui/UiTextures.h"
#include "ui/base/HotspotManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiAssetLoader.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameFlow.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiLightShaft.h"
#include "ui/game/UiMenuRenderer.h"
#include "ui/game/UiMiniGames.h"
#include "ui/game/UiSaveData.h"
#include "ui/game/UiScene.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MainMenuInfo.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MinigameSelectionScreen.h"
#include "ui/menu/NameSelectionScreen.h"
#include "ui/menu/OptionScreen.h"
#include "ui/menu/ProfileSelectionScreen.h"
#include "ui/menu/StatisticsScreen.h"
#include "ui/menu/TeamSelectionScreen.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr std::int32_t kStatic = 1;
constexpr const char* RENDERING_DATA_SET = "Rendering";
constexpr const char* RENDERING_FILE = "[CP]/Utils/Rendering.xml";
constexpr const char* STAGE = "MainStage";
constexpr const char* SIDE_STAGE = "StageMinigame";
constexpr std::uint32_t STAGE_WAIT_MILLISECONDS = 10;
constexpr std::uint32_t CAMERA_WAIT_MILLISECONDS = 15;
constexpr const char* SCREEN_TEXTURE = "[ENV_BASE]/MainStage/Textures/Screens/ZMK_diffa.tga";
constexpr const char* MODEL_FILE = "[CHARP]/%s/%s.gr2";
constexpr const char* VARIATION_NAME = "Variation%d";
constexpr const char* SELECT_FOLDER = "[CHARP]/Animation/Common/";
constexpr const char* SELECT_GRAPH = "select%s.gsf";
constexpr const char* MODERATOR_GRAPH = "[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf";
constexpr const char* MODERATOR_FOLDER = "[CHARP]/Animation/Moderator/General/";
constexpr const char* IDLE_STATE = "selectIdle";
constexpr std::int32_t HOST_OUTFITS = 3;
constexpr const char* GREETING_FILE = "GEN_STARTUP_%02d.wav";
// Greetings 1 to 6 stand alone; from 7 on they come in pairs.
constexpr std::int32_t SINGLE_GREETINGS = 6;
constexpr const char* LIGHTING = "LightingCharSelection";
constexpr const char* MUSIC = "menu";
constexpr const char* APPLAUSE = "clap_big";
constexpr float CHEER_PROBABILITY = 1.0f;
constexpr float CHEER_EXCITEMENT = 8.0f;
constexpr std::int32_t LIGHT_KIND = 2;
const Color SELECTION_COLOUR(0.2627451f, 0.39215687f, 0.50980395f, 1.0f);
const Color HOVER_COLOUR(0.2f, 0.28627452f, 0.36862746f, 1.0f);
const Vector3 LIGHT_START(0.0f, 100.0f, 0.0f);
const Vector3 LIGHT_SCALE(6.0f, 1.0f, 26.5f);
constexpr float LIGHT_HEIGHT = 85.0f;
constexpr float PICK_RAISE = 2.5f;
constexpr float SCREEN_WIDTH = 1280.0f;
constexpr float SCREEN_HEIGHT = 720.0f;
constexpr const char* HOVER_SOUND = "sfx_rollovercharacter";
constexpr float SAVE_LOGO_FADE = 0.25f;
constexpr const char* OPEN_EXIT_POPUP = "openExitPopup";

struct KeyComponent
{
    std::int32_t component;
    std::int32_t bits;
    std::int32_t order;
};
constexpr KeyComponent KEY_LAYOUT[] = {{6, 4, 4}, {7, 2, 3}, {4, 4, 2}, {2, 8, 1}, {0, 8, 0}};

// The host's outfit: the first one bought, else the first.
std::int32_t FirstUnlockedHostOutfit()
{
    const UiSaveData& save = UiSaveData::Current();
    for (std::int32_t outfit = 0; outfit < HOST_OUTFITS; ++outfit)
        if (save.IsUnlocked(UiSaveData::HOST_OUTFIT_CATEGORY, outfit))
            return outfit;
    return 0;
}

// Whether p lies on the same side of each edge as the triangle's third corner.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c)
{
    const auto cross = [](const Vector2& from, const Vector2& to, const Vector2& point) {
        return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    };
    return cross(a, b, p) * cross(a, b, c) >= 0.0f && cross(b, c, p) * cross(b, c, a) >= 0.0f &&
           cross(c, a, p) * cross(c, a, b) >= 0.0f;
}
} // namespace

MainMenu::MainMenu(UiCamera& camera, MenuPlayQueue& playQueue) : m_camera(camera), m_playQueue(playQueue)
{
}

MainMenu::~MainMenu()
{
    m_hostLoader.Stop();
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        DeleteCharacter(slot);
    ReleaseRequests(m_requestQueue);
    ReleaseRequests(m_loadingQueue);
}

void MainMenu::Load(bool fromPractice, bool fromShow)
{
    UiSaveData& save = UiSaveData::Current();
    save.ApplySoundSettings();
    save.ApplyGameSettings();

    m_layout = std::make_unique<MainMenuInfo>();
    m_layout->Load();
    m_namesSheet.Load(NamesTable::FILE_NAME, false);

    m_renderer = UiScene::Current().CreateMenuRenderer(m_camera);
    for (const KeyComponent& key : KEY_LAYOUT)
        m_renderer->SetKeyLayout(key.component, key.bits, key.order);
    Cast* rendering = nullptr;
    if (CastManager* casts = CastManager::GetInstance())
    {
        rendering = casts->GetOrCreateCast(RENDERING_DATA_SET, kStatic);
        rendering->SetFileName(RENDERING_FILE);
        m_renderer->AddRenderingMembers(*rendering);
        m_castsToRelease.push_back(rendering);
    }

    m_camera.SetName(CAMERA_NAME);
    m_camera.SetControllerMode(UiCamera::MODE_MENU);
    m_camera.SetPublished(true);

    UiGameWorld& world = UiGameWorld::Current();
    world.SwitchStage(STAGE, SIDE_STAGE);
    // Past the wait limit the menu goes on without the stage, and without the camera files below.
    BoundedWait stageWait("MainMenu::Load: the stage");
    static_cast<void>(stageWait.Until([&] { return world.IsStageLoaded(); }, STAGE_WAIT_MILLISECONDS));

    std::array<std::int32_t, SLOT_COUNT> variations{};
    CreateScreens();
    if (fromPractice)
        ReturnFromPractice(variations);
    else
    {
        UiMiniGames::Current().ClearResults();
        if (fromShow)
            m_currentScreen = GetScreen(MAIN_SCREEN);
        m_currentScreen->SwitchTo(MainMenuScreen::MODE_SHOW, true, nullptr);
    }

    LoadCharacters(variations);
    if (rendering != nullptr)
        CastTree::Load(rendering);
    FlashFile::SetInputEnabled(true);

    m_cameraFiles = UiAssetLoader::Current().CreateRequestList();
    for (const char* file : CAMERA_FILES)
        m_cameraFiles->AddModel(file);
    BoundedWait cameraWait("MainMenu::Load: the camera files");
    static_cast<void>(cameraWait.Until([&] { return m_cameraFiles->IsLoaded(); }, CAMERA_WAIT_MILLISECONDS));

    m_screenTexture = LoadUiTexture(SCREEN_TEXTURE, false);
}

void MainMenu::CreateScreens()
{
    m_screens.clear();
    m_screens.push_back(std::make_unique<ProfileSelectionScreen>(*this, PROFILE_SCREEN));
    m_screens.push_back(std::make_unique<MainScreen>(*this, MAIN_SCREEN));
    m_screens.push_back(std::make_unique<TeamSelectionScreen>(*this, TEAM_SCREEN));
    m_screens.push_back(std::make_unique<NameSelectionScreen>(*this, NAME_SCREEN));
    m_screens.push_back(std::make_unique<CharacterSelectionScreen>(*this, CHARACTER_SCREEN));
    m_screens.push_back(std::make_unique<MinigameSelectionScreen>(*this, MINIGAME_SCREEN));
    m_screens.push_back(std::make_unique<StatisticsScreen>(*this, STATISTICS_SCREEN));
    m_screens.push_back(std::make_unique<OptionScreen>(*this, OPTIONS_SCREEN));
    struct Link
    {
        std::int32_t parent;
        std::int32_t child;
    };
    // In the order of each parent's children.
    constexpr Link links[] = {
        {PROFILE_SCREEN, MAIN_SCREEN},   {MAIN_SCREEN, TEAM_SCREEN},       {MAIN_SCREEN, STATISTICS_SCREEN},
        {MAIN_SCREEN, OPTIONS_SCREEN},   {TEAM_SCREEN, NAME_SCREEN},       {NAME_SCREEN, CHARACTER_SCREEN},
        {CHARACTER_SCREEN, MINIGAME_SCREEN},
    };
    for (const Link& link : links)
    {
        GetScreen(link.parent)->AddChild(GetScreen(link.child));
        GetScreen(link.child)->SetParent(GetScreen(link.parent));
    }
    m_currentScreen = GetScreen(PROFILE_SCREEN);
}

void MainMenu::ReturnFromPractice(std::array<std::int32_t, SLOT_COUNT>& variations)
{
    auto& names = static_cast<NameSelectionScreen&>(*GetScreen(NAME_SCREEN));
    UiMiniGames& games = UiMiniGames::Current();
    bool hostUsed = false;
    bool secondEmpty = true;
    for (std::int32_t side = 0; side < UiMiniGames::SIDE_COUNT; ++side)
    {
        const std::vector<PlayerListEntry> players = games.GetPlayerList(side);
        if (players.empty())
            continue;
        secondEmpty = side == 0;
        const PlayerListEntry& player = players.front();
        const std::int32_t slot = UiGameWorld::GetCharacterIndex(player.characterId);
        variations[static_cast<std::size_t>(slot)] = player.outfit;
        names.AddTeamMember(side, player.name, slot, player.outfit);
        m_highlightedSlot = slot;
        hostUsed = hostUsed || slot == TAMO_SLOT;
    }
    m_hostSelectable = !hostUsed && !secondEmpty;
    const bool showMode = secondEmpty;
    names.HandTeamsTo(static_cast<CharacterSelectionScreen&>(*GetScreen(CHARACTER_SCREEN)));
    auto& minigames = static_cast<MinigameSelectionScreen&>(*GetScreen(MINIGAME_SCREEN));
    minigames.SetReturningFromGame(true);
    minigames.SwitchTo(MainMenuScreen::MODE_PRACTICE, showMode, nullptr);
    m_hostUnlocked = UiSaveData::Current().IsTamoUnlocked();
}

void MainMenu::LoadCharacters(const std::array<std::int32_t, SLOT_COUNT>& variations)
{
    LoadTamoCharacter();
    const auto& ids = UiGameWorld::GetCharacterIdList();
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (slot != TAMO_SLOT)
            LoadCharacter(ids[static_cast<std::size_t>(slot)], slot, variations[static_cast<std::size_t>(slot)]);
}

void MainMenu::LoadCharacter(const String& id, std::int32_t slot, std::int32_t variation)
{
    if (std::unique_ptr<UiCharacter> character = BuildCharacter(id, slot, variation))
        ReplaceCharacter(slot, std::move(character), variation);
}

std::unique_ptr<UiCharacter> MainMenu::BuildCharacter(const String& id, std::int32_t slot, std::int32_t variation) const
{
    const String modelFile = String::Format(MODEL_FILE, id.GetCString(), id.GetCString());
    const String variationName = variation == 0 ? String() : String::Format(VARIATION_NAME, variation);
    std::unique_ptr<UiCharacter> character = UiGameWorld::Current().CreateCharacter(id, modelFile, variationName);
    if (character == nullptr)
        return nullptr;
    if (id == UiGameWorld::GetMarvikCharacterId())
        character->LoadStateGraph(MODERATOR_GRAPH, MODERATOR_FOLDER);
    else
    {
        const String graph = String(SELECT_FOLDER) + String::Format(SELECT_GRAPH, id.GetCString());
        character->LoadStateGraph(graph, SELECT_FOLDER);
        character->RequestStateChange(IDLE_STATE);
    }
    character->SetTransform(m_layout->GetCharacterPosition(slot), m_layout->GetCharacterRotation(slot));
    return character;
}

void MainMenu::ReplaceCharacter(std::int32_t slot, std::unique_ptr<UiCharacter> character, std::int32_t variation)
{
    if (slot < 0 || slot >= SLOT_COUNT)
        return;
    Slot& target = m_slots[static_cast<std::size_t>(slot)];
    DeleteCharacter(slot);
    target.variation = variation;
    target.model.store(character.release(), std::memory_order_release);
}

void MainMenu::LoadTamoCharacter()
{
    if (m_hostLoadStarted.load() || !UiSaveData::Current().IsTamoUnlocked())
        return;
    const std::int32_t outfit = FirstUnlockedHostOutfit();
    m_hostLoadStarted.store(true);
    LoadCharacter(UiGameWorld::GetTamoCharacterId(), TAMO_SLOT, outfit);
}

void MainMenu::LoadTamoCharacterAsync()
{
    if (m_hostLoadStarted.load())
        return;
    m_hostLoader.Call(AsyncCall(this, &MainMenu::LoadTamoOnLoader), nullptr);
}

void MainMenu::LoadTamoOnLoader(void*)
{
    LoadTamoCharacter();
}

void MainMenu::Enter(bool fromPractice, bool fromShow)
{
    UiScene& scene = UiScene::Current();
    scene.NotifyMaterials();
    if (fromShow)
        static_cast<MainScreen&>(*GetScreen(MAIN_SCREEN)).SetMoneyPopupPending(true);
    // Back from practice the camera stands at the minigame selection at once; otherwise it flies in.
    PlayCamera(fromPractice ? CAMERA_FILES[2] : CAMERA_FILES[1], false, fromPractice);
    {
        LockScope lock(m_voiceLock);
        if (m_startupVoicePending)
        {
            m_startupVoicePending = false;
            QueueGreeting(m_random->GetIndex(GREETING_COUNT));
        }
    }
    UiGameWorld& world = UiGameWorld::Current();
    world.RegisterTextWalls(m_screenTexture);
    LoadingScreen::GetInstance()->Enable();
    scene.SetLightingSetup(LIGHTING);
    CreateLights();
    if (MusicManager* music = MusicManager::GetInstance())
        music->PlayMusic(MUSIC, true);
    world.PlayAudienceSound(APPLAUSE, false);
    world.StartCheering(CHEER_PROBABILITY, CHEER_EXCITEMENT);
    if (GameStateStack* stack = UiGameFlow::Current().GetGameStateStack())
        stack->SetLostControllerCancelAllowed(true);
    m_hostUnlocked = UiSaveData::Current().IsTamoUnlocked();
    LoadTamoCharacterAsync();
}

void MainMenu::QueueGreeting(std::int32_t r)
{
    const String folder(GREETING_FOLDER);
    UiCharacter* moderator = GetModerator();
    if (r < SINGLE_GREETINGS)
    {
        QueueVoiceOver(folder + String::Format(GREETING_FILE, r + 1), false, moderator);
        return;
    }
    const std::int32_t even = r - r % 2;
    QueueVoiceOver(folder + String::Format(GREETING_FILE, even + 1), true, moderator);
    QueueVoiceOver(folder + String::Format(GREETING_FILE, even + 2), false, nullptr);
}

void MainMenu::QueueNumberedVoiceOver(const char* fileFormat, std::int32_t count)
{
    const std::int32_t number = 1 + m_random->GetIndex(count);
    QueueVoiceOver(String(GREETING_FOLDER) + String::Format(fileFormat, number), false, GetModerator());
}

void MainMenu::QueueVoiceOver(const String& path, bool playToEnd, UiCharacter* speaker)
{
    LockScope lock(m_voiceLock);
    m_requestQueue.push_back(MenuVoiceOver{path, nullptr, playToEnd, speaker});
}

void MainMenu::CreateLights()
{
    const Quaternion turn(Vector3(1.0f, 0.0f, 0.0f), std::numbers::pi_v<float> / 2.0f);
    Transform transform(LIGHT_START, turn, LIGHT_SCALE);
    transform.SetPosition(m_layout != nullptr ? m_layout->GetSelectionLightPosition() : LIGHT_START);
    UiScene& scene = UiScene::Current();
    m_selectionLight = scene.CreateLightShaft();
    m_selectionLight->SetTransform(transform);
    m_selectionLight->SetKind(LIGHT_KIND);
    m_selectionLight->SetColour(SELECTION_COLOUR);
    m_hoverLight = scene.CreateLightShaft();
    m_hoverLight->SetTransform(transform);
    m_hoverLight->SetKind(LIGHT_KIND);
    m_hoverLight->SetColour(HOVER_COLOUR);
}

void MainMenu::PlayCamera(const String& file, bool backwards, bool jumpToEnd)
{
    m_interactive = false;
    m_camera.AddEndEvent(UiCamera::EndEvent(this, &MainMenu::OnCameraFinished));
    m_camera.SetControllerMode(UiCamera::MODE_ANIMATED);
    m_camera.PlayAnimation(file, backwards);
    if (!jumpToEnd)
        return;
    m_camera.SetAnimationTime(m_camera.GetAnimationLength());
    m_camera.Update(0.0f);
}

void MainMenu::OnCameraFinished()
{
    m_interactive = true;
    if (m_currentScreen == nullptr)
        return;
    if (m_currentScreen->IsMovieLoaded())
        m_currentScreen->SetVisible(true);
    if (m_currentScreen->GetId() == MAIN_SCREEN)
        static_cast<MainScreen*>(m_currentScreen)->SetHiddenUntilCamera(false);
    m_currentScreen->ResetHotspot();
}

void MainMenu::Update(float dt)
{
    UpdateSaving();
    UiGameWorld::Current().UpdateStage(dt);
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (UiCharacter* character = GetCharacter(slot); character != nullptr && slot != m_redressedSlot)
            character->Update(dt);
    if (m_currentScreen != nullptr)
        m_currentScreen->Update(dt);
    UpdateVoiceOvers();
    if (m_renderer != nullptr)
        m_renderer->UpdateFastForward(dt);
}

void MainMenu::UpdateVoiceOvers()
{
    LockScope lock(m_voiceLock);
    if (!m_requestQueue.empty())
    {
        MenuVoiceOver request = m_requestQueue.front();
        m_requestQueue.pop_front();
        request.sample = UiAssetLoader::Current().RequestSoundSample(request.path);
        m_loadingQueue.push_back(request);
    }
    if (m_loadingQueue.empty())
        return;
    // A sample that failed to load has finished too: the game state plays nothing for it and goes on.
    const SoundSampleData* sample = m_loadingQueue.front().sample;
    if (sample == nullptr || sample->IsLoaded() || sample->HasLoadFailed())
    {
        m_playQueue.push_back(m_loadingQueue.front());
        m_loadingQueue.pop_front();
    }
}

void MainMenu::SaveProfile(float logoFadeSeconds)
{
    UiSaveData& save = UiSaveData::Current();
    if (m_saveWait == 0 && save.IsSaveIdle())
    {
        save.SaveCurrent();
        return;
    }
    m_blockedBySave = true;
    LoadingScreen::GetInstance()->FadeInLogo(logoFadeSeconds);
    m_saveWait = 1;
}

void MainMenu::WaitForRunningSave()
{
    m_blockedBySave = true;
    LoadingScreen::GetInstance()->FadeInLogo(0.0f);
    m_saveWait = 2;
}

void MainMenu::UpdateSaving()
{
    UiSaveData& save = UiSaveData::Current();
    if (m_saveWait == 0 || !save.IsSaveIdle())
        return;
    if (m_saveWait == 1)
    {
        save.SaveCurrent();
        m_saveWait = 2;
        return;
    }
    LoadingScreen::GetInstance()->FadeOutLogo(SAVE_LOGO_FADE);
    m_blockedBySave = false;
    m_saveWait = 0;
}

void MainMenu::RenderScene()
{
    if (m_renderer != nullptr)
        m_renderer->RenderScene(UiMenuRenderer::Draw(this, &MainMenu::DrawScene));
}

void MainMenu::DrawScene()
{
    DrawCharacters();
    UiGameWorld& world = UiGameWorld::Current();
    if (world.IsStageLoaded())
        world.RenderStage(true);
}

void MainMenu::DrawCharacters()
{
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
    {
        if (slot == m_redressedSlot || (slot == TAMO_SLOT && !m_hostSelectable))
            continue;
        if (UiCharacter* character = GetCharacter(slot); character != nullptr && character->IsVisible())
            character->Draw();
    }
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

MainMenu::ScreenPoint MainMenu::ProjectToScreen(const Vector3& point) const
{
    const Vector4 clip = m_camera.GetWorldViewProjection().Transform(Vector4(point.x, point.y, point.z, 1.0f));
    float x = (clip.x / clip.w + 1.0f) * 0.5f * SCREEN_WIDTH;
    float y = (1.0f - clip.y / clip.w) * 0.5f * SCREEN_HEIGHT;
    if (!std::isfinite(x))
        x = SCREEN_WIDTH / 2.0f;
    if (!std::isfinite(y))
        y = SCREEN_HEIGHT / 2.0f;
    return ScreenPoint{Vector2(x, y), clip.z / clip.w < 0.0f};
}

std::int32_t MainMenu::PickCharacter(float x, float y)
{
    const Vector2 point(x, y);
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
    {
        if (slot == MODERATOR_SLOT || (slot == TAMO_SLOT && !m_hostSelectable) || slot == m_highlightedSlot)
            continue;
        if (HitsCharacter(slot, point))
            return slot;
    }
    return NO_SLOT;
}

bool MainMenu::HitsCharacter(std::int32_t slot, const Vector2& point) const
{
    UiCharacter* character = GetCharacter(slot);
    if (character == nullptr || !character->IsVisible())
        return false;
    AxisAlignedBox box = character->ComputeBoundingBox();
    if (box.IsEmpty())
        return false;
    const Vector3 raised = character->GetPosition() + Vector3(0.0f, PICK_RAISE, 0.0f);
    box.Transform(Transform(raised, character->GetRotation(), Vector3::One).GetMatrix());
    const Vector2 a = ProjectToScreen(box.GetMinimum()).position;
    const Vector2 b = ProjectToScreen(box.GetMaximum()).position;
    const Vector2 ab(b.x, a.y);
    const Vector2 ba(a.x, b.y);
    return InTriangle(point, a, ab, b) || InTriangle(point, a, b, ba);
}

void MainMenu::HoverCharacter(std::int32_t slot)
{
    UiCharacter* character = GetCharacter(slot);
    if (character == nullptr || m_hoverLight == nullptr)
        return;
    Vector3 position = character->GetPosition();
    position.y = LIGHT_HEIGHT;
    Transform transform = m_hoverLight->GetTransform();
    if (!m_hoverLight->IsVisible() || !(transform.GetPosition() == position))
        if (UiSoundManager* sounds = UiSoundManager::GetInstance())
            sounds->PlaySound(HOVER_SOUND, 0.0f, 1);
    transform.SetPosition(position);
    m_hoverLight->SetTransform(transform);
    m_hoverLight->SetVisible(true);
}

void MainMenu::SelectCharacter(std::int32_t slot)
{
    UiCharacter* character = GetCharacter(slot);
    if (character == nullptr)
        return;
    m_highlightedSlot = slot;
    SetHoverLightVisible(false);
    if (m_selectionLight == nullptr)
        return;
    Vector3 position = character->GetPosition();
    position.y = LIGHT_HEIGHT;
    Transform transform = m_selectionLight->GetTransform();
    transform.SetPosition(position);
    m_selectionLight->SetTransform(transform);
}

void MainMenu::SetHoverLightVisible(bool visible)
{
    if (m_hoverLight != nullptr)
        m_hoverLight->SetVisible(visible);
}

UiCharacter* MainMenu::GetCharacter(std::int32_t slot) const
{
    if (slot < 0 || slot >= SLOT_COUNT)
        return nullptr;
    return m_slots[static_cast<std::size_t>(slot)].model.load(std::memory_order_acquire);
}

String MainMenu::GetCharacterId(std::int32_t slot) const
{
    const UiCharacter* character = GetCharacter(slot);
    return character != nullptr ? character->GetCharacterId() : String();
}

std::int32_t MainMenu::GetVariation(std::int32_t slot) const
{
    return GetCharacter(slot) != nullptr ? m_slots[static_cast<std::size_t>(slot)].variation : 0;
}

void MainMenu::SetVariation(std::int32_t slot, std::int32_t variation)
{
    if (slot >= 0 && slot < SLOT_COUNT)
        m_slots[static_cast<std::size_t>(slot)].variation = variation;
}

void MainMenu::RefreshTamo()
{
    m_hostUnlocked = UiSaveData::Current().IsTamoUnlocked();
    LoadTamoCharacterAsync();
    m_hostSelectable = m_hostUnlocked;
}

void MainMenu::Resume()
{
    m_hostUnlocked = UiSaveData::Current().IsTamoUnlocked();
    if (m_hostUnlocked)
        LoadTamoCharacterAsync();
    if (GetScreenId() == MAIN_SCREEN)
        static_cast<MainScreen*>(m_currentScreen)->RefreshMoney();
}

void MainMenu::ReturnToMainScreen()
{
    m_interactive = false;
    const std::int32_t id = GetScreenId();
    auto& main = static_cast<MainScreen&>(*GetScreen(MAIN_SCREEN));
    if (id == MAIN_SCREEN)
    {
        main.SetVisible(true);
        m_interactive = true;
        main.SetActive(true);
        return;
    }
    if (id > NAME_SCREEN)
        static_cast<CharacterSelectionScreen&>(*GetScreen(CHARACTER_SCREEN)).Reset();
    if (id > TEAM_SCREEN)
        static_cast<NameSelectionScreen&>(*GetScreen(NAME_SCREEN)).Reset();
    if (id > MAIN_SCREEN)
        static_cast<TeamSelectionScreen&>(*GetScreen(TEAM_SCREEN)).ResetToFirstStep();
    const bool flies = id >= CHARACTER_SCREEN;
    if (flies)
    {
        PlayCamera(CAMERA_FILES[1], false, false);
        main.SetHiddenUntilCamera(true);
    }
    main.SwitchTo(MainMenuScreen::MODE_SHOW, true, m_currentScreen);
    main.SetActive(true);
    if (!flies)
        m_interactive = true;
}

void MainMenu::Unload()
{
    if (m_cameraFiles != nullptr)
        m_cameraFiles->ProcessFinished();
    m_cameraFiles.reset();
    UiGameWorld::Current().StopAudienceSounds(false);
    m_selectionLight.reset();
    m_hoverLight.reset();
    m_hostLoader.Stop();
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        DeleteCharacter(slot);
    if (CastManager* casts = CastManager::GetInstance())
        for (Cast* cast : m_castsToRelease)
            casts->RemoveCast(cast);
    m_castsToRelease.clear();
    m_currentScreen = nullptr;
    m_screens.clear();
    // The layout's data set names it as a member: the data set goes first.
    MainMenuInfo::Unload();
    m_layout.reset();
    m_renderer.reset();
    ReleaseUiTexture(m_screenTexture);
    if (MusicManager* music = MusicManager::GetInstance())
        music->StopMusic(false);
    LockScope lock(m_voiceLock);
    ReleaseRequests(m_loadingQueue);
}

void MainMenu::DeleteCharacter(std::int32_t slot)
{
    delete m_slots[static_cast<std::size_t>(slot)].model.exchange(nullptr, std::memory_order_acq_rel);
}

void MainMenu::ReleaseRequests(MenuPlayQueue& queue)
{
    for (MenuVoiceOver& request : queue)
        if (request.sample != nullptr)
            request.sample->Release();
    queue.clear();
}

bool MainMenu::IsInteractive() const
{
    return m_currentScreen != nullptr && m_currentScreen->IsReady() && m_interactive && !m_blockedBySave;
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
    bool visible = false;
    m_currentScreen->GetBool(MainMenuScreen::POPUP_VISIBLE_VARIABLE, visible);
    m_currentScreen->QueueMethod(visible ? MainMenuScreen::CLOSE_POPUP_METHOD : OPEN_EXIT_POPUP);
}

void MainMenu::HoverCharacterAt(float x, float y)
{
    if (GetScreenId() == CHARACTER_SCREEN)
        static_cast<CharacterSelectionScreen*>(m_currentScreen)->HoverCharacterAt(x, y);
}

void MainMenu::ClickCharacter(float x, float y)
{
    if (GetScreenId() == CHARACTER_SCREEN)
        static_cast<CharacterSelectionScreen*>(m_currentScreen)->ClickCharacter(x, y);
}

MainMenuScreen* MainMenu::GetScreen(std::int32_t id) const
{
    if (id < 0 || id >= static_cast<std::int32_t>(m_screens.size()))
        return nullptr;
    return m_screens[static_cast<std::size_t>(id)].get();
}

std::int32_t MainMenu::GetScreenId() const
{
    return m_currentScreen != nullptr ? m_currentScreen->GetId() : PROFILE_SCREEN;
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

bool MainMenu::IsUnlockablesRequested() const
{
    return GetScreenId() == MAIN_SCREEN && static_cast<const MainScreen*>(m_currentScreen)->IsUnlockablesRequested();
}

bool MainMenu::IsDlcRequested() const
{
    return GetScreenId() == MAIN_SCREEN && static_cast<const MainScreen*>(m_currentScreen)->IsDlcRequested();
}

bool MainMenu::IsExitRequested() const
{
    return m_currentScreen != nullptr && GetScreenId() == PROFILE_SCREEN &&
           static_cast<const ProfileSelectionScreen*>(m_currentScreen)->IsExitRequested();
}

bool MainMenu::IsCreditsRequested() const
{
    return GetScreenId() == OPTIONS_SCREEN && static_cast<const OptionScreen*>(m_currentScreen)->IsCreditsRequested();
}

void MainMenu::ClearRequests()
{
    if (GetScreenId() == MAIN_SCREEN)
        static_cast<MainScreen*>(m_currentScreen)->ClearRequests();
    else if (GetScreenId() == OPTIONS_SCREEN)
        static_cast<OptionScreen*>(m_currentScreen)->ClearCreditsRequest();
}
