/*
 * Owns the things the candle game shows besides its characters: the candles in two looks, the held
 * match and matchbox, a first-person match per player and the match flames. Load has to run first,
 * because the other steps work on what it creates; the clips and settings follow, and then Update,
 * Draw and RenderEffects run for the frames. The flame and body bones are looked up once in Load,
 * and the position getters reuse those indices. Unload gives everything back, and the destructor
 * calls it too.
 */
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenProps.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/math/Transform.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "render/shaders/MatrixStack.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/renderables/PropList.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"

#include <iterator>

namespace
{
// A look is an index, 0 or 1, that picks the cast name here, the material file below and the mesh
// list in m_candleMeshes. Both looks share one candle model.
constexpr const char* kKerzenMaterialsCasts[2] = {"Props/KerzenAnzuendenMiniGame/MaterialsPlayer1",
                                                  "Props/KerzenAnzuendenMiniGame/MaterialsPlayer2"};
constexpr const char* kKerzenMaterialsFiles[2] = {"[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Materials1.xml",
                                                  "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Materials2.xml"};
constexpr const char* kKerzenTextures = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/Textures";
constexpr const char* kKerzenCandleModel = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame/candle.gr2";
constexpr const char* kKerzenMatchModel = "[CHARP]/Props/Match/match.gr2";
constexpr const char* kKerzenMatchboxModel = "[CHARP]/Props/Matchbox/matchbox.gr2";
constexpr const char* kKerzenFemaleMatchModel = "[CHARP]/Props/Match1stPerson/match1stPersonFemale.gr2";
constexpr const char* kKerzenMaleMatchModel = "[CHARP]/Props/Match1stPerson/match1stPersonMale.gr2";
constexpr const char* kKerzenPropName = "propCandle";
constexpr const char* kKerzenMatchClips = "[CHARP]/Animation/Props/Match";
constexpr const char* kKerzenMatchboxClips = "[CHARP]/Animation/Props/Matchbox";
constexpr const char* kKerzenFirstPersonClips = "[CHARP]/Animation/Props/Match1stPerson";
constexpr std::int32_t kKerzenStaticCast = 1;

constexpr PlayerClip kKerzenMatchClipList[] = {
    {"lightCandle", true}, {"moveToNextCandle", false}, {"stand", true}, {"standToLightCandle", false}};
// The matchbox gets only two of the match's four clips; lightCandle and moveToNextCandle are not
// loaded for it.
constexpr PlayerClip kKerzenMatchboxClipList[] = {{"stand", true}, {"standToLightCandle", false}};

// The first-person match of a character: the female hand for the two women.
bool KerzenFemaleHand(const Character* character)
{
    return character != nullptr && (character->GetId() == String("SchoolTeacher") || character->GetId() == String("HippyGirl"));
}

// Asked in addition to KerzenFemaleHand: HippyGirl passes both and gets the female model with
// "Black", SchoolTeacher passes only the first, and anyone else, or a null character, gets the
// male model with an empty string.
bool KerzenBlackHand(const Character* character)
{
    return character != nullptr && character->GetId() == String("HippyGirl");
}

// Copies only the values that move a flame. It takes a Flame so that candles and match flames can
// share it; size and border cut are set by ApplySettings for the match flames alone.
void KerzenApplyFlameSettings(const KerzenAnzuendenMiniGameInfo& settings, Flame& flame)
{
    flame.radius = settings.flameAnimationRadius;
    flame.speed = settings.flameAnimationSpeed;
    flame.minVelocity = settings.minFlameVelocity;
    flame.maxVelocity = settings.maxFlameVelocity;
    flame.dampening = settings.flameAnimationDampening;
}
} // namespace

KerzenAnzuendenProps::KerzenAnzuendenProps() = default;

KerzenAnzuendenProps::~KerzenAnzuendenProps()
{
    // Does no harm after an explicit Unload, which leaves null pointers and empty lists behind.
    Unload();
}

// The order matters: a candle is built from the meshes of its look, and PlaceCandles walks the
// finished candle list. The look must be 0 or 1. Candles are appended, so a second Load without
// Unload in between would leave forty of them.
void KerzenAnzuendenProps::Load(const KerzenAnzuendenMiniGameInfo& settings, const std::array<const Character*, 2>& characters,
                                const Character* computerOpponent, std::int32_t look)
{
    LoadCandleMeshes();
    LoadHeldProps(settings, characters, computerOpponent);
    for (std::int32_t index = 0; index < CANDLE_COUNT; ++index)
        m_candles.push_back(new Candle(*m_candleMeshes[static_cast<std::size_t>(look)], CANDLE_FLAME_SIZE));
    PlaceCandles(settings);
}

