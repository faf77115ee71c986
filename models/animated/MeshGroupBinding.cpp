#include "models/animated/MeshGroupBinding.h"

#include "foundation/math/AxisAlignedBox.h"
#include "models/deformation/ModelMeshBinding.h"
#include "models/deformation/ModelMeshBindingList.h"
#include "models/gr2/Gr2File.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"

#include <cstdint>

void BindGroupMeshes(MeshGroup& group, const ModelData& model, const MeshLoadOptions* options,
                     ModelMeshBindingList& bindings)
{
    // The group leaves out mesh bindings without a mesh, so its meshes are counted apart from the model's.
    std::uint32_t groupIndex = 0;
    for (std::int32_t m = 0; m < model.GetMeshCount(); ++m)
    {
        const MeshData source = model.GetMesh(m);
        if (!source.IsValid())
            continue;
        bindings.Add(new ModelMeshBinding(group.GetMesh(groupIndex++), source, model, options));
    }
}

void AddBoundMesh(MeshGroup& group, ModelMeshBindingList& bindings, const MeshData& source, const ModelData& model,
                  const MeshLoadOptions* options)
{
    MaterialShaderAssembly::Description description;
    Mesh* mesh = source.Instantiate(description, options);
    // A mesh made from the file has an empty box, and a loader that adds meshes recomputes the group's box
    // from theirs once all are in (ModelUtil::LoadStateGraphModels): bounded here in the model's rest
    // pose like the model's own meshes, so that the final recompute holds the added mesh too.
    mesh->SetBoundingBox(model.ComputeMeshBounds(source));
    group.AddMesh(mesh);
    bindings.Add(new ModelMeshBinding(mesh, source, model, options));
    mesh->Release();
}

void FitGroupToBindings(MeshGroup& group, ModelMeshBindingList& bindings, const WorldPose& pose)
{
    AxisAlignedBox box;
    bindings.GetBounds(&pose, box);
    group.SetBoundingBox(box);
}
