/*
 * Builds, draws and gives back the objects and resources on the shuffleboard table. Load comes
 * first: it makes the paddles and discs and hands the physics plain pointers to the discs, while
 * ownership stays here. LoadAnimations needs those paddles, and CreateSlideSounds needs both the
 * discs and the slide sample, so it follows LoadSounds. Unload empties the physics' lists and
 * releases what was loaded, users before the things they use, and sets the members back to their
 * starting values.
 */
#include "minigames/action/shuffleboard/ShuffleboardProps.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "minigames/action/shuffleboard/ShuffleboardShot.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialLoader.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"

namespace
{
constexpr const char* kShuffleTextures = "[PP]/Common/MiniGames/ShuffleboardMiniGame/Textures";
constexpr const char* kShufflePaddleModel = "[CHARP]/Props/Paddle/paddle.gr2";
constexpr std::int32_t kShuffleStaticCast = 1;
constexpr std::int32_t kShuffleTextureMipMode = 2;
constexpr std::uint32_t kShuffleYellow = 0xFFFFD800u;
constexpr std::uint32_t kShuffleBlack = 0xFF202020u;

// One material cast as the cast manager is asked for it. The same entry serves the load and the
// later lookup, so both use the same name.
struct ShuffleCast
{
    const char* name;
    const char* file;
    const char* member;
};
constexpr ShuffleCast kShuffleBoardCast{"Props/ShuffleboardMiniGame/Materials",
                                        "[PP]/Common/MiniGames/ShuffleboardMiniGame/Materials.xml", "Materials"};
constexpr ShuffleCast kShuffleYellowCast{"Props/ShuffleboardMiniGame/MaterialsYellow",
                                         "[PP]/Common/MiniGames/ShuffleboardMiniGame/MaterialsYellow.xml", "MaterialsYellow"};
constexpr ShuffleCast kShuffleBlackCast{"Props/ShuffleboardMiniGame/MaterialBlack",
                                        "[PP]/Common/MiniGames/ShuffleboardMiniGame/MaterialBlack.xml", "MaterialBlack"};

// The cast is found or created by name, then told its file and member type. Both must be set
// before LoadCast, which is given nothing but the name. Without a cast manager the result is null.
Cast* ShuffleLoadCast(const ShuffleCast& cast)
{
    CastManager* casts = CastManager::GetInstance();
    if (casts == nullptr)
        return nullptr;
    Cast* loaded = casts->GetOrCreateCast(cast.name, kShuffleStaticCast);
    loaded->SetFileName(cast.file);
    loaded->SetMemberType(cast.member);
    casts->LoadCast(cast.name);
    return loaded;
}

// The cast if it is still there: a material loader removes it when the models took none of its materials.
Cast* ShuffleKeptCast(const ShuffleCast& cast)
{
    CastManager* casts = CastManager::GetInstance();
    return casts != nullptr ? casts->FindCast(String(cast.name)) : nullptr;
}

// Takes the pointer by reference and nulls it even when there is no manager, so a second call for
// the same member does nothing.
void ShuffleRemoveCast(Cast*& cast)
{
    if (cast != nullptr)
    {
        if (CastManager* casts = CastManager::GetInstance())
            casts->RemoveCast(cast);
    }
    cast = nullptr;
}
} // namespace

// Defined here rather than in the header because the header only declares Character, and the
// unique_ptr members need its full type to destroy it.
ShuffleboardProps::ShuffleboardProps() = default;

// Frees just the discs and paddles through their unique_ptrs; the plain pointers to casts, texture
// and sounds are not released by it.
ShuffleboardProps::~ShuffleboardProps() = default;

