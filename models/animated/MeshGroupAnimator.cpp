#include "models/animated/MeshGroupAnimator.h"

#include "models/meshes/HeldReference.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"

MeshGroupAnimator::MeshGroupAnimator(const ModelData& model, LocalPose* localPose, WorldPose* worldPose,
                                     const MeshLoadOptions* options)
    : m_sampler(model),
      m_meshes(model, options, options),
      m_worldPose(ShareOrCreate(worldPose, model.GetBoneCount())),
      m_localPose(ShareOrCreate(localPose, model.GetBoneCount()))
{
}

MeshGroupAnimator::~MeshGroupAnimator()
{
    m_localPose->Release();
    m_worldPose->Release();
}

void MeshGroupAnimator::Update(float dt)
{
    m_sampler.SetClock(m_sampler.GetClock() + dt);
    m_sampler.Sample(*m_localPose, *m_worldPose);
    m_meshes.Deform(*m_worldPose);
}

void MeshGroupAnimator::UpdateBoundingBox()
{
    m_meshes.UpdateBoundingBox(*m_worldPose);
}

void MeshGroupAnimator::AddMesh(const MeshData& source, const MeshLoadOptions* options)
{
    m_meshes.AddMesh(source, m_sampler.GetModel(), options);
}
