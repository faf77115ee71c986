#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/PoseFilterNode.h"

#include <cstdint>

namespace anim
{
struct skeleton;
struct gr2_world_pose;
} // namespace anim

namespace stategraph
{
// The common part of the inverse-kinematics nodes: while bound, a world pose (without composites) for
// the skeleton and a target in model space, which starts at the kind's default position at construction
// and at every bind; the kind resolves its bones by name when bound and forgets them when unbound. The
// pose its input gives is corrected in place by the kind's solver when the kind's bones are valid and the
// pose has the skeleton's bones; everything else passes through to the input, root motion for forward
// steps only.
//
//   gr2_local_pose* reached = ik->PoseAt(0, t, allowedError, cache);
class ik_filter_node : public pose_filter_node
{
public:
    using pose_filter_node::pose_filter_node;
    ~ik_filter_node() override;

    bool BindCharacter(character_instance* instance) override;
    void UnbindCharacter() override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    // False for a negative step or a missing vector; otherwise as every filter node.
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

    const float* Target() const { return m_target; }
    // A target other than the default (three floats, model space), until the next bind.
    void SetTarget(const float* target);

protected:
    static constexpr std::int32_t Unresolved = -1;
    static constexpr std::int32_t TargetComponents = 3;

    // Writes the kind's default target (three floats).
    virtual void DefaultTarget(float* target) const = 0;
    virtual void ResolveBones(const skeleton& rig) = 0;
    virtual void ForgetBones() = 0;
    // Corrects the pose toward the target; the world pose is the kind's to rebuild first.
    virtual void Solve(const skeleton& rig, gr2_local_pose& pose, gr2_world_pose& world) = 0;

    // The bone of that name, letters compared without case; Unresolved for none.
    static std::int32_t BoneNamed(const skeleton& rig, const char* name);
    // The kind's own copies of the texts of its part, allocated and freed under the kind's source name.
    static const char* CopiedText(const char* sourceFile, const char* text);
    static void FreeText(const char* sourceFile, const char* text);

    // Called by the kind's constructor, once its part can be read.
    void ResetTarget();

private:
    void ReleaseWorld();

    gr2_world_pose* m_world = nullptr;
    float m_target[TargetComponents] = {};
};
} // namespace stategraph
