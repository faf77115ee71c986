#pragma once

#include "models/deformation/ModelMeshBinding.h"

// Deforms a skinned mesh at once on the calling thread: locks the mesh's vertex buffer for writing
// (waiting while a draw or another writer holds it), skins the model file's bind-pose vertices under the
// pose into it and unlocks it. A binding without a mesh deformer or a vertex buffer is left as it is.
//
//   Gr2Deformer deformer;
//   binding.SetDeformer(&deformer, false);
class Gr2Deformer : public ModelMeshBinding::Deformer
{
public:
    void Deform(ModelMeshBinding& binding, WorldPose& pose) override;

    // Skins the binding's vertices under the pose into destination, which holds the mesh's vertex
    // buffer layout for every vertex. Nothing for a binding without a mesh deformer, or a pose that lacks
    // bones of the binding's skeleton or their composite matrices.
    static void Skin(const ModelMeshBinding& binding, const WorldPose& pose, void* destination);
};
