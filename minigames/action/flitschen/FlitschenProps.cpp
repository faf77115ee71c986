#include "minigames/action/flitschen/FlitschenProps.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/Transform.h"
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
constexpr const char* kFlitschenStrainedGraph = "[CP]/Characters/Animation/Props/RubberBandStrained/RubberBandFP.gsf";
constexpr const char* kFlitschenStrainedGraphFolder = "[CP]/Characters/Animation/Props/RubberBandStrained/";
constexpr const char* kFlitschenRelaxedGraph = "[CP]/Characters/Animation/Props/RubberBandRelaxed/RubberBandRelaxed.gsf";
constexpr const char* kFlitschenRelaxedGraphFolder = "[CP]/Characters/Animation/Props/RubberBandRelaxed/";
constexpr const char* kFlitschenPropName = "propRubberBand";
constexpr std::int32_t kFlitschenTextureMipMode = 2;
// The band's end pose is read after its landing state ran this long.
constexpr float kFlitschenEndPoseTime = 1000.0f;
// A band leaves the strained band's hold bone where it stands after this long of its graph.
constexpr float kFlitschenHoldTime = 10.0f;

// A band prop steered through its state graph; its animation events go to the handler when one is given.
std::unique_ptr<Character> FlitschenBandModel(const char* model, const char* graph, const char* folder,
                                              const Character::NamedEventHandler* events)
{
    auto band = std::make_unique<Character>(kFlitschenPropName, model, "Default");
    band->SetStateGraphEnabled(true);
    band->LoadStateGraph(graph, folder, String());
    if (events != nullptr)
        band->SetNamedEventHandler(*events);
    return band;
}
} // namespace

FlitschenProps::FlitschenProps() = default;

FlitschenProps::~FlitschenProps()
{
    Unload();
}

void FlitschenProps::Load(const Delegate<void, const String&>& events)
{
    m_strainedBand = FlitschenBandModel(kFlitschenStrainedModel, kFlitschenStrainedGraph, kFlitschenStrainedGraphFolder, &events);
    for (RubberBandShot& band : m_bands)
    {
        band.relaxed = FlitschenBandModel(kFlitschenRelaxedModel, kFlitschenRelaxedGraph, kFlitschenRelaxedGraphFolder, &events);
        band.thick = FlitschenBandModel(kFlitschenThickModel, kFlitschenRelaxedGraph, kFlitschenRelaxedGraphFolder, nullptr);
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
    for (RubberBandShot& band : m_bands)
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
    for (RubberBandShot& band : m_bands)
    {
        band.relaxed.reset();
        band.thick.reset();
    }
    m_holdBone = -1;
}

Matrix4 FlitschenProps::HoldMatrix(Character* strainedBand, std::int32_t bone, const Matrix4& model) const
{
    // A band model without the hold bone must not have its pose read at a bone it lacks: the band leaves
    // from the model's origin, and the problem with the data reaches standard error once.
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
        model->ForceState(String::Format("landV%d", variant));
        model->Update(kFlitschenEndPoseTime);
        const std::int32_t count = animator->GetSampler().GetModel().GetBoneCount();
        for (std::int32_t bone = 1; bone < count; ++bone)
        {
            Matrix4 matrix;
            animator->GetWorldPose()->GetBoneMatrix(bone, matrix);
            bones.push_back(matrix.GetTranslation());
        }
    }
    // With no bones there is nothing to score by: the band scores where it lands (once the retries are
    // spent) instead of never scoring, and the problem with the data reaches standard error.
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
