#pragma once

class MeshData;
class MeshGroup;
class ModelData;
class ModelMeshBindingList;
class WorldPose;
struct MeshLoadOptions;

// The drawable half of an animated model, shared by both kinds of animated group: a model's mesh group and
// one ModelMeshBinding per mesh of it, which makes the mesh follow the pose (rigid meshes their bone,
// skinned meshes by deformation). Meshes of other files can be added and follow the model's skeleton too.
//
//   BindGroupMeshes(*group, hero, &options, bindings);
//   bindings.Deform(*world);
//   FitGroupToBindings(*group, bindings, *world);

// One binding per mesh of the group, made with the options (which may be null).
void BindGroupMeshes(MeshGroup& group, const ModelData& model, const MeshLoadOptions* options,
                     ModelMeshBindingList& bindings);
// Instantiates the mesh with an empty material description, adds it to the group and binds it to the
// model's skeleton with the options (which may be null).
void AddBoundMesh(MeshGroup& group, ModelMeshBindingList& bindings, const MeshData& source, const ModelData& model,
                  const MeshLoadOptions* options);
// The group's box becomes the union of every mesh's bone boxes under the pose.
void FitGroupToBindings(MeshGroup& group, ModelMeshBindingList& bindings, const WorldPose& pose);
