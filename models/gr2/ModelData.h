#pragma once

#include "models/gr2/Gr2Resource.h"

#include <cstdint>

class AxisAlignedBox;
class Matrix4;
class MeshGroup;
class Transform;
struct MeshLoadOptions;

// A handle to one model of a loaded file (with a counted reference on the file) and what the game asks of
// it: its name, its skeleton's bones by index and name, their rest matrices, the model's initial placement,
// its meshes and their bounds. Bone indexes are the caller's to keep inside the skeleton. Matrices come in
// the engine's layout (column vectors).
//
//   ModelData hero = file->GetModel(0);
//   const std::int32_t head = hero.FindBoneIndex("Head");
//   Matrix4 rest;
//   if (head >= 0) hero.GetBoneWorldRestMatrix(head, rest);
class ModelData : public Gr2Resource<Gr2File, anim::model>
{
public:
    using Gr2Resource::Gr2Resource;

    const char* GetName() const;
    // Bones of the skeleton (0 without one).
    std::int32_t GetBoneCount() const;
    // The meshes the model is bound to (0 when the file names a count without bindings).
    std::int32_t GetMeshCount() const;
    // The mesh of binding index, holding a reference on this model's file; an empty handle for an index
    // outside the bindings.
    MeshData GetMesh(std::int32_t index) const;

    // The first bone whose name equals the name byte for byte ("head" does not find "Head"); -1 for none.
    std::int32_t FindBoneIndex(const char* name) const;
    const char* GetBoneName(std::int32_t boneIndex) const;
    // -1 for a root.
    std::int32_t GetBoneParent(std::int32_t boneIndex) const;
    // The bone's rest transform relative to its parent, and composed up its parent chain.
    void GetBoneLocalRestMatrix(std::int32_t boneIndex, Matrix4& out) const;
    void GetBoneWorldRestMatrix(std::int32_t boneIndex, Matrix4& out) const;

    void GetInitialPlacement(Transform& out) const;
    void GetInitialPlacementMatrix(Matrix4& out) const;

    // The bounds of the mesh in the model's rest pose: the box of every bone binding (found by bone name;
    // names the skeleton lacks are skipped) through its bone's world rest matrix, then through the initial
    // placement when that has any part set. A mesh without bone bindings gives the empty box.
    AxisAlignedBox ComputeMeshBounds(const MeshData& mesh) const;

    // A new mesh group (count 1, the caller's) named after the model with an engine mesh for each of its
    // meshes (MeshData::Instantiate), each bounded by ComputeMeshBounds; a binding without a mesh is
    // logged and left out. Options may be null.
    MeshGroup* InstantiateMeshGroup(const MeshLoadOptions* options) const;
};
