/*
 * Draws a mesh with a transform, materials and shaders of its own. The constructor registers with
 * the mesh and makes one part per primitive group; setters go to the parts. Geometry leaves by two
 * routes: Draw renders at once through the matrix stack, and AppendDrawCalls records calls for
 * later.
 */
#include "models/meshes/MeshInstance.h"

#include "models/meshes/Mesh.h"
#include "models/meshes/PrimitiveGroup.h"
#include "models/meshes/PrimitiveGroupInstance.h"
#include "render/device/VertexBuffer.h"
#include "render/shaders/MatrixStack.h"

MeshInstance::MeshInstance(Mesh& mesh) : m_mesh(&mesh), m_transform(mesh.GetTransform())
{
    m_mesh->AddReference();
    m_mesh->AddInstance(this);
    m_parts.reserve(mesh.GetPrimitiveGroupCount());
    for (std::uint32_t index = 0; index < mesh.GetPrimitiveGroupCount(); ++index)
        m_parts.push_back(std::make_unique<PrimitiveGroupInstance>(*mesh.GetPrimitiveGroup(index)));
}

MeshInstance::~MeshInstance()
{
    m_parts.clear();
    // Unregistering comes before the release, which may drop the last count and delete the mesh
    // along with its list.
    m_mesh->RemoveInstance(this);
    m_mesh->Release();
}

const String& MeshInstance::GetName() const
{
    return m_mesh->GetName();
}

Shader* MeshInstance::GetFirstPartShader() const
{
    return m_parts.empty() ? nullptr : m_parts.front()->GetShader();
}

void MeshInstance::SetMaterial(ShaderMaterial* material)
{
    for (const std::unique_ptr<PrimitiveGroupInstance>& part : m_parts)
        part->SetMaterial(material);
}

void MeshInstance::SetShader(Shader* shader)
{
    for (const std::unique_ptr<PrimitiveGroupInstance>& part : m_parts)
        part->SetShader(shader);
}

void MeshInstance::SetShaderByName(const String& name)
{
    for (const std::unique_ptr<PrimitiveGroupInstance>& part : m_parts)
        part->SetShaderByName(name);
}

void MeshInstance::Draw() const
{
    VertexBuffer* vertices = m_mesh->GetVertexBuffer();
    if (vertices == nullptr)
        return;
    MatrixStack& matrices = *MatrixStack::GetInstance();
    // With W on top of the stack and T as the transform, the parts draw under W * T; the pop after
    // the loop restores W.
    matrices.PushWorld(matrices.GetWorld() * m_transform);
    // The parts take only the two buffers from this context. Each builds its own descriptor with
    // its group's type and range, so the zero start and count are never drawn.
    const DrawIndexedPrimitiveDesc context{vertices, m_mesh->GetIndexBuffer(), D3DPT_TRIANGLELIST, 0,
                                           vertices->GetVertexCount(), 0, 0};
    for (const std::unique_ptr<PrimitiveGroupInstance>& part : m_parts)
        part->Draw(context);
    matrices.PopWorld();
}

void MeshInstance::AppendDrawCalls(ModelUtil::DrawCallList& calls) const
{
    VertexBuffer* vertices = m_mesh->GetVertexBuffer();
    // A record's vertex count is read from the vertex buffer, and a record without one would send the
    // scene renderer drawing from no buffer at all; such a mesh draws nothing here, as it does in Draw.
    if (vertices == nullptr)
        return;
    for (const std::unique_ptr<PrimitiveGroupInstance>& part : m_parts)
    {
        const PrimitiveGroup& group = part->GetGroup();
        auto call = std::make_unique<ModelUtil::BasicDrawCall>();
        // The call points at this instance's transform and leaves out the stack's world matrix.
        // The instance must therefore outlive the call, and a later SetTransform shows through it.
        call->worldTransform = &m_transform;
        call->shader = group.GetShader();
        call->material = group.GetMaterial();
        call->geometry = group.GetDrawContext(*vertices, m_mesh->GetIndexBuffer());
        calls.push_back(std::move(call));
    }
}
