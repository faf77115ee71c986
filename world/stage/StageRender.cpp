// Queuing the stage: its mirror pass and its normal pass.
#include "world/stage/Stage.h"

#include "render/cameras/Frustum.h"
#include "render/shaders/MatrixStack.h"
#include "scene/effects/FxManager.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "world/stage/Audience.h"

namespace
{
// The sky dome is drawn around the eye at twice the view's scale.
constexpr float kSkyDomeViewScale = 2.0f;

Frustum ViewFrustum()
{
    const MatrixStack& matrices = *MatrixStack::GetInstance();
    Frustum frustum;
    frustum.Update(matrices.GetView(), matrices.GetProjection());
    return frustum;
}
} // namespace

std::int32_t Stage::GetReflectionVariant(float planeConstant)
{
    if (planeConstant == SECOND_VARIANT_PLANE)
        return 1;
    if (planeConstant == THIRD_VARIANT_PLANE)
        return 2;
    return 0;
}

void Stage::Render(bool drawAudience)
{
    if (m_loadState.load() != READY)
        return;
    const Frustum frustum = ViewFrustum();
    // IsRenderingReflection and GetCurrentEntry are the mirror mapper's own names for "a mirror target
    // is being filled" and "the plane being drawn"; the stage does not keep a second set of them.
    // A stage whose data set has no reflections makes no mirror mapper: no mirror pass then, rather
    // than reading the mapper through null.
    const MirrorMapper* mirrors = MirrorMapper::GetInstance();
    if (mirrors != nullptr && mirrors->IsRenderingReflection())
    {
        // Nothing else (no effects, no audience) goes into a mirror.
        if (m_hasReflectionVariants)
        {
            const MirrorMapper::MirrorEntry* entry = mirrors->GetCurrentEntry();
            if (entry == nullptr)
                return;
            const std::int32_t variant = GetReflectionVariant(entry->GetPlane().w);
            m_reflectionModels[variant].RenderVisible(frustum);
            if (variant == 0)
                m_additionalModels.RenderVisible(frustum);
            return;
        }
        m_stageModels.RenderVisible(frustum);
        m_additionalModels.RenderVisible(frustum);
        if (!m_skyDomeModels.GetMeshes().empty())
        {
            const RenderQueue::ForcedStatesGroupScope forced(
                RenderStatesGroups::Get(RenderStatesGroups::AudienceMirrorGroup));
            m_skyDomeModels.Render();
        }
        return;
    }
    if (!m_skyDomeModels.GetMeshes().empty())
        RenderSkyDome();
    m_stageModels.RenderVisible(frustum);
    m_additionalModels.RenderVisible(frustum);
    // The effects manager exists only while an effect does (see Stage::Update).
    if (FxManager* effects = FxManager::FindInstance())
        effects->Render();
    if (drawAudience)
        m_audience->Render(frustum);
}

void Stage::RenderSkyDome()
{
    MatrixStack& matrices = *MatrixStack::GetInstance();
    Matrix4 view = matrices.GetView();
    view.SetTranslation(Vector3(0.0f, 0.0f, 0.0f));
    const Matrix4 scale(kSkyDomeViewScale, 0.0f, 0.0f, 0.0f, 0.0f, kSkyDomeViewScale, 0.0f, 0.0f, 0.0f, 0.0f,
                        kSkyDomeViewScale, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    matrices.PushView(scale * view);
    {
        const RenderQueue::MvpScope ownMatrices;
        m_skyDomeModels.Render();
    }
    matrices.PopView();
}
