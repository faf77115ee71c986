/*
 * Drives a model's meshes from a state graph. Each Update passes the pose from sampler to world
 * pose to bindings, and the bounding box is fitted to the pose last sampled. An added mesh joins
 * the same bindings, so later Updates cover it too.
 */
#include "models/animated/MeshGroupStateGraph.h"

#include "models/animated/MeshGroupBinding.h"
#include "models/meshes/HeldReference.h"
#include "models/meshes/MeshGroup.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/WorldPose.h"

MeshGroupStateGraph::MeshGroupStateGraph(StateGraphData& data, const ModelData& model, WorldPose* worldPose,
                                         const MeshLoadOptions* options, PoseCache* poseCache,
                                         const char* animationSetName)
    : m_worldPose(ShareOrCreate(worldPose, model.GetBoneCount())),
      m_meshGroup(model.InstantiateMeshGroup(options)),
      m_sampler(data, model, animationSetName),
      m_poseCache(ShareOrCreate(poseCache))
{
    // Passing the options here would put skinned meshes on the AsyncDeformer whenever asyncDeform
    // is set.
    BindGroupMeshes(*m_meshGroup, model, nullptr, m_bindings);
}

MeshGroupStateGraph::~MeshGroupStateGraph()
{
    // The bindings are destroyed after this body; each holds its own count on its mesh.
    m_meshGroup->Release();
    m_worldPose->Release();
    // PoseCache::Release gives back a pose; the count is the base's.
    m_poseCache->ReferenceCounted::Release();
}

void MeshGroupStateGraph::Update(float dt)
{
    m_sampler.Update(dt);
    m_sampler.Sample(*m_worldPose, *m_poseCache, nullptr);
    // Must follow Sample, or the meshes would show the previous pose.
    m_bindings.Deform(*m_worldPose);
}

void MeshGroupStateGraph::UpdateBoundingBox()
{
    FitGroupToBindings(*m_meshGroup, m_bindings, *m_worldPose);
}

void MeshGroupStateGraph::AddMesh(const MeshData& source, const MeshLoadOptions* options)
{
    AddBoundMesh(*m_meshGroup, m_bindings, source, m_sampler.GetModel(), options);
}
