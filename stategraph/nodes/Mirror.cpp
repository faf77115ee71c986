/*
 * Reflects an input's pose and root motion across one axis. Binding builds a bone remap for the
 * skeleton, with partner names supplied through a callback into the node, and PoseAt applies that
 * remap to the pose the input returned. The remap, held in m_specification, lasts from a
 * successful bind until the unbind, the next bind or destruction. Root motion uses only the axis,
 * not the remap.
 */
#include "stategraph/nodes/Mirror.h"

#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/BoundSkeleton.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/MirroredBoneName.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/nodes/TextList.h"

namespace stategraph
{
namespace
{

factory_entry s_mirrorEntry = MakeFactoryEntry<mirror>();
FactoryRegistration s_mirrorRegistration(s_mirrorEntry);

bool IsMirrorAxis(std::int32_t axis)
{
    return axis >= MirrorAxisX && axis <= MirrorAxisZ;
}
} // namespace

mirror::mirror(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (ownsToken)
        AddFreshEdges("Mirror");
}

mirror::~mirror()
{
    ReleaseSpecification();
    // The swap list is freed only when the part is the node's own, since OwnPartData gave that
    // part its own copy.
    if (m_part.Owned())
        FreeTextList(SourceFile, m_part.Edit().NameSwaps, m_part->NameSwapCount);
}

void mirror::OwnPartData(mirror_part& part)
{
    part.NameSwaps = CopyTextList(SourceFile, part.NameSwaps, part.NameSwapCount);
    // The count follows the copy: if copying gave null it becomes 0, so no later walk reads
    // entries that are not there.
    part.NameSwapCount = part.NameSwaps != nullptr ? UsableTextCount(part.NameSwapCount, part.NameSwaps) : 0;
}

// Being static, it gets its node through self, which is the this that BindCharacter hands to
// BuildMirrorRemap.
bool mirror::MapBoneName(const char* boneName, char* buffer, std::int32_t size, void* self)
{
    const mirror_part& part = *static_cast<mirror*>(self)->m_part;
    return MirroredBoneName(boneName, buffer, size, part.NameSwaps, part.NameSwapCount);
}

void mirror::ReleaseSpecification()
{
    Gr2Api::FreeMirrorSpecification(m_specification);
    m_specification = nullptr;
}

bool mirror::BindCharacter(character_instance* instance)
{
    // A rebind lets the mirror setup made for the skeleton bound before go: overwritten by the new one it
    // would never be freed, and kept it would pair another skeleton's bones.
    ReleaseSpecification();
    if (!node::BindCharacter(instance))
        return false;
    const skeleton* rig = BoundSkeleton(instance);
    m_specification = Gr2Api::NewMirrorSpecification(rig != nullptr ? rig->BoneCount : 0, m_part->MirrorAxis);
    if (m_specification == nullptr)
        return false;
    if (Gr2Api::BuildMirrorRemap(m_specification, rig, &MapBoneName, this))
        return true;
    // Dropping the specification here keeps a failed bind from leaving one whose remap was not
    // completed.
    ReleaseSpecification();
    return false;
}

void mirror::UnbindCharacter()
{
    node::UnbindCharacter();
    ReleaseSpecification();
}

gr2_local_pose* mirror::PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache)
{
    gr2_local_pose* pose = pose_filter_node::PoseAt(output, t, allowedError, cache);
    // The mirroring changes the input's pose in place, and the same pointer is returned.
    if (pose != nullptr)
        Gr2Api::MirrorLocalPose(m_specification, BoundSkeleton(GetInstance()), pose);
    return pose;
}

bool mirror::RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag)
{
    if (!StartRootMotion(dt, translation, rotation) || Source(nullptr) == nullptr)
        return false;
    pose_filter_node::RootMotionOver(output, t, dt, translation, rotation, flag);
    const std::int32_t axis = m_part->MirrorAxis;
    // The axis comes from the file: a damaged one would index outside the three components, so such a
    // node passes its input's motion on unmirrored.
    if (!IsMirrorAxis(axis))
        return true;
    // With axis 0, translation (1, 2, 3) becomes (-1, 2, 3) and rotation (0.1, 0.2, 0.3) becomes
    // (0.1, -0.2, -0.3).
    translation[axis] = -translation[axis];
    for (std::int32_t i = 0; i < RootMotionComponents; ++i)
        if (i != axis)
            rotation[i] = -rotation[i];
    return true;
}
} // namespace stategraph
