// The candle game's loading, its per-frame update, drawing and release.
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/math/Transform.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/scenes/Scene.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/hud/HudPlayer.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <iterator>
#include <optional>

FACTORY_REGISTER(MiniGame, KerzenAnzuendenMiniGame);

namespace
{
constexpr const char* kKerzenVoiceTable = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/VoiceOvers/KerzenAnzuenden.csv";
constexpr const char* kKerzenVoiceFolder = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/VoiceOvers";
constexpr const char* kKerzenPlayerClips = "[CHARP]/Animation/Tamo/Candle";
constexpr const char* kKerzenSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/KerzenAnzuendenMiniGame/";

constexpr PlayerClip kKerzenPlayerClipList[] = {
    {"defeat", false}, {"defeatIdle", true}, {"defeatV2", false},        {"defeatV2Idle", true},
    {"lightCandle", true}, {"moveToNextCandle", false}, {"stand", true}, {"standToLightCandle", false},
};
} // namespace

KerzenAnzuendenMiniGame::~KerzenAnzuendenMiniGame()
{
    // Inside a destructor this call resolves to this class's Unload, not to an override in a
    // derived class.
    Unload();
}

bool KerzenAnzuendenMiniGame::IsComputer(std::int32_t index) const
{
    const Player* player = GetPlayer(index);
    // A missing player counts as not being a computer, so callers treat that seat as human.
    return player != nullptr && player->IsComputer();
}

Character* KerzenAnzuendenMiniGame::CurrentCharacter() const
{
    const Player* player = CurrentPlayer();
    return player != nullptr ? player->GetActiveCharacter() : nullptr;
}

Candle* KerzenAnzuendenMiniGame::GetNextCandle() const
{
    const std::vector<Candle*>& candles = m_props.GetCandles();
    // Candles are taken from the end of the list: with none lit the next one is at CANDLE_COUNT -
    // 1, with two lit at CANDLE_COUNT - 3. The first test also keeps the unsigned subtraction from
    // wrapping; the second covers a list that is not filled yet.
    if (m_candlesLit >= static_cast<std::uint32_t>(CANDLE_COUNT) || candles.size() < static_cast<std::size_t>(CANDLE_COUNT))
        return nullptr;
    return candles[static_cast<std::size_t>(CANDLE_COUNT - 1) - m_candlesLit];
}

void KerzenAnzuendenMiniGame::LoadContent()
{
    // The settings come first because the blip rows and the props are both built from them.
    m_settings = SettingsOrDefaults(m_defaultSettings.get(), "candle");
    m_blips = std::make_unique<KerzenBlipRows>(*m_settings, GetDifficulty());
    GetVoiceApparatus().LoadVoiceOvers(kKerzenVoiceTable, kKerzenVoiceFolder, true);
    // Against a computer in seat 1 the player in seat 0 starts; otherwise the starter is drawn at
    // random. This has to be settled before m_props.Load, which takes the current player.
    m_currentPlayer = IsComputer(1) ? 0 : g_randomGenerator->GetInt(0, 2);
    m_startingPlayer = m_currentPlayer;
    std::array<const Character*, 2> characters{};
    for (std::size_t index = 0; index < characters.size(); ++index)
    {
        const Player* player = GetPlayer(static_cast<std::int32_t>(index));
        characters[index] = player != nullptr ? player->GetCharacter() : nullptr;
    }
    m_props.Load(*m_settings, characters, IsComputer(1) ? GetPlayerCharacter(1) : nullptr, m_currentPlayer);
    CreateHudWidgets();
}

void KerzenAnzuendenMiniGame::CreateHudWidgets()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetActive(false);
            panel->SetPointsVisible(false);
            panel->SetSideTextVisible(true);
        }
        // The score is set even when the player has no panel.
        SetScore(index, 0);
    }
    m_hud.Create(*this);
}

void KerzenAnzuendenMiniGame::LoadAnimations()
{
    ActionMiniGame::LoadAnimations();
    LoadPlayerAnimations(*this, kKerzenPlayerClips, kKerzenPlayerClipList, std::size(kKerzenPlayerClipList));
    m_props.LoadAnimations();
}

void KerzenAnzuendenMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    for (const char* name : {"candle_lit", "light_match_01", "light_match_02", "light_match_03", "match_out", "match_button",
                             "match_button_miss", "match_button_success"})
        sounds.RegisterSound(kKerzenSoundFolder, name);
    sounds.RegisterSound(SOUND_FOLDER, "sfx_countdown");
    sounds.RegisterSound(SOUND_FOLDER, "sfx_countdown_end");
}

