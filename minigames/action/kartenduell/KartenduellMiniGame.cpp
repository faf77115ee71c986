// The card duel's loading, prop placement, end animations and release.
#include "minigames/action/kartenduell/KartenduellMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector2.h"
#include "minigames/action/kartenduell/KartenduellMiniGameInfo.h"
#include "minigames/action/kartenduell/KartenduellProps.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/materials/MaterialRegistry.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudKartenReveal.h"
#include "ui/hud/HudKartenduell.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <optional>

// Registers the card duel with the mini-game factory and covers the game's life around the actual
// play. LoadContent builds the HUD, then the props, then fetches the card materials that the
// props' casts have brought in, and Unload gives back the props and materials. OnSceneChanged puts
// the cards, stacks and chairs at the model each player currently uses, and the win and lose
// animations run on that same model and its stack. The HUD, prop and material pointers are shared
// by all of these, and many of the methods accept them as null.
FACTORY_REGISTER(MiniGame, KartenduellMiniGame);

namespace
{
constexpr const char* kCardsMaterialsCast = "MiniGame/Materials";
constexpr const char* kCardsRedCast = "MiniGame/Materials/RedCard";
constexpr const char* kCardsBlueCast = "MiniGame/Materials/BlueCard";
constexpr const char* kCardsMaterialsFile = "[PP]/Common/MiniGames/KartenduellMiniGame/Materials.xml";
constexpr const char* kCardsTextures = "[PP]/Common/MiniGames/KartenduellMiniGame/Textures";
constexpr const char* kCardsVoiceTable = "[PP]/Common/MiniGames/KartenduellMiniGame/VoiceOvers/Kartenduell.csv";
constexpr const char* kCardsVoiceFolder = "[PP]/Common/MiniGames/KartenduellMiniGame/VoiceOvers";
constexpr const char* kCardsModeratorGraph = "[PFP]/Characters/Animation/Tamo/Cards/CardsModerator.gsf";
constexpr const char* kCardsPlayerGraph = "[PFP]/Characters/Animation/Tamo/Cards/Cards.gsf";
constexpr const char* kCardsGraphFolder = "[PFP]/Characters/Animation/Tamo/Cards/";
constexpr const char* kCardsModeratorMachine = "Moderator";
constexpr const char* kCardsSoundFolder = "[PP]/Common/Audio/Sfx/Minigames/KartenduellMiniGame/";
constexpr std::int32_t kCardsStaticCast = 1;
constexpr std::int32_t kCardsSmallNumber = 1;
constexpr std::int32_t kCardsTextColumn = 1;
constexpr std::int32_t kCardsMaxPoints = 6;

// Every model of the player: the character and the second model.
template <typename Function>
void ForEachCardsModel(const Player* player, Function function)
{
    // Loading and unloading go through this helper, so both models are treated alike whichever of
    // them is in use at the time. A player without a second model just has the one.
    if (player == nullptr)
        return;
    for (Character* model : {player->GetCharacter(), player->GetArms()})
    {
        if (model != nullptr)
            function(*model);
    }
}

// The model the player plays with: the second model while it is in use.
Character* CardsCharacter(const Player* player)
{
    if (player == nullptr)
        return nullptr;
    // Unlike ForEachCardsModel this picks a single model. The second one counts only while it is
    // active and present, so the result can change from one scene to the next.
    return player->IsArmsActive() && player->GetArms() != nullptr ? player->GetArms() : player->GetCharacter();
}
} // namespace

// A game deleted without being unloaded still gives back its materials, props and models' flags.
KartenduellMiniGame::~KartenduellMiniGame()
{
    // In a destructor this call runs this class's own Unload. After an earlier unload the pointers
    // are null and it does nothing more.
    Unload();
}

bool KartenduellMiniGame::IsSecondPlayerComputer() const
{
    return IsComputer(GetPlayer(1));
}

bool KartenduellMiniGame::IsComputer(const Player* player) const
{
    // A missing player counts as not being a computer.
    return player != nullptr && player->IsComputer();
}

std::int32_t KartenduellMiniGame::Score(std::int32_t player) const
{
    const Player* holder = GetPlayer(player);
    // A missing player counts as 0 points, so IsClearLead can be asked at any time.
    return holder != nullptr ? holder->GetPoints() : 0;
}

