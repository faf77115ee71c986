#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "models/deformation/ModelMeshBindingList.h"
#include "models/sampling/AnimationSampler.h"

class LocalPose;
class MeshData;
class MeshGroup;
class WorldPose;
struct MeshLoadOptions;

// A model that moves by the animations its owner plays on its AnimationSampler: the model's mesh group,
// the sampler, the local and world poses it samples into and one binding per mesh that makes the mesh
// follow the world pose. Characters, audience members and the minigame intro own one each (counted);
// every frame the owner calls Update, then UpdateBoundingBox when it needs the box, and draws the group
// through a MeshGroupInstance. With asynchronous deformation in the options the skinning of Update runs
// on the deformation worker; drawing the mesh waits for it.
//
//   auto* hero = new MeshGroupAnimator(model, nullptr, nullptr, &options);
//   hero->GetSampler().AddControl(walk);
//   hero->Update(frameSeconds);
//   hero->UpdateBoundingBox();
//   hero->Release();
class MeshGroupAnimator : public ReferenceCounted, public NonCopyable
{
public:
    // Poses given are shared (one more count each); missing ones are made for the model's bones. Options
    // (buffers and deformation) may be null.
    MeshGroupAnimator(const ModelData& model, LocalPose* localPose, WorldPose* worldPose,
                      const MeshLoadOptions* options);
    ~MeshGroupAnimator() override;

    // Advances the sampler's clock by dt seconds, samples both poses and makes the meshes follow.
    virtual void Update(float dt);
    // The group's box becomes the bounds of its meshes under the current world pose.
    void UpdateBoundingBox();

    AnimationSampler& GetSampler() { return m_sampler; }
    MeshGroup* GetMeshGroup() const { return m_meshGroup; }
    ModelMeshBindingList& GetBindings() { return m_bindings; }
    LocalPose* GetLocalPose() const { return m_localPose; }
    WorldPose* GetWorldPose() const { return m_worldPose; }

    // Adds a mesh of another file to the group, following this model's skeleton.
    void AddMesh(const MeshData& source, const MeshLoadOptions* options);

private:
    MeshGroup* m_meshGroup;
    // The bindings read the model's data through the sampler's handle, which may be the file's last
    // holder: declared after the sampler, they are deleted while the file is still loaded.
    AnimationSampler m_sampler;
    ModelMeshBindingList m_bindings;
    WorldPose* m_worldPose;
    LocalPose* m_localPose;
};
