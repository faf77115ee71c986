#include "stategraph/blend/AdditiveBlend.h"

#include "animation/pose/LocalPose.h"
#include "animation/pose/PoseBlending.h"
#include "animation/pose/PoseCache.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/TokenRecords.h"

#include <algorithm>

namespace stategraph
{
namespace
{
constexpr std::int32_t AdditiveBlendVisitorEntry = 23;
constexpr std::int32_t VectorSize = 3;

factory_entry s_additiveBlendFactoryEntry = MakeFactoryEntry<additive_blend>();
FactoryRegistration s_additiveBlendFactory(s_additiveBlendFactoryEntry);
} // namespace

additive_blend::additive_blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                               bool ownsToken)
    : node(context, tokenType, tokenObject, ownsToken), m_part(*this, KindName, ownsToken)
{
    if (!ownsToken)
        return;
    AppendInputEdge(ScalarEdge, "Amount");
    AppendInputEdge(PoseEdge, "Into");
    AppendInputEdge(PoseEdge, "Base");
    AppendInputEdge(PoseEdge, "Delta");
    AppendOutputEdge(PoseEdge, "Pose");
}

bool additive_blend::FillDefaultToken(void* token, const kind_description& kind)
{
    return node::FillDefaultNodePart(static_cast<node_token*>(static_cast<kind_token*>(token)->BasePart), kind.Name);
}

const char* additive_blend::GetTypeName() const
{
    return KindName;
}

void additive_blend::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(AdditiveBlendVisitorEntry, *this);
}

void additive_blend::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    m_part.Copy();
}

void additive_blend::RestartClockAt(std::int32_t output, float t)
{
    node::RestartClockAt(output, t);
    for (const std::int32_t input : {IntoInput, BaseInput, DeltaInput})
        RestartLinkedClock(*this, input, t);
}

local_pose* additive_blend::PoseAt(std::int32_t, float t, float allowedError, pose_cache* cache)
{
    local_pose* into = LinkedPose(*this, IntoInput, t, allowedError, cache);
    if (into == nullptr || GetInputLink(BaseInput) == nullptr || GetInputLink(DeltaInput) == nullptr)
        return into;
    float amount = 0.0f;
    if (!LinkedScalar(*this, AmountInput, t, &amount) || amount == 0.0f)
        return into;
    local_pose* base = LinkedPose(*this, BaseInput, t, allowedError, cache);
    if (base == nullptr)
        return into;
    local_pose* delta = LinkedPose(*this, DeltaInput, t, allowedError, cache);
    if (delta != nullptr)
        AddLocalPoseAdditive(*into, *delta, *base, 0, GetLocalPoseBoneCount(into), amount);
    ReturnPooledPose(cache, base);
    ReturnPooledPose(cache, delta);
    return into;
}

bool additive_blend::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    if (dt < 0.0f || translation == nullptr || rotation == nullptr)
        return false;
    if (GetInputLink(IntoInput) != nullptr)
        return LinkedRootMotion(*this, IntoInput, t, dt, translation, rotation, flag);
    std::fill(translation, translation + VectorSize, 0.0f);
    std::fill(rotation, rotation + VectorSize, 0.0f);
    return true;
}
} // namespace stategraph
