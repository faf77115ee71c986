#include "models/animated/BoundMeshGroup.h"

#include "foundation/math/AxisAlignedBox.h"
#include "models/deformation/ModelMeshBinding.h"
#include "models/gr2/Gr2File.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"

BoundMeshGroup::BoundMeshGroup(const ModelData& model, const MeshLoadOptions* groupOptions,
                               const MeshLoadOptions* bindingOptions)
    : m_group(model.InstantiateMeshGroup(groupOptions))
{
    // The group leaves out mesh bindings without a mesh, so its meshes are counted apart from the model's.
    std::uint32_t groupIndex = 0;
    for (std::int32_t m = 0; m < model.GetMeshCount(); ++m)
    {
        const MeshData source = model.GetMesh(m);
        if (!source.IsValid())
            continue;
        m_bindings.Add(new ModelMeshBinding(m_group->GetMesh(groupIndex++), source, model, bindingOptions));
    }
}

BoundMeshGroup::~BoundMeshGroup()
{
    m_group->Release();
}

void BoundMeshGroup::AddMesh(const MeshData& source, const ModelData& model, const MeshLoadOptions* options)
{
    MaterialShaderAssembly::Description description;
    Mesh* mesh = source.Instantiate(description, options);
    // Bounded in the model's rest pose like the model's own meshes, so that the group's box can hold it.
    mesh->SetBoundingBox(model.ComputeMeshBounds(source));
    m_group->AddMesh(mesh);
    m_bindings.Add(new ModelMeshBinding(mesh, source, model, options));
    mesh->Release();
}

void BoundMeshGroup::UpdateBoundingBox(const WorldPose& pose)
{
    AxisAlignedBox box;
    m_bindings.GetBounds(&pose, box);
    m_group->SetBoundingBox(box);
}
