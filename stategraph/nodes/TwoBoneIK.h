#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/IKFilterNode.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// Places a limb (hip, knee and foot, named in the token and found in the bound skeleton without case) so
// that the foot reaches the target, with the knee bending in the plane the KneePlane axis code names;
// the knee keeps a bend (straightening limit 0.1, damping 0.5). It solves only when all three bones are
// found below the root and ordered hip < knee < foot; otherwise the input's pose passes unchanged.
// A fresh node has input "Pose" and output "Pose"; its default target is (0, 0, 10).
//
//   leg->BindCharacter(instance);
//   gr2_local_pose* pose = leg->PoseAt(0, t, allowedError, cache);   // the input's pose, foot on the target
class twobone_ik : public kind_node<twobone_ik, ik_filter_node, twobone_ik_part>
{
public:
    static constexpr const char* KindName = "twobone_ik";
    static constexpr const char* SourceFile = "stategraph_twobone_ik";
    static bool FillDefaultToken(void* token, const kind_description& kind);

    twobone_ik(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~twobone_ik() override;

    std::int32_t FootBone() const { return m_foot; }
    std::int32_t KneeBone() const { return m_knee; }
    std::int32_t HipBone() const { return m_hip; }

protected:
    void OwnPartData(twobone_ik_part& part) override;
    void DefaultTarget(float* target) const override;
    void ResolveBones(const skeleton& rig) override;
    void ForgetBones() override;
    void Solve(const skeleton& rig, gr2_local_pose& pose, gr2_world_pose& world) override;

private:
    std::int32_t m_foot = Unresolved;
    std::int32_t m_knee = Unresolved;
    std::int32_t m_hip = Unresolved;
};
} // namespace stategraph