void KerzenAnzuendenMiniGame::UpdateScene()
{
    MiniGame::UpdateScene();
    // Settings are handed on again with each call, so a changed value reaches the props and
    // m_lightingDuration without loading the game anew.
    m_props.ApplySettings(*m_settings);
    m_lightingDuration = m_settings->candleLightingDuration;
}

void KerzenAnzuendenMiniGame::OnFinalWideshot()
{
    // The winner is not worked out here: m_winnerChoice must be settled before this scene step.
    SetWinner(m_winnerChoice);
}

bool KerzenAnzuendenMiniGame::IsClearLead() const
{
    return FirstLeadsBy(KERZEN_CLEAR_LEAD_MARGIN);
}

void KerzenAnzuendenMiniGame::Update(float dt)
{
    MiniGame::Update(dt);
    const bool computersTurn = IsComputer(m_currentPlayer);
    const String& scene = GetCurrentSceneName();
    // This branch is for two humans only, where the look-at camera rests during the countdown and
    // in scenes whose name ends in MATCH_OUT. With a computer in the game it is updated in every
    // scene.
    if (!computersTurn && !IsComputer(1))
    {
        if (scene != String("SCENE_COUNTDOWN") && !scene.EndsWith("MATCH_OUT"))
            UpdateLookAtCamera(dt);
    }
    else
    {
        UpdateLookAtCamera(dt);
        if (computersTurn)
        {
            // The first-person view hides the human's character, so it has to be shown again when
            // the computer takes its turn.
            if (Character* first = GetPlayerCharacter(0))
                first->SetVisible(true);
        }
        if (m_camera != nullptr)
            m_camera->Update(0.0f);
        // With a computer in the game the flag is cleared on every update and set again below for
        // a human's lighting scenes, so the clearing must come first.
        Flame::firstPersonMode = false;
    }
    if ((scene == String("SCENE_LIGHTING_CLOSEUP") || scene == String("SCENE_LIGHTING")) && !computersTurn)
    {
        Flame::firstPersonMode = true;
        // Neither lighting scene is among those skipped above, so UpdateLookAtCamera has already
        // run in this update when the transform is taken.
        if (m_camera != nullptr)
            m_camera->SetTransform(m_lookAt.GetTransform());
    }
}

void KerzenAnzuendenMiniGame::GameUpdate(float dt)
{
    // The factor scales each step instead of the total, so changing it alters the pace from then
    // on without making the sway jump: factor 2 at dt 0.02 adds 0.04.
    m_swayClock += m_settings->swaySpeedFactor * dt;
    m_opponentSwayClock += m_settings->tamoSwayMatchSpeed * dt;
    const String& scene = GetCurrentSceneName();
    if (scene == String("SCENE_LIGHTING_CLOSEUP") || scene == String("SCENE_LIGHTING"))
        UpdateMatchShader();
    // All three timers must exist by now, as they are used without a null check.
    for (Timer* timer : {m_animationTimer.get(), m_countdownTimer.get(), m_fadeTimer.get()})
        timer->Update(dt);
    // The candles are placed first so that the steps after it find them where this frame puts
    // them.
    m_props.PlaceCandles(*m_settings);
    m_props.Update(dt, m_currentPlayer);
    PlaceMatchFlame(dt);
    Burn(dt);
}

void KerzenAnzuendenMiniGame::RenderScene()
{
    MiniGame::RenderScene();
    const String& scene = GetCurrentSceneName();
    // The match in the hand is passed on only for a human's turn in the two lighting scenes, the
    // same condition under which Update takes the first-person view; otherwise the props get null.
    const bool firstPerson = IsHumansTurn() && (scene == String("SCENE_LIGHTING_CLOSEUP") || scene == String("SCENE_LIGHTING"));
    m_props.Draw(CurrentCharacter(), firstPerson ? m_props.GetFirstPersonMatch(m_currentPlayer) : nullptr,
                 m_firstPersonMatchOffset);
}

void KerzenAnzuendenMiniGame::RenderEffects()
{
    MiniGame::RenderEffects();
    m_props.RenderEffects();
}

void KerzenAnzuendenMiniGame::Unload()
{
    // The destructor calls Unload as well, so each step here has to bear being run a second time.
    m_props.Unload();
    m_blips.reset();
    // The first-person view hides the player's character during a human's turn. The characters belong
    // to the show, not to this game, and nothing else shows them again: a game left in the middle of that
    // turn (a tryout ended from the pause menu, before the real game) would hand the character on
    // invisible to the games that follow.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // A seat may have no character, for instance when loading did not get that far.
        if (Character* character = GetPlayerCharacter(index))
            character->SetVisible(true);
    }
}
