// The button-mashing game's loading, its players' presentation and its release.
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "minigames/action/knoepfchendruecken/ButtonCounter.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "scene/materials/MaterialLoader.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTargetTime.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

FACTORY_REGISTER_CREATOR(MiniGame, KnoepfchenDrueckenMiniGame);

namespace
{
constexpr const char* kKnoepfchenVoiceTable = "[PP]/Common/MiniGames/KnoepfchenDrueckenMiniGame/VoiceOvers/KnoepfchenDruecken.csv";
constexpr const char* kKnoepfchenVoiceFolder = "[PP]/Common/MiniGames/KnoepfchenDrueckenMiniGame/VoiceOvers";
constexpr const char* kKnoepfchenMaterialsCast = "MiniGame/Materials";
constexpr const char* kKnoepfchenMaterialsFile = "[PP]/Common/MiniGames/KnoepfchenDrueckenMiniGame/Materials.xml";
constexpr const char* kKnoepfchenTextures = "[PP]/Common/MiniGames/KnoepfchenDrueckenMiniGame/Textures";
constexpr const char* kKnoepfchenGraph = "[CP]/Characters/Animation/Tamo/ButtonClick/ButtonClick.gsf";
constexpr const char* kKnoepfchenGraphFolder = "[CP]/Characters/Animation/Tamo/ButtonClick/";
constexpr const char* kKnoepfchenSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/KnoepfchenDrueckenMiniGame/";
constexpr const char* kKnoepfchenGameSounds[] = {"button_click_A", "button_click_B", "mark_10", "mark_50", "start_signal"};
constexpr const char* kKnoepfchenGuiSounds[] = {"sfx_countdown", "sfx_countdown_end"};
constexpr std::int32_t kKnoepfchenStaticCast = 1;
constexpr std::int32_t kKnoepfchenTopLayout = 1;
constexpr std::int32_t kKnoepfchenBigNumber = 0;
} // namespace

// A virtual call in a destructor resolves to this class's own Unload, whatever derives from it.
KnoepfchenDrueckenMiniGame::~KnoepfchenDrueckenMiniGame()
{
    Unload();
}

bool KnoepfchenDrueckenMiniGame::IsClearLead() const
{
    return FirstLeadsBy(CLEAR_LEAD);
}

// A missing player counts as 0 presses, so callers need no null check.
std::int32_t KnoepfchenDrueckenMiniGame::GetCount(std::int32_t player) const
{
    const Player* owner = GetPlayer(player);
    return owner != nullptr ? owner->GetPoints() : 0;
}

void KnoepfchenDrueckenMiniGame::LoadContent()
{
    // m_settings is a plain pointer and owns nothing; the defaults it may fall back to stay owned
    // by m_defaultSettings.
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "button-mashing");
    GetVoiceApparatus().LoadVoiceOvers(kKnoepfchenVoiceTable, kKnoepfchenVoiceFolder, true);
    m_timeDisplay = new HudTargetTime(kKnoepfchenTopLayout);
    // Both displays start hidden; the states show the clock for the mashing minute and the number
    // for the countdown.
    m_timeDisplay->SetVisible(false);
    AddHudElement(m_timeDisplay);
    m_message = new HudNumber(kKnoepfchenBigNumber);
    m_message->SetVisible(false);
    AddHudElement(m_message);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            // Presses are kept as points, but the panel shows them as its side text, so the points
            // display is turned off.
            panel->SetPointsVisible(false);
            panel->SetBool("isKnoepfchenDruecken", true);
            panel->SetWoLiegtWasMode(true);
        }
    }
    SetAnimationLocks(true);
    if (CastManager* casts = CastManager::GetInstance())
    {
        m_materials = casts->GetOrCreateCast(kKnoepfchenMaterialsCast, kKnoepfchenStaticCast);
        // File and member type are set on the cast before LoadCast is asked for it by the same
        // name.
        m_materials->SetFileName(kKnoepfchenMaterialsFile);
        m_materials->SetMemberType("Materials");
        casts->LoadCast(kKnoepfchenMaterialsCast);
    }
    // Only constructing the loader matters: the object is not used again and dies at the end of
    // the function. It takes the cast loaded just above, so it has to follow LoadCast.
    const MaterialLoader loader(m_materials, kKnoepfchenTextures);
    // The array owns the devices and the game is handed plain pointers, which is why Unload takes
    // each one out before deleting it.
    for (std::unique_ptr<ButtonCounter>& device : m_devices)
    {
        device = std::make_unique<ButtonCounter>();
        AddGameObject(device.get());
    }
}

void KnoepfchenDrueckenMiniGame::LoadAnimations()
{
    MiniGame::LoadAnimations();
    // The arms get the graph too, since the animation lock is applied to the same list.
    for (Character* character : PlayerCharacters())
        character->LoadStateGraph(kKnoepfchenGraph, kKnoepfchenGraphFolder, String());
}

void KnoepfchenDrueckenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    // The names in both lists are the ones the states later hand to PlaySound; the second list is
    // registered under SOUND_FOLDER instead of the game's own folder.
    for (const char* name : kKnoepfchenGameSounds)
        GetSoundManager().RegisterSound(kKnoepfchenSoundFolder, name);
    for (const char* name : kKnoepfchenGuiSounds)
        GetSoundManager().RegisterSound(SOUND_FOLDER, name);
}

