/*
 * Registers the lod_protect kind with the factory and swaps the caller's allowed error for zero
 * before the pose request goes on to the input.
 */
#include "stategraph/nodes/LodProtect.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/AxisSpeedDefaults.h"
#include "stategraph/nodes/KindNode.h"

namespace stategraph
{
namespace
{
constexpr float FullDetail = 0.0f;

factory_entry s_lodProtectEntry = MakeFactoryEntry<lod_protect>();
FactoryRegistration s_lodProtectRegistration(s_lodProtectEntry);
} // namespace

bool lod_protect::FillDefaultToken(void* token, const kind_description& kind)
{
    return FillDefaultAxisSpeedToken(token, kind);
}

lod_protect::lod_protect(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // Only a node that owns its token gets the fresh edges; otherwise the edges come from the
    // token it was given.
    if (ownsToken)
        AddFreshEdges("Pose");
}

gr2_local_pose* lod_protect::PoseAt(std::int32_t output, float t, float, gr2_pose_cache* cache)
{
    return pose_filter_node::PoseAt(output, t, FullDetail, cache);
}
} // namespace stategraph
