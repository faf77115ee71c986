/*
 * Collects counted meshes into one model, merges their bounding boxes and creates the instances
 * that draw it.
 */
#include "models/meshes/MeshGroup.h"

#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroupInstance.h"

MeshGroup::~MeshGroup()
{
    for (Mesh* mesh : m_meshes)
        mesh->Release();
}

void MeshGroup::AddMesh(Mesh* mesh)
{
    mesh->AddReference();
    m_meshes.push_back(mesh);
}

void MeshGroup::RecomputeBoundingBox()
{
    // Without the reset, a box from SetBoundingBox or an earlier call would stay in the union.
    m_boundingBox.Reset();
    for (const Mesh* mesh : m_meshes)
        m_boundingBox.Merge(mesh->GetBoundingBox());
}

std::unique_ptr<MeshGroupInstance> MeshGroup::CreateInstance()
{
    return std::make_unique<MeshGroupInstance>(*this);
}
