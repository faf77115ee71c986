// Drawing the audience: the six spectator images into the pre-render target, the queued item and the
// seats themselves when the queue reaches it.
#include "world/stage/Audience.h"

#include "models/meshes/MeshGroupInstance.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/device/RenderTarget.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"

namespace
{
constexpr std::int32_t kAudienceTargetSlot = 0;
constexpr std::uint32_t kAudienceClearAll = 7;
// Transparent black as 0xRRGGBBAA.
constexpr std::uint32_t kAudienceClearColour = 0x00000000u;
constexpr float kPrerenderScaleX = 28.0f;
constexpr float kPrerenderScaleY = 16.0f;
// These centres pair with the atlas rectangles CreateDrawResources computes: both place index k in
// column k % 3 and row k / 3. Moving one without the other makes far seats sample the wrong part
// of the target.
constexpr float kPrerenderFirstX = 88.0f;
constexpr float kPrerenderStepX = 168.0f;
constexpr float kPrerenderUpperY = 64.0f;
constexpr float kPrerenderLowerY = 320.0f;
constexpr float kPrerenderDepth = 10.0f;
// A strip of n vertices makes n - 2 triangles, so this count and the next change together.
constexpr std::int32_t kSeatQuadVertices = 4;
constexpr std::int32_t kSeatQuadTriangles = 2;

// Pushes a world matrix for one block and pops it at the block's end; copying is deleted because a
// copy would pop a second time.
class AudienceWorldScope
{
public:
    explicit AudienceWorldScope(const Matrix4& matrix) { MatrixStack::GetInstance()->PushWorld(matrix); }
    ~AudienceWorldScope() { MatrixStack::GetInstance()->PopWorld(); }
    AudienceWorldScope(const AudienceWorldScope&) = delete;
    AudienceWorldScope& operator=(const AudienceWorldScope&) = delete;
};
} // namespace

// Scales a member and moves it to its atlas cell, with the translation in the fourth column. Index
// 4 is column 1 of the second row: x = 88 + 168 * 1 = 256, y = 320.
Matrix4 Audience::PrerenderMatrix(std::int32_t index)
{
    const float x = kPrerenderFirstX + kPrerenderStepX * static_cast<float>(index % 3);
    const float y = index < 3 ? kPrerenderUpperY : kPrerenderLowerY;
    return Matrix4(kPrerenderScaleX, 0.0f, 0.0f, x, 0.0f, kPrerenderScaleY, 0.0f, y, 0.0f, 0.0f, 1.0f, kPrerenderDepth,
                   0.0f, 0.0f, 0.0f, 1.0f);
}

// Position j in m_prerender is also the cell number that seats hold in atlasCell.
// BuildPrerenderList wraps those numbers to the count of listed members, so a cell left empty here
// is not picked by a seat.
void Audience::Prerender()
{
    if (m_target == nullptr)
        return;
    {
        const RenderBuffer target(*m_target, kAudienceTargetSlot);
        PushCamera(m_camera.get());
        const RenderState culling = RenderState::PushCullMode(D3DCULL_CW);
        RenderDevice::GetInstance()->Clear(kAudienceClearAll, kAudienceClearColour, 1.0f, 0);
        for (std::size_t j = 0; j < m_prerender.size(); ++j)
        {
            const AudienceWorldScope world(PrerenderMatrix(static_cast<std::int32_t>(j)));
            // No seat material is passed, so a far image does not carry the texture picked for the
            // seat that shows it.
            m_prerender[j]->instance->Draw();
        }
        PopCamera();
    }
}

void Audience::Render(const Frustum& frustum)
{
    // Kept as a copy because Draw and IsCulled test against it later, when the queue reaches the
    // item.
    m_frustum = frustum;
    const RenderQueue::ShaderScope shader(m_shader);
    const RenderQueue::MaterialScope material(m_quadMaterial);
    // IsRenderingReflection is the mirror mapper's own name for "a mirror target is being filled".
    // A stage whose data set has no reflections makes no mirror mapper: the audience then draws plainly
    // rather than reading the mapper through null.
    const MirrorMapper* mirrors = MirrorMapper::GetInstance();
    const bool mirrored = mirrors != nullptr && mirrors->IsRenderingReflection();
    RenderStatesGroup* group = RenderStatesGroups::Get(mirrored ? RenderStatesGroups::AudienceMirrorGroup
                                                                : RenderStatesGroups::AlphaTestingDoubleSided);
    const RenderQueue::StatesGroupScope states(group);
    const RenderQueue::ForcedStatesGroupScope forced(group);
    // Must stay inside the lifetime of the scopes above, which end when this method returns.
    RenderQueue::AddKeyedItem(this);
}

bool Audience::IsCulled(const Instance& instance) const
{
    // Static members are never culled seat by seat; only the section test in Draw can skip them.
    return instance.member->kind == MEMBER_DYNAMIC && m_frustum.IsBoxOutside(instance.box);
}

void Audience::Draw(Shader* /*shader*/, ShaderMaterial* /*material*/)
{
    if (m_target == nullptr)
        return;
    for (const SeatGroup& group : m_groups)
    {
        // BuildGroups merged the box of every near and far seat into the group's box, so one test
        // can drop the whole section.
        if (!m_frustum.IsBoxOutside(group.box))
            DrawSection(group, m_shader);
    }
}

// Near seats draw their member's shared geometry with their own material, so seats with the same
// member also share its pose. Far seats draw one quad each from the pre-rendered target.
void Audience::DrawSection(const SeatGroup& group, Shader* shader)
{
    for (const Instance* instance : group.nearSeats)
    {
        if (IsCulled(*instance))
            continue;
        const AudienceWorldScope world(instance->world);
        for (const std::unique_ptr<ModelUtil::BasicDrawCall>& call : instance->member->drawCalls)
            shader->DrawIndexed(instance->material, call->geometry);
    }
    // CreateDrawResources makes the quad material without a texture; it has to be set before the
    // first far quad.
    m_quadMaterial->SetTexture(m_target->GetTexture(), 0);
    for (const Instance* instance : group.farSeats)
    {
        if (IsCulled(*instance))
            continue;
        const AudienceWorldScope world(instance->world);
        auto* vertices = static_cast<QuadVertex*>(ImmediatePrimitive::Begin(
            shader, m_quadMaterial, m_declaration, D3DPT_TRIANGLESTRIP, kSeatQuadVertices, kSeatQuadTriangles));
        // Begin answers null when it has no memory for the vertices: writing them would go through it.
        if (vertices != nullptr)
        {
            // The cell holds two u values, then two v values. Cell 4 is {0.33, 0.66, 0.5, 1.0}:
            // the two lower corners take v = 0.5 and the two upper ones v = 1.0, while u
            // alternates in the order of the quad corners.
            const float* cell = m_atlas[instance->atlasCell];
            const float u[kSeatQuadVertices] = {cell[0], cell[1], cell[0], cell[1]};
            const float v[kSeatQuadVertices] = {cell[2], cell[2], cell[3], cell[3]};
            for (std::int32_t i = 0; i < kSeatQuadVertices; ++i)
                vertices[i] = {m_quadCorners[i].x, m_quadCorners[i].y, m_quadCorners[i].z, u[i], v[i]};
        }
        // Runs even when Begin gave no memory, so each Begin keeps its matching End.
        ImmediatePrimitive::End();
    }
}
