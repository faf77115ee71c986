#include "models/animated/MeshGroupAnimator.h"

#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"

namespace
{
// The caller's pose with a count of the animator's own, or a new one for the model's bones.
template <typename Pose>
Pose* SharedOrNewPose(Pose* given, const ModelData& model)
{
    if (given == nullptr)
        return new Pose(model.GetBoneCount());
    given->AddReference();
    return given;
}
} // namespace

MeshGroupAnimator::MeshGroupAnimator(const ModelData& model, LocalPose* localPose, WorldPose* worldPose,
                                     const MeshLoadOptions* options)
    : m_sampler(model),
      m_meshes(model, options, options),
      m_localPose(SharedOrNewPose(localPose, model)),
      m_worldPose(SharedOrNewPose(worldPose, model))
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
