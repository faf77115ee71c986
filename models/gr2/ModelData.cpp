/*
 * Answers questions about one model straight from the loaded file's records and builds engine
 * meshes from it. Nothing is cached: rest matrices are worked out by the animation runtime at each
 * call and then converted to the engine's layout. InstantiateMeshGroup ties the parts together: it
 * walks the bindings through GetMesh, has each MeshData make a Mesh and bounds it with
 * ComputeMeshBounds, which places the bone boxes by the same world rest transform that
 * GetBoneWorldRestMatrix gives.
 */
#include "models/gr2/ModelData.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/MeshRecords.h"
#include "animation/records/ModelRecords.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2TransformConversion.h"
#include "models/gr2/MeshData.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"

namespace
{
const anim::bone& BoneOf(const anim::model& source, std::int32_t index)
{
    return source.Skeleton->Bones[index];
}

// The runtime reads transforms and parent indexes in place from the bone array: each pointer
// starts at the first bone's field and steps by the size of a whole bone record. The index must
// lie inside the skeleton, as nothing here checks it.
anim::gr2_transform WorldRestTransform(const anim::skeleton& rig, std::int32_t index)
{
    anim::gr2_transform world;
    Gr2Api::GetBoneWorldTransform(sizeof(anim::bone), anim::FirstBoneTransform(rig.Bones), sizeof(anim::bone),
                                  anim::FirstBoneParentIndex(rig.Bones), index, &world);
    return world;
}

anim::gr2_transform PlacementOf(const anim::model& source)
{
    return source.InitialPlacement;
}
} // namespace

const char* ModelData::GetName() const
{
    return Get()->Name;
}

std::int32_t ModelData::GetBoneCount() const
{
    // A damaged file's model may come without a skeleton: it has no bones, where reading the count
    // through it would crash.
    const anim::skeleton* rig = Get()->Skeleton;
    return rig != nullptr ? rig->BoneCount : 0;
}

std::int32_t ModelData::GetMeshCount() const
{
    // GetMesh checks its index against this count, so a count without a bindings array leaves no
    // index it would accept.
    return ElementCount(Get()->MeshBindings, Get()->MeshBindingCount);
}

MeshData ModelData::GetMesh(std::int32_t index) const
{
    // An index past the bindings would take a mesh pointer from outside the file's data; an empty handle,
    // which MeshData's users test, turns a wrong index (a count taken from another file, say) into a
    // missing mesh instead.
    if (index < 0 || index >= GetMeshCount())
        return {};
    // The binding's mesh pointer may itself be null; the handle is then not valid, which
    // InstantiateMeshGroup tests before building.
    return MeshData(const_cast<anim::mesh*>(Get()->MeshBindings[index].Mesh), GetFile());
}

std::int32_t ModelData::FindBoneIndex(const char* name) const
{
    std::int32_t index = -1;
    return Gr2Api::FindBoneByName(Get()->Skeleton, name, &index) ? index : -1;
}

const char* ModelData::GetBoneName(std::int32_t boneIndex) const
{
    return BoneOf(*Get(), boneIndex).Name;
}

std::int32_t ModelData::GetBoneParent(std::int32_t boneIndex) const
{
    return BoneOf(*Get(), boneIndex).ParentIndex;
}

void ModelData::GetBoneLocalRestMatrix(std::int32_t boneIndex, Matrix4& out) const
{
    Gr2Conversion::TransformToMatrix(RestTransform(*Get()->Skeleton, boneIndex), out);
}

void ModelData::GetBoneWorldRestMatrix(std::int32_t boneIndex, Matrix4& out) const
{
    Gr2Conversion::TransformToMatrix(WorldRestTransform(*Get()->Skeleton, boneIndex), out);
}

void ModelData::GetInitialPlacement(Transform& out) const
{
    Gr2Conversion::ToTransform(PlacementOf(*Get()), out);
}

void ModelData::GetInitialPlacementMatrix(Matrix4& out) const
{
    Gr2Conversion::TransformToMatrix(PlacementOf(*Get()), out);
}

AxisAlignedBox ModelData::ComputeMeshBounds(const MeshData& mesh) const
{
    AxisAlignedBox bounds;
    const anim::skeleton* rig = Get()->Skeleton;
    const anim::gr2_transform placement = PlacementOf(*Get());
    Matrix4 placementMatrix;
    Gr2Conversion::TransformToMatrix(placement, placementMatrix);
    // A null array ends the loop before its first step, whatever the count says, and the box stays
    // empty.
    const anim::bone_binding* bindings = mesh->BoneBindings;
    for (std::int32_t b = 0; bindings != nullptr && b < mesh->BoneBindingCount; ++b)
    {
        std::int32_t index = -1;
        // Bindings name their bones instead of indexing them, so each name is looked up in this
        // model's skeleton. The range test must come before WorldRestTransform, which reads the
        // bone array at that index.
        if (!Gr2Api::FindBoneByName(rig, bindings[b].BoneName, &index) || index < 0 || index >= rig->BoneCount)
            continue;
        Matrix4 boneMatrix;
        Gr2Conversion::TransformToMatrix(WorldRestTransform(*rig, index), boneMatrix);
        // With column vectors the right-hand matrix acts first, so the bone places the box and the
        // placement then moves the result. For a bone that moves by 2 in y and a placement that
        // halves, y = 1 becomes 3 and then 1.5; the other order would give 2.5.
        if (placement.Flags != 0)
            boneMatrix = placementMatrix * boneMatrix;
        const anim::bone_binding binding = bindings[b];
        AxisAlignedBox box(Vector3(binding.OBBMin[0], binding.OBBMin[1], binding.OBBMin[2]),
                           Vector3(binding.OBBMax[0], binding.OBBMax[1], binding.OBBMax[2]));
        box.Transform(boneMatrix);
        bounds.Merge(box);
    }
    return bounds;
}

MeshGroup* ModelData::InstantiateMeshGroup(const MeshLoadOptions* options) const
{
    const std::int32_t meshCount = GetMeshCount();
    auto* group = new MeshGroup();
    // A negative count must not reach the cast: -1 would become 4294967295 reserved entries.
    group->Reserve(static_cast<std::uint32_t>(meshCount > 0 ? meshCount : 0));
    // The name is printed with %s and passed on to the material description, so a null one becomes
    // empty text first.
    const char* name = GetName() != nullptr ? GetName() : "";
    group->SetName(name);
    // The meshes' own lines are indented below the group's.
    Log("Instantiating meshGroup <%s>", name);
    // Paired with LOG_INDENT_LESS after the loop; a return added in between would leave later log
    // lines indented.
    Log("%s", LOG_INDENT_MORE);
    MaterialShaderAssembly::Description description;
    description.modelName = name;
    for (std::int32_t m = 0; m < meshCount; ++m)
    {
        const MeshData source = GetMesh(m);
        // A damaged file may hold a mesh binding without its mesh: there is nothing to build from it.
        if (!source.IsValid())
        {
            Log("Model <%s>: mesh binding %d has no mesh\n", name, m);
            continue;
        }
        Mesh* mesh = source.Instantiate(description, options);
        mesh->SetBoundingBox(ComputeMeshBounds(source));
        group->AddMesh(mesh);
        // Drops the reference from creation, leaving the mesh to the group.
        mesh->Release();
    }
    // Has to follow the loop, once every mesh has been added with its box set.
    group->RecomputeBoundingBox();
    Log("%s", LOG_INDENT_LESS);
    return group;
}