void ShuffleboardProps::Load(ShuffleboardMiniGameInfo* settings, ShuffleboardPhysics& physics)
{
    // No loader runs on the board's cast in this function, so unlike the two disc casts it is not
    // looked up again afterwards.
    m_boardMaterials = ShuffleLoadCast(kShuffleBoardCast);
    for (std::unique_ptr<Character>& paddle : m_paddles)
        paddle = std::make_unique<Character>("propPaddle", kShufflePaddleModel, "Default");
    // One bone index serves both paddles, since both are built from the same model file. The
    // lookup needs paddle 0 to exist, so it follows the loop above.
    m_paddleBone = FindCharacterBone(m_paddles[0].get(), PADDLE_BONE);
    for (std::int32_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
    {
        // Indices 0 to 3 are below DISCS_PER_PLAYER and turn yellow, 4 to 7 black. The loading
        // loops below split at the same index, so colour and materials agree.
        const bool yellow = index < ShuffleboardShot::DISCS_PER_PLAYER;
        m_discs[static_cast<std::size_t>(index)] = std::make_unique<Disc>(settings, yellow ? kShuffleYellow : kShuffleBlack);
    }
    m_yellowMaterials = ShuffleLoadCast(kShuffleYellowCast);
    {
        // The braces matter: the loader must be gone before the cast is looked up again below,
        // because it may remove the cast and leave the old pointer dangling.
        const MaterialLoader loader(m_yellowMaterials, kShuffleTextures);
        for (std::int32_t index = 0; index < ShuffleboardShot::DISCS_PER_PLAYER; ++index)
            m_discs[static_cast<std::size_t>(index)]->LoadModel();
    }
    m_yellowMaterials = ShuffleKeptCast(kShuffleYellowCast);
    m_blackMaterials = ShuffleLoadCast(kShuffleBlackCast);
    // A loader always takes a texture folder: the black discs are the yellow discs' model in other
    // materials, and the game keeps all its textures in its one Textures folder.
    {
        const MaterialLoader loader(m_blackMaterials, kShuffleTextures);
        for (std::int32_t index = ShuffleboardShot::DISCS_PER_PLAYER; index < ShuffleboardPhysics::DISCS; ++index)
            m_discs[static_cast<std::size_t>(index)]->LoadModel();
    }
    m_blackMaterials = ShuffleKeptCast(kShuffleBlackCast);
    std::array<Disc*, ShuffleboardPhysics::DISCS> discs{};
    for (std::size_t index = 0; index < discs.size(); ++index)
        discs[index] = m_discs[index].get();
    // The physics stores these addresses without owning them, so they hold only until Unload
    // destroys the discs.
    physics.SetDiscs(discs);
}

void ShuffleboardProps::LoadArrow()
{
    if (TextureManager* textures = TextureManager::GetInstance())
        m_arrowTexture = textures->LoadTexture(ARROW_TEXTURE, kShuffleTextureMipMode);
}

void ShuffleboardProps::LoadAnimations(const char* folder, const PlayerClip* clips, std::size_t count)
{
    // Before Load the paddles are null, and the clips would have no character to go to.
    for (const std::unique_ptr<Character>& paddle : m_paddles)
        LoadCharacterClips(paddle.get(), folder, clips, count);
}

void ShuffleboardProps::LoadSounds(ShuffleboardPhysics& physics)
{
    SoundEngine* engine = SoundEngine::GetInstance();
    const String folder(AUDIO_SAMPLES);
    // Without a sound engine the samples and controls stay null. The physics still receives its
    // array, which may hold nulls.
    if (engine != nullptr)
    {
        m_slideSample = engine->LoadSound(folder + "sfx_puck_slide_loop.wav");
        for (std::int32_t index = 0; index < ShuffleboardPhysics::IMPACT_SOUNDS; ++index)
        {
            m_impactSamples[index] = engine->LoadSound(folder + ShuffleboardPhysics::IMPACT_SOUND_FILES[index]);
            // A sample that fails to load leaves a null at its own index. The others do not move
            // up, so the index the physics picks still matches the file order.
            if (m_impactSamples[index] != nullptr)
                m_impactSounds[index] = engine->CreateControl(m_impactSamples[index], 0);
        }
    }
    // The array is copied by the physics, so it is handed over after the loop has filled it; later
    // changes to the member would not reach it.
    physics.SetImpactSounds(m_impactSounds);
}

void ShuffleboardProps::CreateSlideSounds()
{
    for (const std::unique_ptr<Disc>& disc : m_discs)
    {
        if (disc != nullptr)
            disc->CreateSlideSound(m_slideSample);
    }
}

void ShuffleboardProps::Render() const
{
    for (const std::unique_ptr<Disc>& disc : m_discs)
    {
        // The null checks let drawing run before Load and after Unload, when it simply draws
        // nothing.
        if (disc != nullptr)
            disc->Render();
    }
    for (const std::unique_ptr<Character>& paddle : m_paddles)
    {
        if (paddle != nullptr && paddle->IsVisible())
            paddle->Draw(false);
    }
}

void ShuffleboardProps::SetPaddlesVisible(bool visible)
{
    for (const std::unique_ptr<Character>& paddle : m_paddles)
    {
        // Visibility is stored in the paddles themselves, so a call made before Load has no effect
        // on the paddles created later.
        if (paddle != nullptr)
            paddle->SetVisible(visible);
    }
}

void ShuffleboardProps::Unload(ShuffleboardPhysics& physics)
{
    if (m_arrowTexture != nullptr)
    {
        // The manager may already be gone; the pointer is then dropped without an unload call.
        if (TextureManager* textures = TextureManager::GetInstance())
            textures->UnloadTexture(m_arrowTexture);
    }
    m_arrowTexture = nullptr;
    for (std::unique_ptr<Character>& paddle : m_paddles)
        paddle.reset();
    m_paddleBone = -1;
    // The discs' meshes go before the material casts they are drawn with, so that no mesh is left
    // holding materials of a removed cast.
    for (std::unique_ptr<Disc>& disc : m_discs)
        disc.reset();
    // The physics still holds the addresses of the discs just destroyed. The empty braces give it
    // eight nulls, so no step may run between the resets and this call.
    physics.SetDiscs({});
    // Cleared before the controls are released below, so the physics never keeps a pointer to a
    // released control.
    physics.SetImpactSounds({});
    ShuffleRemoveCast(m_boardMaterials);
    ShuffleRemoveCast(m_yellowMaterials);
    ShuffleRemoveCast(m_blackMaterials);
    if (m_slideSample != nullptr)
        m_slideSample->Release();
    m_slideSample = nullptr;
    SoundEngine* engine = SoundEngine::GetInstance();
    for (std::size_t index = 0; index < m_impactSounds.size(); ++index)
    {
        // Each control goes before the sample it was created from. A control exists only if
        // LoadSounds found an engine.
        if (m_impactSounds[index] != nullptr)
            engine->ReleaseControl(&m_impactSounds[index]);
        m_impactSounds[index] = nullptr;
        if (m_impactSamples[index] != nullptr)
            m_impactSamples[index]->Release();
        m_impactSamples[index] = nullptr;
    }
}