// Loads both looks up front, so that ResetCandles can switch between them without loading
// anything.
void KerzenAnzuendenProps::LoadCandleMeshes()
{
    CastManager* casts = CastManager::GetInstance();
    for (std::size_t index = 0; index < m_candleMeshes.size(); ++index)
    {
        // Created even without a cast manager, because Load and ResetCandles dereference the list;
        // it then simply stays empty.
        m_candleMeshes[index] = std::make_unique<PropList>();
        if (casts == nullptr)
            continue;
        // The file name and member type are set on the cast before LoadCast, which is given only
        // the cast's name and so relies on them.
        Cast* materials = casts->GetOrCreateCast(kKerzenMaterialsCasts[index], kKerzenStaticCast);
        materials->SetFileName(kKerzenMaterialsFiles[index]);
        materials->SetMemberType("Material");
        casts->LoadCast(kKerzenMaterialsCasts[index]);
        m_materialCasts.push_back(materials);
        // No method of the loader is called: it does its work by existing while the model loads.
        // It has to stay a named object, since a temporary would be gone before the next line.
        const MaterialLoader loader(materials, kKerzenTextures);
        m_candleMeshes[index]->Load(kKerzenCandleModel);
    }
}

void KerzenAnzuendenProps::LoadHeldProps(const KerzenAnzuendenMiniGameInfo& settings,
                                         const std::array<const Character*, 2>& characters, const Character* computerOpponent)
{
    m_matchProp = std::make_unique<Character>(kKerzenPropName, kKerzenMatchModel, "");
    m_matchbox = std::make_unique<Character>(kKerzenPropName, kKerzenMatchboxModel, "");
    for (std::size_t index = 0; index < m_firstPersonMatch.size(); ++index)
    {
        const Character* character = characters[index];
        m_firstPersonMatch[index] = std::make_unique<Character>(
            kKerzenPropName, KerzenFemaleHand(character) ? kKerzenFemaleMatchModel : kKerzenMaleMatchModel,
            KerzenBlackHand(character) ? "Black" : "");
    }
    // The models start hidden; the game shows the ones that suit the turn, the first-person match
    // for a human and the held match for the computer.
    for (Character* prop : {m_matchProp.get(), m_matchbox.get(), m_firstPersonMatch[0].get(), m_firstPersonMatch[1].get()})
        prop->SetVisible(false);
    m_matchFlame = std::make_unique<Flame>(settings.matchFlameSize);
    m_firstPersonFlame = std::make_unique<Flame>(settings.matchFlameSize);
    m_matchFlameBone = FindCharacterBone(m_matchProp.get(), FLAME_BONE);
    // Looked up on player 0's match but used for both players, so the male and female hand models
    // need their flame bone at the same index.
    m_firstPersonFlameBone = FindCharacterBone(m_firstPersonMatch[0].get(), FLAME_BONE);
    m_opponentBodyBone = FindCharacterBone(computerOpponent, COG_BONE);
}

void KerzenAnzuendenProps::LoadAnimations()
{
    LoadCharacterClips(m_matchProp.get(), kKerzenMatchClips, kKerzenMatchClipList, std::size(kKerzenMatchClipList));
    LoadCharacterClips(m_matchbox.get(), kKerzenMatchboxClips, kKerzenMatchboxClipList, std::size(kKerzenMatchboxClipList));
    for (const std::unique_ptr<Character>& match : m_firstPersonMatch)
    {
        if (match != nullptr)
            match->LoadAnimations(kKerzenFirstPersonClips, "burn", false);
    }
}

// Can be run again whenever the settings change. Candles get their place and flame motion from
// here but keep the size they were built with, CANDLE_FLAME_SIZE; only the match flames take their
// size from the settings.
void KerzenAnzuendenProps::ApplySettings(const KerzenAnzuendenMiniGameInfo& settings)
{
    PlaceCandles(settings);
    for (Candle* candle : m_candles)
        KerzenApplyFlameSettings(settings, *candle);
    for (Flame* flame : {m_matchFlame.get(), m_firstPersonFlame.get()})
    {
        if (flame == nullptr)
            continue;
        flame->size = settings.matchFlameSize;
        // Has to follow the new size, since the geometry built earlier still belongs to the old
        // one.
        flame->BuildGeometry();
        KerzenApplyFlameSettings(settings, *flame);
        flame->borderCut = settings.flameBorderCut;
    }
}

void KerzenAnzuendenProps::PlaceCandles(const KerzenAnzuendenMiniGameInfo& settings)
{
    for (std::size_t index = 0; index < m_candles.size(); ++index)
    {
        Candle& candle = *m_candles[index];
        // Saved before the position is overwritten. A second call with the same settings makes
        // both equal, so the candle no longer appears to have moved.
        candle.previousPosition = candle.position;
        candle.position = settings.GetCandlePosition(static_cast<std::int32_t>(index));
        candle.offset = settings.candleToFlameOffset;
    }
}

