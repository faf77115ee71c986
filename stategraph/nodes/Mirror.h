#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/PoseFilterNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace anim
{
struct gr2_mirror_specification;
} // namespace anim

namespace stategraph
{
// Mirrors its input's pose and root motion across the world axis MirrorAxis (0 X, 1 Y, 2 Z), swapping
// left and right bones, which it pairs by name through its prefix pairs (MirroredBoneName.h) when it is
// bound; a skeleton whose bones cannot all be paired fails the bind. Root motion mirrors by negating the
// translation along the axis and the rotation about the other two axes. Duration, loops and clock are
// the input's. A fresh node has input "Pose" and output "Mirror".
//
//   mirror->BindCharacter(instance);               // pairs "Left..." with "Right..." bones
//   gr2_local_pose* mirrored = mirror->PoseAt(0, t, allowedError, cache);
class mirror : public kind_node<mirror, pose_filter_node, mirror_part>
{
public:
    static constexpr const char* KindName = "mirror";
    static constexpr const char* SourceFile = "stategraph_mirror";

    mirror(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~mirror() override;

    bool BindCharacter(character_instance* instance) override;
    void UnbindCharacter() override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    // Without an input: zeros and false.
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

protected:
    void OwnPartData(mirror_part& part) override;

private:
    static bool MapBoneName(const char* boneName, char* buffer, std::int32_t size, void* self);
    void ReleaseSpecification();

    gr2_mirror_specification* m_specification = nullptr;
};
} // namespace stategraph
