#pragma once

#include "foundation/core/NonCopyable.h"
#include "models/deformation/ModelMeshBindingList.h"

class MeshData;
class MeshGroup;
class ModelData;
class WorldPose;
struct MeshLoadOptions;

// The drawable half of an animated model: the model's mesh group and one ModelMeshBinding per mesh of it,
// which makes the mesh follow the pose (rigid meshes their bone, skinned meshes by deformation). Meshes of
// other files can be added and follow the model's skeleton too. Holds one count on the group.
//
//   BoundMeshGroup meshes(hero, &options, &options);
//   meshes.Deform(*world);
//   meshes.UpdateBoundingBox(*world);
class BoundMeshGroup : public NonCopyable
{
public:
    // The group is made with groupOptions (buffers), the bindings with bindingOptions (deformation);
    // either may be null. A model without mesh bindings gives an empty group and no bindings.
    BoundMeshGroup(const ModelData& model, const MeshLoadOptions* groupOptions, const MeshLoadOptions* bindingOptions);
    ~BoundMeshGroup();

    MeshGroup* GetMeshGroup() const { return m_group; }
    ModelMeshBindingList& GetBindings() { return m_bindings; }

    // Instantiates the mesh with an empty material description, adds it to the group and binds it to the
    // model's skeleton with the options (which may be null).
    void AddMesh(const MeshData& source, const ModelData& model, const MeshLoadOptions* options);
    void Deform(WorldPose& pose) { m_bindings.Deform(pose); }
    // The group's box becomes the union of every mesh's bone boxes under the pose.
    void UpdateBoundingBox(const WorldPose& pose);

private:
    MeshGroup* m_group;
    ModelMeshBindingList m_bindings;
};
