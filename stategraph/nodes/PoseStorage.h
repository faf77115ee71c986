#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Outputs a pose kept in the graph file (its entries with their weights and counts, and its fill
// threshold), or the skeleton's rest pose when the file keeps none, for the bound character's skeleton
// (bones the stored pose does not reach keep their rest transforms). It never
// samples its "PoseCapture" input, and it does not move the character. A fresh node has input
// "PoseCapture" and output "Pose".
//
//   gr2_local_pose* pose = storage->PoseAt(0, t, 0.0f, cache);   // the caller returns it to the cache
class pose_storage : public kind_node<pose_storage, node, pose_storage_part>
{
public:
    static constexpr const char* KindName = "pose_storage";
    static constexpr const char* SourceFile = "stategraph_pose_storage";

    pose_storage(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~pose_storage() override;

    // Null without a bound skeleton, or without a cache (which the cache refuses, logged).
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

protected:
    void OwnPartData(pose_storage_part& part) override;
};
} // namespace stategraph
