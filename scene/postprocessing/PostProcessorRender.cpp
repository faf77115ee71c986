// The chain's passes and the fast-forward effect's per-frame values.
#include "scene/postprocessing/PostProcessor.h"

#include "foundation/core/ServiceSlot.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/device/RenderStatesGroup.h"
#include "render/device/RenderTarget.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateRect.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/services/FastForwardState.h"

#include <cmath>

namespace
{

constexpr std::int32_t kQuadVertices = 4;
constexpr std::int32_t kQuadTriangles = 2;
// Texture coordinates of the corners in triangle-strip order.
constexpr float kCornerU[kQuadVertices] = {0.0f, 1.0f, 0.0f, 1.0f};
// Corner 2, for example, gets U 0 and V 1; the positions in a Quad have to follow the same order,
// or the image comes out twisted.
constexpr float kCornerV[kQuadVertices] = {0.0f, 0.0f, 1.0f, 1.0f};

// The fast-forward icon: (64, 496) to (224, 656) in white.
constexpr float kIconLeft = 64.0f;
constexpr float kIconTop = 496.0f;
constexpr float kIconEdge = 160.0f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The material's slot holds the texture, or nothing for none.
void PutTexture(ShaderMaterial& material, std::int32_t slot, PostProcessor::Texture* texture)
{
    if (texture != nullptr)
        material.SetTexture(texture, slot);
    else
        material.ReleaseTexture(slot);
}
} // namespace

// The passes depend on each other's output: depth of field, when enabled, makes the image that
// both bloom and postmix read, postmix also samples the blurred target that bloom leaves behind,
// and the icon comes last so that it lies on top. No path returns between Apply and Restore of the
// states group.
void PostProcessor::Render()
{
    const RenderState noDepthTest = RenderState::PushZEnable(0);
    const RenderState noDepthWrite = RenderState::PushZWriteEnable(0);
    RenderStatesGroup* downsampling = RenderStatesGroups::Get(RenderStatesGroups::DownsamplingGroup);
    downsampling->Apply();

    Texture* scene = m_sceneTarget->GetTexture();
    // The depth target is touched only when depth of field is on; otherwise the later passes read
    // the plain scene texture.
    Texture* depth = m_dofEnabled ? m_depthTarget->GetTexture() : nullptr;
    Texture* source = scene;
    if (m_dofEnabled)
    {
        RenderDepthOfField(scene, depth);
        source = m_intermediateTarget->GetTexture();
    }
    RenderBloom(source);
    RenderPostmix(source);
    RenderFastForwardIcon();

    downsampling->Restore();
}

// Draws the scene into DOF_0 and DOF_1, combines those into DOF_2, then refills DOF_1 from DOF_0.
// The mix of scene, DOF_1, DOF_2 and depth ends up in the intermediate target, where Render picks
// it up.
void PostProcessor::RenderDepthOfField(Texture* scene, Texture* depth)
{
    Texture* dof0 = m_targets[TARGET_DOF_0]->GetTexture();
    Texture* dof1 = m_targets[TARGET_DOF_1]->GetTexture();
    Texture* dof2 = m_targets[TARGET_DOF_2]->GetTexture();
    PushCamera(m_dofCamera.get());
    PutTexture(*m_materials[PASS_DOF_U], 0, scene);
    DrawPass(PASS_DOF_U, *m_targets[TARGET_DOF_0], m_dofQuad);
    PutTexture(*m_materials[PASS_DOF_DR], 0, scene);
    DrawPass(PASS_DOF_DR, *m_targets[TARGET_DOF_1], m_dofQuad);
    // This pass has to run before DOF_1 is drawn a second time, since it reads the contents made
    // straight from the scene.
    PutTexture(*m_materials[PASS_DOF_DL], 0, dof0);
    PutTexture(*m_materials[PASS_DOF_DL], 1, dof1);
    DrawPass(PASS_DOF_DL, *m_targets[TARGET_DOF_2], m_dofQuad);
    // The same material serves twice, so its slot 0 has to be switched from the scene to DOF_0.
    PutTexture(*m_materials[PASS_DOF_DR], 0, dof0);
    DrawPass(PASS_DOF_DR, *m_targets[TARGET_DOF_1], m_dofQuad);
    PopCamera();

    ShaderMaterial& mix = *m_materials[PASS_DOF_X];
    PutTexture(mix, 0, scene);
    PutTexture(mix, 1, dof1);
    PutTexture(mix, 2, dof2);
    PutTexture(mix, 3, depth);
    DrawPass(PASS_DOF_X, *m_intermediateTarget, m_fullQuad);
}

