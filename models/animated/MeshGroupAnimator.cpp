/*
 * Drives a mesh group from sampled animation: each update moves the clock, samples the poses and
 * deforms the meshes, in that order, since each step uses the result of the one before.
 */
#include "models/animated/MeshGroupAnimator.h"

#include "models/animated/MeshGroupBinding.h"
#include "models/meshes/HeldReference.h"
#include "models/meshes/MeshGroup.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"

MeshGroupAnimator::MeshGroupAnimator(const ModelData& model, LocalPose* localPose, WorldPose* worldPose,
                                     const MeshLoadOptions* options)
    : m_meshGroup(model.InstantiateMeshGroup(options)),
      m_sampler(model),
      m_worldPose(ShareOrCreate(worldPose, model.GetBoneCount())),
      m_localPose(ShareOrCreate(localPose, model.GetBoneCount()))
{
    BindGroupMeshes(*m_meshGroup, model, options, m_bindings);
}

MeshGroupAnimator::~MeshGroupAnimator()
{
    // Shared and newly made poses are released alike, one count each.
    m_localPose->Release();
    m_worldPose->Release();
    m_meshGroup->Release();
}

void MeshGroupAnimator::Update(float dt)
{
    m_sampler.SetClock(m_sampler.GetClock() + dt);
    m_sampler.Sample(*m_localPose, *m_worldPose);
    m_bindings.Deform(*m_worldPose);
}

void MeshGroupAnimator::UpdateBoundingBox()
{
    // Uses the world pose as last sampled, so the box is current only after Update.
    FitGroupToBindings(*m_meshGroup, m_bindings, *m_worldPose);
}

void MeshGroupAnimator::AddMesh(const MeshData& source, const MeshLoadOptions* options)
{
    // The model comes from the sampler, so the added mesh is bound to the same skeleton.
    AddBoundMesh(*m_meshGroup, m_bindings, source, m_sampler.GetModel(), options);
}
