#include "minigames/action/flitschen/FlitschenProps.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/Transform.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/WorldPose.h"
#include "render/textures/TextureManager.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"

#include <cstddef>

namespace
{
constexpr const char* kFlitschenTrailTexture = "[PP]/Common/MiniGames/FlitschenMiniGame/Textures/trail.tga";
constexpr const char* kFlitschenFrameTexture = "[PP]/Common/Gui/Viewport/frame_diffa.tga";
constexpr const char* kFlitschenStrainedModel = "[CHARP]/Props/RubberBandStrained/rubberBandStrained.gr2";
constexpr const char* kFlitschenRelaxedModel = "[CHARP]/Props/RubberBandRelaxed/rubberBandRelaxed.gr2";
constexpr const char* kFlitschenThickModel = "[CHARP]/Props/RubberBandRelaxed/rubberBandRelaxedThick.gr2";
constexpr const char* kFlitschenStrainedClips = "[CHARP]/Animation/Props/RubberBandStrained/";
constexpr const char* kFlitschenRelaxedClips = "[CHARP]/Animation/Props/RubberBandRelaxed/";
constexpr const char* kFlitschenPropName = "propRubberBand";
constexpr std::int32_t kFlitschenTextureMipMode = 2;
// The band's end pose is read after its landing clip ran this long.
constexpr float kFlitschenEndPoseTime = 1000.0f;
// A band leaves the strained band's hold bone where it stands after this long of its clip.
constexpr float kFlitschenHoldTime = 10.0f;

constexpr PlayerClip kFlitschenStrainedClipList[] = {
    {"stand", true}, {"standToAim", false}, {"fire", false}, {"aimFP", true}, {"fireFP", false},
};
constexpr PlayerClip kFlitschenRelaxedClipList[] = {
    {"flying", true}, {"landV1", false}, {"landV2", false}, {"landV3", false},
};

template <std::size_t N>
std::unique_ptr<Character> FlitschenBandModel(const char* model, const PlayerClip (&clips)[N], const char* folder)
{
    auto band = std::make_unique<Character>(kFlitschenPropName, model, "Default");
    LoadCharacterClips(band.get(), folder, clips, N);
    return band;
}
} // namespace

FlitschenProps::FlitschenProps() = default;

FlitschenProps::~FlitschenProps()
{
    Unload();
}

void FlitschenProps::Load()
{
    m_strainedBand = FlitschenBandModel(kFlitschenStrainedModel, kFlitschenStrainedClipList, kFlitschenStrainedClips);
    for (FlitschenBand& band : m_bands)
    {
        band.relaxed = FlitschenBandModel(kFlitschenRelaxedModel, kFlitschenRelaxedClipList, kFlitschenRelaxedClips);
        band.thick = FlitschenBandModel(kFlitschenThickModel, kFlitschenRelaxedClipList, kFlitschenRelaxedClips);
    }
    m_holdBone = FindCharacterBone(m_strainedBand.get(), HOLD_BONE);
    m_endPosesRead = false;
    if (TextureManager* textures = TextureManager::GetInstance())
    {
        m_trailTexture = textures->LoadTexture(kFlitschenTrailTexture, kFlitschenTextureMipMode);
        m_frameTexture = textures->LoadTexture(kFlitschenFrameTexture, kFlitschenTextureMipMode);
    }
}

void FlitschenProps::Update(float dt)
{
    for (FlitschenBand& band : m_bands)
    {
        for (Character* model : {band.relaxed.get(), band.thick.get()})
        {
            if (model != nullptr)
                model->Update(dt);
        }
    }
    if (m_strainedBand != nullptr)
        m_strainedBand->Update(dt);
}

void FlitschenProps::Unload()
{
    if (TextureManager* textures = TextureManager::GetInstance())
    {
        for (TextureBase<TextureImpl>* texture : {m_trailTexture, m_frameTexture})
        {
            if (texture != nullptr)
                textures->UnloadTexture(texture);
        }
    }
    m_trailTexture = nullptr;
    m_frameTexture = nullptr;
    m_strainedBand.reset();
    for (FlitschenBand& band : m_bands)
    {
        band.relaxed.reset();
        band.thick.reset();
    }
    m_holdBone = -1;
}

Matrix4 FlitschenProps::HoldMatrix(Character* strainedBand, std::int32_t bone, const Matrix4& model) const
{
    if (HasCharacterBone(strainedBand, bone))
        strainedBand->Update(kFlitschenHoldTime);
    const Matrix4 hold = m_holdBoneOrOrigin.Matrix(
        strainedBand, bone, "FlitschenMiniGame: the strained band has no bone %s; bands leave from the model's origin\n", HOLD_BONE);
    return model * hold;
}

const FlitschenShooting::EndPoses& FlitschenProps::GetEndPoses()
{
    if (m_endPosesRead)
        return m_endPoses;
    m_endPosesRead = true;
    Character* model = m_bands[0].relaxed.get();
    MeshGroupAnimator* animator = model != nullptr ? model->GetAnimator() : nullptr;
    for (std::int32_t variant = 1; variant <= FlitschenShooting::LANDING_VARIANTS; ++variant)
    {
        std::vector<Vector3>& bones = m_endPoses[static_cast<std::size_t>(variant - 1)];
        bones.clear();
        if (animator == nullptr || animator->GetWorldPose() == nullptr)
            continue;
        model->PlayAnimation(String::Format("landV%d", variant), false, true);
        model->Update(kFlitschenEndPoseTime);
        const std::int32_t count = animator->GetSampler().GetModel().GetBoneCount();
        for (std::int32_t bone = 1; bone < count; ++bone)
        {
            Matrix4 matrix;
            animator->GetWorldPose()->GetBoneMatrix(bone, matrix);
            bones.push_back(matrix.GetTranslation());
        }
    }
    if (m_endPoses[0].empty())
        LogDataProblem("FlitschenMiniGame: the rubber band has no bones to score by; bands score where they land\n");
    return m_endPoses;
}

void FlitschenProps::DrawAt(Character* model, const Matrix4& matrix)
{
    if (model == nullptr)
        return;
    const Transform saved = model->GetTransform();
    model->GetTransform() = Transform(matrix);
    model->Draw(false);
    model->GetTransform() = saved;
}
