/*
 * Builds one mesh instance for each mesh of a group and forwards drawing, material, shader and
 * draw-call requests to them in list order. The instances are owned here, while the group is
 * shared through a count.
 */
#include "models/meshes/MeshGroupInstance.h"

#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshInstance.h"

MeshGroupInstance::MeshGroupInstance(MeshGroup& group) : m_group(&group)
{
    m_group->AddReference();
    // The list is fixed here: a mesh added to the group later gets no instance in this object.
    m_meshInstances.reserve(group.GetMeshCount());
    for (std::uint32_t index = 0; index < group.GetMeshCount(); ++index)
        m_meshInstances.push_back(group.GetMesh(index)->CreateInstance());
}

MeshGroupInstance::~MeshGroupInstance()
{
    // Members are destroyed only after the destructor body, so without this the mesh instances
    // would outlive the count on the group.
    m_meshInstances.clear();
    m_group->Release();
}

const String& MeshGroupInstance::GetName() const
{
    return m_group->GetName();
}

void MeshGroupInstance::Draw() const
{
    for (const std::unique_ptr<MeshInstance>& instance : m_meshInstances)
        instance->Draw();
}

void MeshGroupInstance::SetMaterial(ShaderMaterial* material)
{
    for (const std::unique_ptr<MeshInstance>& instance : m_meshInstances)
        instance->SetMaterial(material);
}

void MeshGroupInstance::SetShader(Shader* shader)
{
    for (const std::unique_ptr<MeshInstance>& instance : m_meshInstances)
        instance->SetShader(shader);
}

void MeshGroupInstance::SetShaderByName(const String& name)
{
    for (const std::unique_ptr<MeshInstance>& instance : m_meshInstances)
        instance->SetShaderByName(name);
}

void MeshGroupInstance::AppendDrawCalls(ModelUtil::DrawCallList& calls) const
{
    for (const std::unique_ptr<MeshInstance>& instance : m_meshInstances)
        instance->AppendDrawCalls(calls);
}
