/*
 * Manages what a mesh owns and passes changes on to the objects around it. Buffers and primitive
 * groups are stored with a count taken on entry and given back in the destructor, while instances
 * are plain pointers that add and remove themselves.
 */
#include "models/meshes/Mesh.h"

#include "models/meshes/HeldReference.h"
#include "models/meshes/MeshInstance.h"
#include "models/meshes/PrimitiveGroup.h"
#include "render/device/IndexBuffer.h"
#include "render/device/ReleaseObject.h"
#include "render/device/VertexBuffer.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>

Mesh::~Mesh()
{
    ReleaseObject(m_indexBuffer);
    ReleaseObject(m_vertexBuffer);
    for (PrimitiveGroup* group : m_primitiveGroups)
        group->Release();
}

void Mesh::SetVertexBuffer(VertexBuffer* buffer)
{
    HoldReference(m_vertexBuffer, buffer);
}

void Mesh::SetIndexBuffer(IndexBuffer* buffer)
{
    HoldReference(m_indexBuffer, buffer);
}

void Mesh::PropagateTransform()
{
    // Overwrites whatever transform an instance was given on its own. SetTransform on the mesh
    // does not reach existing instances until this runs.
    for (MeshInstance* instance : m_instances)
        instance->SetTransform(m_transform);
}

void Mesh::AddPrimitiveGroup(PrimitiveGroup* group)
{
    group->AddReference();
    m_primitiveGroups.push_back(group);
}

void Mesh::SetMaterialOnAllGroups(ShaderMaterial* material)
{
    for (PrimitiveGroup* group : m_primitiveGroups)
    {
        // The group's setter takes over a count instead of adding one, so each group needs its
        // own: three groups raise the material's count by three.
        if (material != nullptr)
            material->AddReference();
        group->SetMaterial(material);
    }
}

void Mesh::SetShaderOnAllGroups(Shader* shader)
{
    for (PrimitiveGroup* group : m_primitiveGroups)
    {
        if (shader != nullptr)
            shader->AddReference();
        group->SetShader(shader);
    }
}

void Mesh::AddInstance(MeshInstance* instance)
{
    m_instances.push_back(instance);
}

void Mesh::RemoveInstance(MeshInstance* instance)
{
    // An unregistered pointer leaves the list as it is; erasing keeps the others in registration
    // order.
    const auto found = std::find(m_instances.begin(), m_instances.end(), instance);
    if (found != m_instances.end())
        m_instances.erase(found);
}

std::unique_ptr<MeshInstance> Mesh::CreateInstance()
{
    return std::make_unique<MeshInstance>(*this);
}
