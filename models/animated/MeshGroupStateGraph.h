#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "models/deformation/ModelMeshBindingList.h"
#include "models/sampling/StateGraphSampler.h"

class MeshData;
class MeshGroup;
class PoseCache;
class StateGraphData;
class WorldPose;
struct MeshLoadOptions;

// A model that moves by a state graph: the model's mesh group, a StateGraphSampler running one instance
// of the graph on the model, the world pose it samples into through a pose cache, and one binding per
// mesh that makes the mesh follow the pose. The model's own meshes deform at once (their bindings get no
// options; GetBindings().SetDeformer hands them to another deformer); meshes added with AddMesh follow
// their options. Counted; every frame the owner calls Update, then UpdateBoundingBox when it needs the
// box, and draws the group through a MeshGroupInstance.
//
//   auto* hero = new MeshGroupStateGraph(*data, model, nullptr, &options, nullptr, "Base");
//   hero->GetSampler().ChangeState("Walk", nullptr);
//   hero->Update(frameSeconds);
//   hero->Release();
class MeshGroupStateGraph : public ReferenceCounted, public NonCopyable
{
public:
    // A world pose or pose cache given is shared (one more count); missing ones are made. Options (the
    // group's buffers) may be null; the animation set's name may be null (the first set).
    MeshGroupStateGraph(StateGraphData& data, const ModelData& model, WorldPose* worldPose,
                        const MeshLoadOptions* options, PoseCache* poseCache, const char* animationSetName);
    ~MeshGroupStateGraph() override;

    // Advances the graph by dt seconds, samples the world pose and makes the meshes follow.
    virtual void Update(float dt);
    // The group's box becomes the bounds of its meshes under the current world pose.
    void UpdateBoundingBox();

    StateGraphSampler& GetSampler() { return m_sampler; }
    MeshGroup* GetMeshGroup() const { return m_meshGroup; }
    ModelMeshBindingList& GetBindings() { return m_bindings; }
    WorldPose* GetWorldPose() const { return m_worldPose; }
    PoseCache* GetPoseCache() const { return m_poseCache; }

    // Adds a mesh of another file to the group, following this model's skeleton.
    void AddMesh(const MeshData& source, const MeshLoadOptions* options);

private:
    WorldPose* m_worldPose;
    MeshGroup* m_meshGroup;
    // The bindings read the model's data through the sampler's handle, which may be the file's last
    // holder: declared after the sampler, they are deleted while the file is still loaded.
    StateGraphSampler m_sampler;
    ModelMeshBindingList m_bindings;
    PoseCache* m_poseCache;
};
