#include "stategraph/nodes/ConstantVelocity.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/AxisSpeedDefaults.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/RootMotion.h"

namespace stategraph
{
namespace
{
constexpr const char* PartName = "constant_velocityToken";

factory_entry s_constantVelocityEntry = MakeFactoryEntry<constant_velocity>();
FactoryRegistration s_constantVelocityRegistration(s_constantVelocityEntry);
} // namespace

bool constant_velocity::FillDefaultToken(void* token, const kind_description& kind)
{
    return FillDefaultAxisSpeedToken(token, kind);
}

constant_velocity::constant_velocity(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                     bool ownsToken)
    : pose_filter_node(context, tokenType, tokenObject, ownsToken), m_part(*this, PartName)
{
    if (ownsToken)
        AddFreshEdges("Pose");
}

void constant_velocity::AcceptVisitor(node_visitor& visitor)
{
    VisitAsKind(visitor, *this, KindName);
}

void constant_velocity::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    m_part.Copy();
}

bool constant_velocity::RootMotionOver(std::int32_t, float, float dt, float* translation, float* rotation, bool)
{
    if (!StartRootMotion(dt, translation, rotation))
        return false;
    if (Source(nullptr) == nullptr)
        return true;
    for (int i = 0; i < RootMotionComponents; ++i)
        translation[i] = m_part->Axis[i] * dt * m_part->Speed;
    return true;
}
} // namespace stategraph
