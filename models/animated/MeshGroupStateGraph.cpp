#include "models/animated/MeshGroupStateGraph.h"

#include "models/meshes/HeldReference.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/WorldPose.h"

MeshGroupStateGraph::MeshGroupStateGraph(StateGraphData& data, const ModelData& model, WorldPose* worldPose,
                                         const MeshLoadOptions* options, PoseCache* poseCache,
                                         const char* animationSetName)
    : m_worldPose(ShareOrCreate(worldPose, model.GetBoneCount())),
      m_sampler(data, model, animationSetName),
      m_meshes(model, options, nullptr),
      m_poseCache(ShareOrCreate(poseCache))
{
}

// The group is released with its bindings, after this body (they are one member, see the header).
MeshGroupStateGraph::~MeshGroupStateGraph()
{
    m_worldPose->Release();
    // PoseCache::Release gives back a pose; the count is the base's.
    m_poseCache->ReferenceCounted::Release();
}

void MeshGroupStateGraph::Update(float dt)
{
    m_sampler.Update(dt);
    m_sampler.Sample(*m_worldPose, *m_poseCache, nullptr);
    m_meshes.Deform(*m_worldPose);
}

void MeshGroupStateGraph::UpdateBoundingBox()
{
    m_meshes.UpdateBoundingBox(*m_worldPose);
}

void MeshGroupStateGraph::AddMesh(const MeshData& source, const MeshLoadOptions* options)
{
    m_meshes.AddMesh(source, m_sampler.GetModel(), options);
}
