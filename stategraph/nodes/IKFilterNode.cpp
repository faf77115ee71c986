#include "stategraph/nodes/IKFilterNode.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/nodes/BoundSkeleton.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/runtime/StateGraphMemory.h"

namespace stategraph
{
ik_filter_node::~ik_filter_node()
{
    ReleaseWorld();
}

// The inverse-kinematics nodes name their bones without regard to case (as the bone mirroring set-up
// does); the exact search is for mesh binding and the retargeter, which match bones by their stored names.
std::int32_t ik_filter_node::BoneNamed(const skeleton& rig, const char* name)
{
    std::int32_t index = Unresolved;
    if (name == nullptr || !Gr2Api::FindBoneByNameIgnoringCase(&rig, name, &index))
        return Unresolved;
    return index;
}

const char* ik_filter_node::CopiedText(const char* sourceFile, const char* text)
{
    return DuplicateText(sourceFile, __LINE__, text);
}

void ik_filter_node::FreeText(const char* sourceFile, const char* text)
{
    Free(sourceFile, __LINE__, const_cast<char*>(text));
}

void ik_filter_node::ReleaseWorld()
{
    Gr2Api::FreeWorldPose(m_world);
    m_world = nullptr;
}

void ik_filter_node::ResetTarget()
{
    DefaultTarget(m_target);
}

void ik_filter_node::SetTarget(const float* target)
{
    for (std::int32_t i = 0; i < TargetComponents; ++i)
        m_target[i] = target[i];
}

bool ik_filter_node::BindCharacter(character_instance* instance)
{
    // A node bound again without an unbind first would otherwise leak the world pose it holds and keep the
    // bone indexes of the skeleton it was bound to before.
    ReleaseWorld();
    ForgetBones();
    const bool bound = node::BindCharacter(instance);
    const skeleton* rig = BoundSkeleton(instance);
    if (rig != nullptr)
        m_world = Gr2Api::NewWorldPoseNoComposite(rig->BoneCount);
    ResetTarget();
    if (rig != nullptr)
        ResolveBones(*rig);
    return bound;
}

void ik_filter_node::UnbindCharacter()
{
    ReleaseWorld();
    ForgetBones();
    node::UnbindCharacter();
}

gr2_local_pose* ik_filter_node::PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache)
{
    gr2_local_pose* pose = pose_filter_node::PoseAt(output, t, allowedError, cache);
    const skeleton* rig = BoundSkeleton(GetInstance());
    // The solvers rebuild the world pose over every bone of the skeleton from the sampled pose: an input
    // that answers a pose of another bone count (bound to another character), or a world pose that could
    // not be made, would have them read or write past the end.
    if (pose != nullptr && rig != nullptr && m_world != nullptr && pose->TransformCount == rig->BoneCount)
        Solve(*rig, *pose, *m_world);
    return pose;
}

bool ik_filter_node::RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag)
{
    return StartRootMotion(dt, translation, rotation) &&
           pose_filter_node::RootMotionOver(output, t, dt, translation, rotation, flag);
}
} // namespace stategraph