bool KartenduellMiniGame::IsClearLead() const
{
    return KartenduellRules::IsClearLead(Score(0), Score(1));
}

void KartenduellMiniGame::OnTutorialClosed()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    // The old hotspots go first, then the card HUD becomes the active element and takes the focus,
    // so that the next input goes to choosing a card.
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(m_cardHud);
    if (m_cardHud != nullptr)
        m_cardHud->SetFocused();
}

void KartenduellMiniGame::LoadContent()
{
    // The cast gives null when the info is of another type, so m_settings may be null after
    // loading.
    m_settings = dynamic_cast<KartenduellMiniGameInfo*>(GetInfo());
    m_cardHud = new HudKartenduell();
    // Choosing a card in the HUD calls PlayCard directly; the delegate holds a plain pointer to
    // this game.
    m_cardHud->onCardSelected = Delegate<void, std::int32_t>(this, &KartenduellMiniGame::PlayCard);
    m_cardHud->SetVisible(false);
    // Unload deletes the props but not the HUD elements added here and below.
    AddHudElement(m_cardHud);
    m_revealHud = new HudKartenReveal();
    m_revealHud->SetVisible(false);
    AddHudElement(m_revealHud);
    m_lookAwayHud = new HudNumber(kCardsSmallNumber);
    m_lookAwayHud->SetVisible(true);
    if (const TextManager* texts = TextManager::GetInstance())
        m_lookAwayHud->SetNumber(texts->GetText(TEXT_LOOK_AWAY, kCardsTextColumn));
    AddHudElement(m_lookAwayHud);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetMaxPoints(kCardsMaxPoints);
            panel->SetWoLiegtWasMode(true);
        }
    }
    // The state graphs of the moderator and of both players' models are switched on here and off
    // again in Unload; the two places must stay in step.
    if (m_moderator != nullptr)
        m_moderator->SetStateGraphEnabled(true);
    for (std::int32_t index = 0; index < 2; ++index)
        ForEachCardsModel(GetPlayer(index), [](Character& model) { model.SetStateGraphEnabled(true); });
    // The order matters: LoadProps loads the cast with the card materials, and LoadMaterials then
    // looks them up by name in the registry.
    LoadProps();
    LoadMaterials();
    GetVoiceApparatus().LoadVoiceOvers(kCardsVoiceTable, kCardsVoiceFolder, true);
    // The draw gives index 0 or 1, so chance decides which player is current first.
    m_currentPlayer = GetPlayer(g_randomGenerator->GetIndex(2));
}

void KartenduellMiniGame::LoadProps()
{
    CastManager* casts = CastManager::GetInstance();
    Cast* materials = nullptr;
    // Without a cast manager the props are still created, just without a material loader around
    // them.
    if (casts != nullptr)
    {
        materials = casts->GetOrCreateCast(kCardsMaterialsCast, kCardsStaticCast);
        // The file and the member type have to be set before LoadCast below, which reads the cast
        // by them.
        materials->SetFileName(kCardsMaterialsFile);
        materials->SetMemberType("Materials");
        casts->GetOrCreateCast(kCardsRedCast, kCardsStaticCast);
        casts->GetOrCreateCast(kCardsBlueCast, kCardsStaticCast);
        casts->LoadCast(kCardsMaterialsCast);
    }
    // Nothing calls the loader after it is made. What counts is its lifetime: it has to exist
    // while the chairs and stacks below are constructed.
    std::optional<MaterialLoader> loader;
    if (materials != nullptr)
        loader.emplace(materials, kCardsTextures);
    m_leftChair = new Chair();
    m_rightChair = new Chair();
    m_blueCardStack = new CardStack(false);
    m_redCardStack = new CardStack(true);
    const std::pair<GameObject*, const char*> props[] = {{m_leftChair, "Left Chair"},
                                                         {m_rightChair, "Right Chair"},
                                                         {m_blueCardStack, "Blue Card Stack"},
                                                         {m_redCardStack, "Red Card Stack"}};
    // The props are registered with the game as well as kept in members, which is why Unload has
    // to undo both.
    for (const auto& [prop, name] : props)
    {
        prop->SetName(name);
        AddGameObject(prop);
    }
    for (const bool red : {true, false})
    {
        // The former loader is ended before the next one is set up, so each card is built with the
        // cast of its own colour and not with the shared one.
        loader.reset();
        if (casts != nullptr)
            loader.emplace(casts->GetOrCreateCast(red ? kCardsRedCast : kCardsBlueCast, kCardsStaticCast), kCardsTextures);
        Card* card = new Card(red);
        card->SetName(red ? "Red Card" : "Blue Card");
        // The cards start hidden, while the chairs and stacks keep their default visibility.
        card->SetVisible(false);
        AddGameObject(card);
        (red ? m_redCard : m_blueCard) = card;
    }
}

