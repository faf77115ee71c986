#include "ui/menu/MenuStage.h"

#include "audio/effects/UiSoundManager.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector4.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiLightShaft.h"
#include "ui/game/UiSaveData.h"
#include "ui/game/UiScene.h"
#include "ui/menu/MainMenuInfo.h"

#include <cmath>
#include <mutex>
#include <numbers>

namespace
{
constexpr const char* MODEL_FILE = "[CHARP]/%s/%s.gr2";
constexpr const char* VARIATION_NAME = "Variation%d";
constexpr const char* SELECT_FOLDER = "[CHARP]/Animation/Common/";
constexpr const char* SELECT_GRAPH = "select%s.gsf";
constexpr const char* MODERATOR_GRAPH = "[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf";
constexpr const char* MODERATOR_FOLDER = "[CHARP]/Animation/Moderator/General/";
constexpr const char* IDLE_STATE = "selectIdle";
constexpr std::int32_t HOST_OUTFITS = 3;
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

MenuStage::MenuStage(UiCamera& camera) : m_camera(camera) {}

MenuStage::~MenuStage()
{
    m_hostLoader.Stop();
    DeleteCharacters();
}

void MenuStage::LoadLayout()
{
    m_layout = std::make_unique<MainMenuInfo>();
    m_layout->Load();
}

void MenuStage::LoadCharacters(const std::array<std::int32_t, SLOT_COUNT>& variations)
{
    LoadTamoCharacter();
    const auto& ids = UiGameWorld::GetCharacterIdList();
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (slot != TAMO_SLOT)
            LoadCharacter(ids[static_cast<std::size_t>(slot)], slot, variations[static_cast<std::size_t>(slot)]);
}

void MenuStage::LoadCharacter(const String& id, std::int32_t slot, std::int32_t variation)
{
    // The host's loader, and the state's loader that may run the menu's load, build here while the main
    // thread goes on animating: the build holds the animation runtime's lock, as every builder off the main
    // thread does. On the main thread the lock is re-entrant and uncontended.
    const std::unique_lock<std::recursive_mutex> lock = UiGameWorld::Current().LockCharacterBuild();
    if (std::unique_ptr<UiCharacter> character = BuildCharacter(id, slot, variation))
        ReplaceCharacter(slot, std::move(character), variation);
}

std::unique_ptr<UiCharacter> MenuStage::BuildCharacter(const String& id, std::int32_t slot, std::int32_t variation) const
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

void MenuStage::ReplaceCharacter(std::int32_t slot, std::unique_ptr<UiCharacter> character, std::int32_t variation)
{
    // The character screen re-dresses the slot its member holds, which comes from the profile on disk: a
    // damaged save file would otherwise write past the seven slots.
    if (slot < 0 || slot >= SLOT_COUNT)
        return;
    Slot& target = m_slots[static_cast<std::size_t>(slot)];
    delete target.model.exchange(nullptr, std::memory_order_acq_rel);
    target.variation = variation;
    target.model.store(character.release(), std::memory_order_release);
}

void MenuStage::LoadTamoCharacter()
{
    if (m_hostLoadStarted.load() || !UiSaveData::Current().IsTamoUnlocked())
        return;
    const std::int32_t outfit = FirstUnlockedHostOutfit();
    m_hostLoadStarted.store(true);
    LoadCharacter(UiGameWorld::GetTamoCharacterId(), TAMO_SLOT, outfit);
}

void MenuStage::LoadHostAsync()
{
    if (m_hostLoadStarted.load())
        return;
    m_hostLoader.Call(AsyncCall(this, &MenuStage::LoadTamoOnLoader), nullptr);
}

void MenuStage::LoadTamoOnLoader(void*)
{
    LoadTamoCharacter();
}

bool MenuStage::ReadHostUnlock()
{
    m_hostUnlocked = UiSaveData::Current().IsTamoUnlocked();
    return m_hostUnlocked;
}

void MenuStage::RefreshTamo()
{
    ReadHostUnlock();
    LoadHostAsync();
    m_hostSelectable = m_hostUnlocked;
}

void MenuStage::CreateLights()
{
    const Quaternion turn(Vector3(1.0f, 0.0f, 0.0f), std::numbers::pi_v<float> / 2.0f);
    Transform transform(LIGHT_START, turn, LIGHT_SCALE);
    transform.SetPosition(m_layout->GetSelectionLightPosition());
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

void MenuStage::UpdateCharacters(float dt)
{
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        if (UiCharacter* character = GetCharacter(slot); character != nullptr && slot != m_redressedSlot)
            character->Update(dt);
}

void MenuStage::DrawCharacters()
{
    for (std::int32_t slot = 0; slot < SLOT_COUNT; ++slot)
    {
        if (slot == m_redressedSlot || (slot == TAMO_SLOT && !m_hostSelectable))
            continue;
        // A character the screens have hidden (one not shown on the current screen) is not drawn.
        if (UiCharacter* character = GetCharacter(slot); character != nullptr && character->IsVisible())
            character->Draw();
    }
}

void MenuStage::Unload()
{
    m_selectionLight.reset();
    m_hoverLight.reset();
    m_hostLoader.Stop();
    DeleteCharacters();
    // The layout's data set names it as a member: the data set goes first.
    MainMenuInfo::Unload();
    m_layout.reset();
}

void MenuStage::DeleteCharacters()
{
    for (Slot& slot : m_slots)
        delete slot.model.exchange(nullptr, std::memory_order_acq_rel);
}

MenuStage::ScreenPoint MenuStage::ProjectToScreen(const Vector3& point) const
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

std::int32_t MenuStage::PickCharacter(float x, float y)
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

bool MenuStage::HitsCharacter(std::int32_t slot, const Vector2& point) const
{
    UiCharacter* character = GetCharacter(slot);
    // A hidden character is not on the stage (it is being re-dressed): a click there would pick nothing
    // the player can see.
    if (character == nullptr || !character->IsVisible())
        return false;
    AxisAlignedBox box = character->ComputeBoundingBox();
    // A model without meshes has an empty box, whose corners are not finite: both project to the middle
    // of the screen, every cross product is then 0, and every point of the screen would hit it.
    if (box.IsEmpty())
        return false;
    // The stage places its characters by position and rotation only, so their scale is one.
    const Vector3 raised = character->GetPosition() + Vector3(0.0f, PICK_RAISE, 0.0f);
    box.Transform(Transform(raised, character->GetRotation(), Vector3::One).GetMatrix());
    const Vector2 a = ProjectToScreen(box.GetMinimum()).position;
    const Vector2 b = ProjectToScreen(box.GetMaximum()).position;
    const Vector2 ab(b.x, a.y);
    const Vector2 ba(a.x, b.y);
    return InTriangle(point, a, ab, b) || InTriangle(point, a, b, ba);
}

void MenuStage::HoverCharacter(std::int32_t slot)
{
    const UiCharacter* character = GetCharacter(slot);
    Vector3 position = character->GetPosition();
    position.y = LIGHT_HEIGHT;
    Transform transform = m_hoverLight->GetTransform();
    if (!m_hoverLight->IsVisible() || !(transform.GetPosition() == position))
        UiSoundManager::GetInstance()->PlaySound(HOVER_SOUND, 0.0f, 1);
    transform.SetPosition(position);
    m_hoverLight->SetTransform(transform);
    m_hoverLight->SetVisible(true);
}

void MenuStage::SelectCharacter(std::int32_t slot)
{
    UiCharacter* character = GetCharacter(slot);
    if (character == nullptr)
        return;
    m_highlightedSlot = slot;
    SetHoverLightVisible(false);
    Vector3 position = character->GetPosition();
    position.y = LIGHT_HEIGHT;
    Transform transform = m_selectionLight->GetTransform();
    transform.SetPosition(position);
    m_selectionLight->SetTransform(transform);
}

void MenuStage::SetHoverLightVisible(bool visible)
{
    m_hoverLight->SetVisible(visible);
}

UiCharacter* MenuStage::GetCharacter(std::int32_t slot) const
{
    // Slots reach the stage from team members, the shown and hovered slots and the profile on disk
    // (clamped when the save file is read); any slot outside the seven reads no character instead of
    // memory past the slots.
    if (slot < 0 || slot >= SLOT_COUNT)
        return nullptr;
    return m_slots[static_cast<std::size_t>(slot)].model.load(std::memory_order_acquire);
}

String MenuStage::GetCharacterId(std::int32_t slot) const
{
    const UiCharacter* character = GetCharacter(slot);
    return character != nullptr ? character->GetCharacterId() : String();
}

std::int32_t MenuStage::GetVariation(std::int32_t slot) const
{
    return GetCharacter(slot) != nullptr ? m_slots[static_cast<std::size_t>(slot)].variation : 0;
}

void MenuStage::SetVariation(std::int32_t slot, std::int32_t variation)
{
    // The slot is a member's, read from the profile on disk: a damaged save file must not write past the
    // seven slots.
    if (slot >= 0 && slot < SLOT_COUNT)
        m_slots[static_cast<std::size_t>(slot)].variation = variation;
}
