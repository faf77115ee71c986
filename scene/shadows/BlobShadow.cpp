#include "scene/shadows/BlobShadow.h"

#include "platform/d3d9/D3D9Types.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MatrixStack.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/shadows/BlobShadowData.h"

namespace
{
constexpr std::int32_t kBlobShadowStripVertexCount = 4;
constexpr std::int32_t kBlobShadowStripPrimitiveCount = 2;

struct ShadowVertex
{
    float x, y, z;
    float u, v;
};

bool IsMirrorPass()
{
    const MirrorMapper* mirrors = MirrorMapper::GetInstance();
    return mirrors != nullptr && mirrors->IsRenderingReflection();
}
} // namespace

BlobShadow::BlobShadow(BlobShadowData* data) : m_data(data)
{
    SetMvp(true);
}

BlobShadow::~BlobShadow()
{
    // A shadow goes with its object while the frame's queue may still hold it: expected, so it leaves
    // the queues quietly instead of through the link's warning about a forgotten queued link.
    DetachFromQueues();
}

void BlobShadow::Update(float /*dt*/)
{
    const Quaternion& rotation = m_ownerTransform.GetRotation();
    m_quadTransform = Transform(m_ownerTransform.GetPosition() + rotation.Rotate(m_data->GetOffset()), rotation,
                                m_ownerTransform.GetScale());
}

void BlobShadow::Render()
{
    if (IsMirrorPass() || !(m_data->GetIntensity() > 0.0f))
        return;
    const RenderQueue::ShaderScope shader(m_data->GetShader());
    const RenderQueue::MaterialScope material(m_data->GetShaderMaterial());
    const RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::ShadowGroup));
    RenderQueue::AddKeyedItem(this);
}

void BlobShadow::Draw(Shader* shader, ShaderMaterial* material)
{
    MatrixStack& matrices = *MatrixStack::GetInstance();
    matrices.PushWorld(m_quadTransform.GetMatrix());
    auto* out = static_cast<ShadowVertex*>(ImmediatePrimitive::Begin(
        shader, material, m_data->GetVertexDeclaration(), D3DPT_TRIANGLESTRIP, kBlobShadowStripVertexCount, kBlobShadowStripPrimitiveCount));
    // When the scratch memory cannot grow, writing the vertices would go through a null pointer; End
    // then draws nothing and the shadow is missing for this frame only.
    if (out != nullptr)
    {
        const float x = m_data->GetScale().x / 2.0f;
        const float z = m_data->GetScale().z / 2.0f;
        out[0] = {-x, 0.0f, z, 0.0f, 0.0f};
        out[1] = {x, 0.0f, z, 1.0f, 0.0f};
        out[2] = {-x, 0.0f, -z, 0.0f, 1.0f};
        out[3] = {x, 0.0f, -z, 1.0f, 1.0f};
    }
    ImmediatePrimitive::End();
    matrices.PopWorld();
}