void KnoepfchenDrueckenMiniGame::Unload()
{
    SetAnimationLocks(false);
    for (std::unique_ptr<ButtonCounter>& device : m_devices)
    {
        RemoveGameObject(device.get());
        device.reset();
    }
    // The materials cast lies below the minigame's root cast and went with it before the game unloads.
    m_materials = nullptr;
}

// The animation lock: while the state graph is on, the character ignores direct clips.
void KnoepfchenDrueckenMiniGame::SetAnimationLocks(bool locked)
{
    // A repeated request does nothing, so Unload followed by the destructor unlocks the characters
    // once.
    if (m_locked == locked)
        return;
    m_locked = locked;
    for (Character* character : PlayerCharacters())
        character->SetStateGraphEnabled(locked);
}

// Collected afresh on each call from the current players. Missing players and missing models are
// skipped, so the list holds no null and between zero and four entries: player 0's character and
// arms, then player 1's.
std::vector<Character*> KnoepfchenDrueckenMiniGame::PlayerCharacters() const
{
    std::vector<Character*> characters;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = GetPlayer(index);
        if (player == nullptr)
            continue;
        for (Character* character : {player->GetCharacter(), player->GetArms()})
        {
            if (character != nullptr)
                characters.push_back(character);
        }
    }
    return characters;
}

void KnoepfchenDrueckenMiniGame::OnFinalWideshot()
{
    // The end state leaves the side texts on, so they are taken away here.
    ShowTimeDisplay(false);
    ShowSideTexts(false);
}

// A device has a transform of its own, so the character's matrix is copied to put both at the same
// origin, scale included. An index without a device or a character is passed over.
void KnoepfchenDrueckenMiniGame::OnSceneChanged(const String& /*sceneName*/)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Character* character = CharacterOf(index);
        if (m_devices[index] != nullptr && character != nullptr)
            m_devices[index]->SetTransform(character->GetTransform().GetMatrix());
    }
}

void KnoepfchenDrueckenMiniGame::PlayLoseAnimation(Player* player)
{
    StartTransitionOn(IsFirstPlayer(player) ? 0 : 1, "idle_to_defeat");
}

void KnoepfchenDrueckenMiniGame::PlayWinAnimation(Player* player)
{
    StartTransitionOn(IsFirstPlayer(player) ? 0 : 1, "idle_to_success");
}

// Null when the player or its character is missing; callers test the result before use.
Character* KnoepfchenDrueckenMiniGame::CharacterOf(std::int32_t player) const
{
    const Player* owner = GetPlayer(player);
    return owner != nullptr ? owner->GetCharacter() : nullptr;
}

// A missing player counts as human, which sends MashStep to ReadHumanButton, where the missing
// player ends the call.
bool KnoepfchenDrueckenMiniGame::IsComputer(std::int32_t player) const
{
    const Player* owner = GetPlayer(player);
    return owner != nullptr && owner->IsComputer();
}

// The index must be 0 or 1, as it goes into m_devices unmasked. Character and device are tested
// separately, so one still moves when the other is missing.
void KnoepfchenDrueckenMiniGame::StartTransitionOn(std::int32_t player, const char* transition)
{
    if (Character* character = CharacterOf(player))
        character->StartTransition(transition);
    if (m_devices[player] != nullptr)
        m_devices[player]->StartTransition(transition);
}

void KnoepfchenDrueckenMiniGame::StartTransitionOnBoth(const char* transition)
{
    StartTransitionOn(0, transition);
    StartTransitionOn(1, transition);
}

void KnoepfchenDrueckenMiniGame::FireButtonEvent(std::int32_t player, const char* event)
{
    // Both graphs are addressed by the same node name, so one press drives the character and the
    // device together.
    if (Character* character = CharacterOf(player))
        character->TriggerStateEvent(ButtonCounter::BUTTON_NODE, event);
    if (m_devices[player] != nullptr)
        m_devices[player]->FireButtonEvent(event);
}

void KnoepfchenDrueckenMiniGame::SetMovementParameters(std::int32_t player, float value)
{
    Character* character = CharacterOf(player);
    // Body and hand get the same value, which for ProgressMarks::Movement runs from 0 to about
    // 0.84 (two terms of 0.5 sin 1).
    for (const char* parameter : {BODY_PARAMETER, HAND_PARAMETER})
    {
        if (character != nullptr)
            character->SetStateParameterFloat(PARAMETERS_NODE, parameter, value);
        if (m_devices[player] != nullptr)
            m_devices[player]->SetStateParameter(PARAMETERS_NODE, parameter, value);
    }
}

void KnoepfchenDrueckenMiniGame::ShowSideTexts(bool visible)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetSideTextVisible(visible);
    }
}

void KnoepfchenDrueckenMiniGame::ShowTimeDisplay(bool visible)
{
    if (m_timeDisplay != nullptr)
        m_timeDisplay->SetVisible(visible);
}

void KnoepfchenDrueckenMiniGame::SetDevicesVisible(bool visible)
{
    for (const std::unique_ptr<ButtonCounter>& device : m_devices)
    {
        if (device != nullptr)
            device->SetVisible(visible);
    }
}

void KnoepfchenDrueckenMiniGame::PlaySound(const char* name)
{
    GetSoundManager().PlaySoundDelayed(name, 0.0f, 1);
}

float KnoepfchenDrueckenMiniGame::CurrentMean() const
{
    // The difficulty is used as an index without a check, so it must be 0, 1 or 2.
    return m_settings->hostCountMean[GetDifficulty()];
}