void KartenduellMiniGame::LoadMaterials()
{
    MaterialRegistry* registry = MaterialRegistry::GetInstance();
    for (const bool red : {true, false})
    {
        const char* name = red ? RED_MATERIAL : BLUE_MATERIAL;
        ShaderMaterial* material = registry != nullptr ? registry->Find(name) : nullptr;
        // A card material missing from the game's materials file is a problem with its data, and those
        // reach standard error even with logging off.
        if (material == nullptr)
        {
            LogDataProblem("KartenduellMiniGame: no material %s; the cards of that colour keep their face\n", name);
            // The member for this colour stays null. SetFace and Unload both check for that, so
            // the duel goes on without this card's changing face.
            continue;
        }
        // The game holds its own reference for as long as it keeps the pointer; the matching
        // Release is in Unload.
        material->AddReference();
        // The material comes from a shared registry and may still carry the face of an earlier
        // duel, so the offset is set back to zero.
        material->SetVector2(FACE_PARAMETER, Vector2(0.0f, 0.0f));
        (red ? m_redCardMaterial : m_blueCardMaterial) = material;
    }
}

void KartenduellMiniGame::LoadAnimations()
{
    if (m_moderator != nullptr)
    {
        // The moderator has a graph and a state machine of his own, while the players' models all
        // share the card graph loaded below.
        m_moderator->SetStateGraphEnabled(true);
        m_moderator->LoadStateGraph(kCardsModeratorGraph, kCardsGraphFolder, kCardsModeratorMachine);
    }
    for (std::int32_t index = 0; index < 2; ++index)
    {
        ForEachCardsModel(GetPlayer(index),
                          [](Character& model) { model.LoadStateGraph(kCardsPlayerGraph, kCardsGraphFolder, String()); });
    }
}

void KartenduellMiniGame::LoadSounds()
{
    MiniGame::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    // PlaySound takes these same names, so a new effect has to be added here before it can be
    // played.
    for (const char* name : {"pickup_card", "place_card", "slide_card", "lose_point", "win_point"})
        sounds.RegisterSound(kCardsSoundFolder, name);
}

void KartenduellMiniGame::Unload()
{
    // The materials are given back before the early return below, so they are released even if no
    // prop was ever created.
    for (ShaderMaterial** material : {&m_redCardMaterial, &m_blueCardMaterial})
    {
        if (*material != nullptr)
            (*material)->Release();
        *material = nullptr;
    }
    // The left chair is the first prop made and the red card a later one, so with both null there
    // are no props to remove. This also keeps a second call, such as the one from the destructor,
    // away from the moderator and the players' models.
    if (m_redCard == nullptr && m_leftChair == nullptr)
        return;
    if (m_moderator != nullptr)
        m_moderator->SetStateGraphEnabled(false);
    for (std::int32_t index = 0; index < 2; ++index)
        ForEachCardsModel(GetPlayer(index), [](Character& model) { model.SetStateGraphEnabled(false); });
    // The pointer is taken by reference so that the member itself becomes null. The prop leaves
    // the game's list before it is deleted, or the list would keep a pointer to a dead object.
    const auto release = [this](auto*& prop) {
        if (prop == nullptr)
            return;
        RemoveGameObject(prop);
        delete prop;
        prop = nullptr;
    };
    release(m_redCard);
    release(m_blueCard);
    release(m_redCardStack);
    release(m_blueCardStack);
    release(m_leftChair);
    release(m_rightChair);
}

