#include "models/deformation/ModelMeshBinding.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2MeshApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/MeshRecords.h"
#include "animation/records/ModelRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/skinning/MeshDeformer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/types/DataTypeMember.h"
#include "models/deformation/AsyncDeformer.h"
#include "models/deformation/Gr2Deformer.h"
#include "models/deformation/SkinnedVertexCheck.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2MeshBuffers.h"
#include "models/gr2/Gr2TransformConversion.h"
#include "models/gr2/Gr2VertexLayout.h"
#include "models/gr2/ModelData.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/sampling/WorldPose.h"
#include "platform/d3d9/D3D9ShaderTypes.h"
#include "render/device/VertexBuffer.h"

#include <algorithm>

namespace
{
const char* FileNameOf(const Gr2File* file)
{
    return file != nullptr ? file->GetFileName().GetCString() : "";
}

const char* TextOf(const char* text)
{
    return text != nullptr ? text : "";
}

// What the engine's vertex layout asks a deformation to compute.
std::int32_t DeformationKindOf(const VertexElementList& elements)
{
    if (!elements.HasUsage(D3DDECLUSAGE_NORMAL))
        return anim::DeformPosition;
    if (!elements.HasUsage(D3DDECLUSAGE_TANGENT))
        return anim::DeformPositionNormal;
    if (!elements.HasUsage(D3DDECLUSAGE_BINORMAL))
        return anim::DeformPositionNormalTangent;
    return anim::DeformPositionNormalTangentBinormal;
}

// The bone's rest matrix in the model's space: its rest transform composed up the parent chain. The bounds
// without a pose use it, as a bone's local transform alone would put its box at its parent's place.
void RestMatrixOf(const anim::skeleton& rig, std::int32_t boneIndex, Matrix4& out)
{
    anim::gr2_transform world;
    Gr2Api::GetBoneWorldTransform(sizeof(anim::bone), anim::FirstBoneTransform(rig.Bones), sizeof(anim::bone),
                                  anim::FirstBoneParentIndex(rig.Bones), boneIndex, &world);
    Gr2Conversion::TransformToMatrix(world, out);
}
} // namespace

ModelMeshBinding::ModelMeshBinding(Mesh* mesh, const MeshData& meshData, const ModelData& model,
                                   const MeshLoadOptions* options)
    : m_mesh(mesh), m_meshData(meshData)
{
    m_mesh->AddReference();
    // A damaged file may name bone bindings without holding them, and a model without a skeleton has no
    // bones to bind to (the binding would be made from a null skeleton): such a mesh is not bound, gets no
    // deformer and has an empty box.
    const anim::skeleton* rig = model->Skeleton;
    const bool bindingsHeld = m_meshData->BoneBindings != nullptr || m_meshData->BoneBindingCount <= 0;
    if (rig != nullptr && bindingsHeld)
        m_meshBinding = Gr2Api::NewMeshBinding(m_meshData.Get(), rig, rig);

    if (m_meshData.GetBoneBindingCount() > 0)
    {
        m_boneIndex = model.FindBoneIndex(m_meshData.GetBoneBindingName(0));
        if (m_boneIndex < 0)
            Log("Mesh '%s' in '%s' doesn't match model '%s' in '%s' at all!", m_meshData.GetName(),
                FileNameOf(m_meshData.GetFile()), TextOf(model.GetName()), FileNameOf(model.GetFile()));
    }

    if (!m_meshData.IsRigid())
    {
        CreateMeshDeformer(model);
        if (options != nullptr && options->asyncDeform)
            SetDeformer(AsyncDeformer::GetInstance(), false);
        else
            SetDeformer(new Gr2Deformer(), true);
    }

    const anim::gr2_transform placement = model->InitialPlacement;
    if (placement.Flags != 0)
    {
        Matrix4 matrix;
        Gr2Conversion::TransformToMatrix(placement, matrix);
        SetExtraTransform(matrix);
    }
}

ModelMeshBinding::~ModelMeshBinding()
{
    SetDeformer(nullptr, false);
    Gr2Api::FreeMeshDeformer(m_meshDeformer);
    Gr2Api::FreeMeshBinding(m_meshBinding);
    m_extraTransform.reset();
    m_mesh->Release();
}

