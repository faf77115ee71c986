#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/IKFilterNode.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// Turns a head and the chain of bones above it so that the head looks at the target: the aim axis from
// the head's origin points at it and the ear axis rolls against the ground normal (axis codes as
// AxisCodes.h). Bones are found in the bound skeleton without case: the chain runs from HeadName up to
// LastActiveName (its length the number of steps), and the links below FirstActiveName are carried along
// without turning. It solves only when the head is found below the root and the chain has an active
// link; otherwise the input's pose passes unchanged. Its target and bones are run-time state. A fresh
// node has input "Pose" and output "Pose"; its default target is (0, 0, 10).
//
//   look->BindCharacter(instance);
//   gr2_local_pose* pose = look->PoseAt(0, t, allowedError, cache);
class aimat_ik : public kind_node<aimat_ik, ik_filter_node, aimat_ik_part>
{
public:
    static constexpr const char* KindName = "aimat_ik";
    static constexpr const char* SourceFile = "stategraph_aimat_ik";
    static bool FillDefaultToken(void* token, const kind_description& kind);

    aimat_ik(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~aimat_ik() override;

    // The target (three floats), then the head bone, the link count and the inactive link count (4 bytes
    // each).
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    std::int32_t HeadBone() const { return m_head; }
    std::int32_t LinkCount() const { return m_linkCount; }
    std::int32_t InactiveLinkCount() const { return m_inactiveCount; }

protected:
    void OwnPartData(aimat_ik_part& part) override;
    void DefaultTarget(float* target) const override;
    void ResolveBones(const skeleton& rig) override;
    void ForgetBones() override;
    void Solve(const skeleton& rig, gr2_local_pose& pose, gr2_world_pose& world) override;

private:
    std::int32_t m_head = Unresolved;
    std::int32_t m_linkCount = Unresolved;
    std::int32_t m_inactiveCount = Unresolved;
};
} // namespace stategraph