void KartenduellMiniGame::OnFinalWideshot()
{
    // The closing shot hides the hand of cards and the reveal; the elements stay alive and can be
    // shown again.
    if (m_cardHud != nullptr)
        m_cardHud->SetVisible(false);
    if (m_revealHud != nullptr)
        m_revealHud->SetVisible(false);
}

void KartenduellMiniGame::OnSceneChanged(const String& /*sceneName*/)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // A new scene can switch a player between the character and the second model, so the
        // holder is looked up afresh each time.
        const Character* holder = CardsCharacter(GetPlayer(index));
        if (holder == nullptr)
            continue;
        for (KartenduellProp* prop : {static_cast<KartenduellProp*>(GetCard(index)),
                                      static_cast<KartenduellProp*>(GetCardStack(index)),
                                      static_cast<KartenduellProp*>(GetChair(index))})
        {
            // Scenes can change while there are no props, before loading or after Unload.
            if (prop == nullptr)
                continue;
            // The props take over the holder's whole transform and mirroring, so they line up with
            // his animations only if they are modelled around the same origin.
            prop->SetTransform(holder->GetTransform().GetMatrix());
            prop->SetMirrored(holder->IsMirrored());
        }
    }
    // In the first-person view the red stack is hidden; the other props keep their visibility.
    if (m_redCardStack != nullptr)
        m_redCardStack->SetVisible(!IsFirstPersonView());
}

void KartenduellMiniGame::PlayModeratorWinnerAnimation()
{
    // A winner of 1 is shown to the left, and any other result plays the move to the right.
    if (m_moderator != nullptr)
        m_moderator->StartTransition(GetWinner() == 1 ? "modIdle_to_modWinLeft" : "modIdle_to_modWinRight");
}

// A request for an idle changes nothing here, so the clip that is running goes on.
void KartenduellMiniGame::PlayIdleAnimation(Player* /*player*/, bool /*crossFade*/) {}

void KartenduellMiniGame::PlayWinAnimation(Player* player)
{
    if (player == nullptr)
        return;
    const std::int32_t index = IndexOf(player);
    // Player 0 seen through his own eyes gets no victory pose: his model and stack return to idle,
    // and the chair stays still.
    if (index == 0 && IsFirstPersonView())
    {
        StartOnCharacter(player, "waitForReveal_to_idle");
        StartOnStack(index, "waitForReveal_to_idle");
        return;
    }
    // The character and the stack get a transition of the same name in the same call, so that the
    // cards move along with the hands. Both graphs therefore need every name used here.
    StartOnCharacter(player, "waitForReveal_to_gameWon");
    StartOnStack(index, "waitForReveal_to_gameWon");
    if (Chair* chair = GetChair(index))
        chair->StartTransition("chairIdle_to_chairGameWin");
}

void KartenduellMiniGame::PlayLoseAnimation(Player* player)
{
    if (player == nullptr)
        return;
    const std::int32_t index = IndexOf(player);
    // Losing follows the same rule for the first-person view but leaves the chair alone in either
    // case.
    const char* transition = index == 0 && IsFirstPersonView() ? "waitForReveal_to_idle" : "waitForReveal_to_gameLost";
    StartOnCharacter(player, transition);
    StartOnStack(index, transition);
}

void KartenduellMiniGame::StartOnCharacter(const Player* player, const char* transition)
{
    if (Character* character = CardsCharacter(player))
        character->StartTransition(transition);
}

void KartenduellMiniGame::StartOnStack(std::int32_t player, const char* transition)
{
    // A stack that does not exist yet, or no longer, is skipped, just as a missing model is in
    // StartOnCharacter.
    if (CardStack* stack = GetCardStack(player))
        stack->StartTransition(transition);
}

void KartenduellMiniGame::PlaySound(const char* name, float delay)
{
    GetSoundManager().PlaySoundDelayed(name, delay, 1);
}

void KartenduellMiniGame::SetFace(std::int32_t player, std::int32_t value)
{
    // The face is chosen by shifting the texture sideways by the offset for the value; the
    // vertical offset stays 0, as LoadMaterials set it.
    if (ShaderMaterial* material = GetCardMaterial(player))
        material->SetVector2(FACE_PARAMETER, Vector2(KartenduellRules::FaceOffset(value), 0.0f));
}
