#include "models/meshes/PrimitiveGroupInstance.h"

#include "models/meshes/HeldReference.h"
#include "models/meshes/PrimitiveGroup.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/ReleaseObject.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"

namespace
{
// Every input the shader's vertex program reads is in the element list (same usage and usage index);
// a shader that names none passes.
bool HasInputsOf(const Shader& shader, const VertexElementList& elements)
{
    const VertexElementList* inputs = shader.GetVertexElements();
    if (inputs == nullptr)
        return true;
    for (const VertexElement& input : inputs->GetElements())
    {
        if (!elements.Has(input.usage, input.usageIndex))
            return false;
    }
    return true;
}
} // namespace

PrimitiveGroupInstance::PrimitiveGroupInstance(PrimitiveGroup& group) : m_group(&group)
{
    m_group->AddReference();
    HoldReference(m_material, group.GetMaterial());
    HoldReference(m_shader, group.GetShader());
}

PrimitiveGroupInstance::~PrimitiveGroupInstance()
{
    m_group->Release();
    ReleaseObject(m_material);
    ReleaseObject(m_shader);
}

void PrimitiveGroupInstance::SetMaterial(ShaderMaterial* material)
{
    HoldReference(m_material, material);
}

void PrimitiveGroupInstance::SetShader(Shader* shader)
{
    HoldReference(m_shader, shader);
}

void PrimitiveGroupInstance::SetShaderByName(const String& name)
{
    TakeOverReference(m_shader, ShaderManager::GetInstance()->GetShader(name));
}

void PrimitiveGroupInstance::Draw(const DrawIndexedPrimitiveDesc& meshContext) const
{
    // Each part draws from its group's own index buffer or, without one, the mesh's. Letting one part's
    // own buffer stay in the context for the parts after it would draw their index ranges out of the
    // wrong buffer: wrong triangles, or indexes past the end of a shorter buffer.
    const DrawIndexedPrimitiveDesc context = m_group->GetDrawContext(*meshContext.vertexBuffer, meshContext.indexBuffer);
    if (Shader* shader = ShaderFor(*meshContext.vertexBuffer))
        shader->DrawIndexed(m_material, context);
}

Shader* PrimitiveGroupInstance::ShaderFor(const VertexBuffer& vertices) const
{
    // A part can be left without a shader (a material routine that builds the material but no shader, a
    // caller that sets none); asking it for its inputs would dereference null and end the game mid-frame.
    // The error colour draws it instead, so the part that lacks its shader is plain to see.
    if (m_shader != nullptr && HasInputsOf(*m_shader, vertices.GetElements()))
        return m_shader;
    return ShaderManager::GetInstance()->GetMissingShader();
}