void ModelMeshBinding::CreateMeshDeformer(const ModelData& model)
{
    const VertexBuffer* vertexBuffer = m_mesh->GetVertexBuffer();
    const Gr2Api::MeshVertexArray vertices = Gr2Conversion::VerticesOf(m_meshData.Get());
    // An empty mesh draws nothing and has nothing to deform.
    if (vertexBuffer == nullptr || vertices.type == nullptr || m_meshBinding == nullptr)
        return;

    const std::int32_t kind = DeformationKindOf(vertexBuffer->GetElements());
    const std::unique_ptr<anim::DataTypeMember[]> layout = Gr2Conversion::ToGr2VertexType(vertexBuffer->GetElements());
    m_meshDeformer = Gr2Api::NewMeshDeformer(vertices.type, layout.get(), kind, 0);
    // The deformer writes one buffer vertex per file vertex, each of the buffer's stride.
    if (m_meshDeformer != nullptr &&
        (m_meshDeformer->DestStride != vertexBuffer->GetStride() || vertices.count != vertexBuffer->GetVertexCount()))
    {
        Gr2Api::FreeMeshDeformer(m_meshDeformer);
        m_meshDeformer = nullptr;
    }
    if (m_meshDeformer == nullptr)
    {
        Log("Mesh '%s' in '%s' has no deformer for its vertex layout; it keeps its bind pose!\n",
            m_meshData.GetName(), FileNameOf(model.GetFile()));
        return;
    }
    if (!Gr2Api::MeshDeformerIsAccelerated(m_meshDeformer))
        Log("Deformer for mesh '%s' in '%s' is not accelerated!", m_meshData.GetName(), FileNameOf(model.GetFile()));

    const std::int32_t boneTotal = Gr2Api::GetMeshBindingBoneCount(m_meshBinding);
    if (const std::int32_t fixed = ClampVertexBoneIndices(*m_meshDeformer, vertices.count,
                                                                  const_cast<void*>(vertices.vertices), boneTotal))
        Log("Mesh '%s' in '%s' has %d vertex bone indices beyond its %d bones; they now name bone 0!\n",
            m_meshData.GetName(), FileNameOf(model.GetFile()), fixed, boneTotal);
}

void ModelMeshBinding::Deform(WorldPose& pose)
{
    if (IsRigid())
        DeformRigid(pose);
    else if (m_deformer != nullptr && m_meshDeformer != nullptr)
        m_deformer->Deform(*this, pose);
}

void ModelMeshBinding::DeformRigid(const WorldPose& pose)
{
    // A pose of another, smaller skeleton has no matrix for the bone, and a pose built with world matrices
    // only has no composite array at all: either would be read past its end or through null, so the mesh
    // stays where it is.
    if (m_boneIndex < 0 || m_boneIndex >= pose.GetBoneCount())
        return;
    const float* composites = Gr2Api::GetWorldPoseComposite4x4Array(pose.GetGr2Pose());
    if (composites == nullptr)
        return;
    const float* composite = composites + m_boneIndex * anim::WorldMatrixFloats;
    Matrix4 transform;
    Gr2Conversion::MatrixFromGr2(composite, transform);
    if (m_extraTransform != nullptr)
        transform = *m_extraTransform * transform;
    m_mesh->SetTransform(transform);
    m_mesh->PropagateTransform();
}

AxisAlignedBox ModelMeshBinding::GetBounds(const WorldPose* pose)
{
    AxisAlignedBox bounds;
    if (m_meshBinding != nullptr)
    {
        const std::int32_t* boneMap = Gr2Api::GetMeshBindingToBoneIndices(m_meshBinding);
        const anim::skeleton& rig = *Gr2Api::GetMeshBindingToSkeleton(m_meshBinding);
        // The map holds one index per bone the binding resolved. A damaged file whose mesh lists more
        // bone bindings than that would have the loop read past the map's end: the entries beyond it
        // are left out of the box instead.
        const std::int32_t entries =
            std::min(m_meshData.GetBoneBindingCount(), Gr2Api::GetMeshBindingBoneCount(m_meshBinding));
        for (std::int32_t i = 0; i < entries; ++i)
        {
            const std::int32_t boneIndex = boneMap[i];
            if (boneIndex < 0 || boneIndex >= rig.BoneCount)
                continue;
            Matrix4 boneMatrix;
            if (pose != nullptr)
                pose->GetBoneMatrix(boneIndex, boneMatrix);
            else
                RestMatrixOf(rig, boneIndex, boneMatrix);
            AxisAlignedBox box = m_meshData.GetBoneBindingBox(i);
            box.Transform(boneMatrix);
            bounds.Merge(box);
        }
    }
    m_mesh->SetBoundingBox(bounds);
    return bounds;
}

void ModelMeshBinding::SetDeformer(Deformer* deformer, bool owns)
{
    if (m_deformer != nullptr)
    {
        m_deformer->Detach(*this);
        if (m_ownsDeformer)
            delete m_deformer;
    }
    m_deformer = deformer;
    m_ownsDeformer = owns;
}

void ModelMeshBinding::SetExtraTransform(const Matrix4& transform)
{
    if (m_extraTransform != nullptr)
        *m_extraTransform = transform;
    else
        m_extraTransform = std::make_unique<Matrix4>(transform);
}

Matrix4 ModelMeshBinding::GetExtraTransform() const
{
    return m_extraTransform != nullptr ? *m_extraTransform : Matrix4();
}