// Prepares the candles for another turn: it clears their visible flag and hands them the meshes of
// the given look. Positions and flame settings stay as they are.
void KerzenAnzuendenProps::ResetCandles(std::int32_t look)
{
    const PropList& meshes = *m_candleMeshes[static_cast<std::size_t>(look)];
    for (Candle* candle : m_candles)
    {
        candle->visible = false;
        candle->SetMeshes(meshes);
    }
}

// Advances only the given player's first-person match; the other one keeps its pose. The two match
// flames are not updated here, unlike the candles.
void KerzenAnzuendenProps::Update(float dt, std::int32_t player)
{
    for (Candle* candle : m_candles)
        candle->Update(dt);
    for (Character* prop : {m_matchbox.get(), m_matchProp.get(), GetFirstPersonMatch(player)})
    {
        if (prop != nullptr)
            prop->Update(dt);
    }
}

// A null holder leaves out the matchbox and held match, and a null first-person match leaves out
// that one; the candles are drawn either way. Without a matrix stack nothing is drawn.
void KerzenAnzuendenProps::Draw(const Character* holder, Character* firstPersonMatch, const Matrix4& firstPersonOffset) const
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (matrices == nullptr)
        return;
    if (holder != nullptr)
    {
        // The held props are placed relative to their holder, so the holder's matrix is pushed
        // around them. It must be popped before the candles, which would otherwise move with the
        // character.
        matrices->PushWorld(holder->GetTransform().GetMatrix());
        for (Character* prop : {m_matchbox.get(), m_matchProp.get()})
        {
            if (prop != nullptr)
                prop->Draw(true);
        }
        matrices->PopWorld();
    }
    for (Candle* candle : m_candles)
        candle->Draw();
    if (firstPersonMatch != nullptr)
    {
        matrices->PushWorld(firstPersonOffset);
        firstPersonMatch->Draw(true);
        matrices->PopWorld();
    }
}

// The second half of drawing: Draw handles the candles' meshes, and this renders the flames, which
// the game does after the framework's effects.
void KerzenAnzuendenProps::RenderEffects() const
{
    for (Candle* candle : m_candles)
        candle->Render();
    for (Flame* flame : {m_matchFlame.get(), m_firstPersonFlame.get()})
    {
        if (flame != nullptr)
            flame->Render();
    }
}

// Can be called repeatedly, and before any Load. The bone indices keep their old values and mean
// something again only after the next Load.
void KerzenAnzuendenProps::Unload()
{
    m_matchProp.reset();
    for (std::unique_ptr<Character>& match : m_firstPersonMatch)
        match.reset();
    m_matchFlame.reset();
    m_firstPersonFlame.reset();
    m_matchbox.reset();
    for (std::unique_ptr<PropList>& meshes : m_candleMeshes)
        meshes.reset();
    for (Candle* candle : m_candles)
        delete candle;
    m_candles.clear();
    // The manager owns the casts, so they are removed through it rather than deleted. If it is
    // already gone, the pointers are just dropped.
    if (CastManager* casts = CastManager::GetInstance())
    {
        for (Cast* cast : m_materialCasts)
            casts->RemoveCast(cast);
    }
    m_materialCasts.clear();
}

Vector3 KerzenAnzuendenProps::MatchFlameBonePosition() const
{
    return BonePosition(m_matchProp.get(), m_matchFlameBone, FLAME_BONE);
}

Vector3 KerzenAnzuendenProps::FirstPersonFlameBonePosition(std::int32_t player) const
{
    return BonePosition(GetFirstPersonMatch(player), m_firstPersonFlameBone, FLAME_BONE);
}

// The bone index was taken from the computer opponent passed to Load, so the same character, or
// one with the same skeleton, has to be passed here.
Vector3 KerzenAnzuendenProps::OpponentBodyBonePosition(const Character* opponent) const
{
    return BonePosition(opponent, m_opponentBodyBone, COG_BONE);
}

// Shared by the three getters above. The index selects the bone and the name is only for the
// message, so the two must belong together. If the bone is missing, the model's origin is used.
Vector3 KerzenAnzuendenProps::BonePosition(const Character* model, std::int32_t bone, const char* boneName) const
{
    return m_bones
        .Matrix(model, bone, "KerzenAnzuendenMiniGame: %s has no bone %s; its origin stands in\n",
                model != nullptr ? model->GetModelPath().GetCString() : "a missing model", boneName)
        .GetTranslation();
}