// Each pass samples the target filled just before it: source to PREMIX, PREMIX to BLUR_H, BLUR_H
// to BLUR_V. The result stays in BLUR_V for RenderPostmix.
void PostProcessor::RenderBloom(Texture* source)
{
    PushCamera(m_blurCamera.get());
    PutTexture(*m_materials[PASS_PREMIX], 0, source);
    DrawPass(PASS_PREMIX, *m_targets[TARGET_PREMIX], m_blurQuad);
    PutTexture(*m_materials[PASS_BLUR_H], 0, m_targets[TARGET_PREMIX]->GetTexture());
    DrawPass(PASS_BLUR_H, *m_targets[TARGET_BLUR_H], m_blurQuad);
    PutTexture(*m_materials[PASS_BLUR_V], 0, m_targets[TARGET_BLUR_H]->GetTexture());
    DrawPass(PASS_BLUR_V, *m_targets[TARGET_BLUR_V], m_blurQuad);
    PopCamera();
}

void PostProcessor::RenderPostmix(Texture* source)
{
    ShaderMaterial& postmix = *m_materials[PASS_POSTMIX];
    PutTexture(postmix, 0, source);
    PutTexture(postmix, 1, m_targets[TARGET_BLUR_V]->GetTexture());
    // The chain ends in the device context's buffer instead of a RenderTarget, so this pass calls
    // DrawQuad itself rather than going through DrawPass.
    const RenderBuffer backBuffer(*RenderDevice::GetInstance()->GetContext());
    DrawQuad(m_shaders[PASS_POSTMIX], &postmix, m_fullQuad);
}

void PostProcessor::RenderFastForwardIcon()
{
    const RenderBuffer backBuffer(*RenderDevice::GetInstance()->GetContext());
    if (!ServiceSlot<FastForwardState>::Get().IsActive())
        return;
    // Blends icon colour times alpha with image times one minus alpha: at an alpha of 0.25, three
    // quarters of the image remain.
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState source = RenderState::PushSrcBlend(D3DBLEND_SRCALPHA);
    const RenderState destination = RenderState::PushDestBlend(D3DBLEND_INVSRCALPHA);
    ImmediateDrawTexturedRect(kIconLeft, kIconTop, kIconEdge, kIconEdge, kWhite, m_iconTexture);
}

void PostProcessor::DrawPass(Pass pass, RenderTarget& target, const Quad& quad)
{
    // A named local, so that the binding object lives until the quad has been drawn.
    const RenderBuffer binding(target, 0);
    DrawQuad(m_shaders[pass], m_materials[pass], quad);
}

void PostProcessor::DrawQuad(Shader* shader, ShaderMaterial* material, const Quad& quad)
{
    auto* vertices = static_cast<PositionUvVertex*>(ImmediatePrimitive::Begin(shader, material, m_quadDeclaration,
                                                                         D3DPT_TRIANGLESTRIP, kQuadVertices,
                                                                         kQuadTriangles));
    // No vertex memory when the batch's scratch cannot be allocated: writing would go through null.
    if (vertices == nullptr)
        return;
    for (std::int32_t corner = 0; corner < kQuadVertices; ++corner)
        vertices[corner] = PositionUvVertex{quad[corner].x, quad[corner].y, quad[corner].z, kCornerU[corner], kCornerV[corner]};
    ImmediatePrimitive::End();
}

// Time is added before the clock is read, and only the fraction of speed times clock is passed on:
// speed 0.3 at clock 5 gives 1.5, hence offset 0.5. While fast-forward is active, strength 1
// replaces the configured one in the material; the setting itself stays unchanged.
void PostProcessor::UpdateFastForward(float dt)
{
    FastForwardState& state = ServiceSlot<FastForwardState>::Get();
    state.AddTime(dt);
    const float t = state.GetClock();
    // fmod keeps the sign of its first argument, so a backward speed gives offsets in (-1, 0].
    m_materials[PASS_POSTMIX]->SetVector4(
        "ffwdParams2", Vector4(m_ffwdParams2.x, state.IsActive() ? 1.0f : m_ffwdParams2.y,
                               std::fmod(m_ffwdParams1.z * t, 1.0f), std::fmod(m_ffwdParams1.w * t, 1.0f)));
}
