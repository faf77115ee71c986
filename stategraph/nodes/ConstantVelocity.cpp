/*
 * Replaces the input's root motion with a straight step along the part's axis; the input matters
 * here only for whether it is linked.
 */
#include "stategraph/nodes/ConstantVelocity.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/AxisSpeedDefaults.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/RootMotion.h"

namespace stategraph
{
namespace
{

// Declared before the registration that takes it, because statics of one source file are
// initialized in order of declaration.
factory_entry s_constantVelocityEntry = MakeFactoryEntry<constant_velocity>();
FactoryRegistration s_constantVelocityRegistration(s_constantVelocityEntry);
} // namespace

bool constant_velocity::FillDefaultToken(void* token, const kind_description& kind)
{
    return FillDefaultAxisSpeedToken(token, kind);
}

constant_velocity::constant_velocity(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                     bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (ownsToken)
        AddFreshEdges("Pose");
}

bool constant_velocity::RootMotionOver(std::int32_t, float, float dt, float* translation, float* rotation, bool)
{
    if (!StartRootMotion(dt, translation, rotation))
        return false;
    // An unlinked input is no failure: the call succeeds with the motion as StartRootMotion left
    // it.
    if (Source(nullptr) == nullptr)
        return true;
    for (int i = 0; i < RootMotionComponents; ++i)
        translation[i] = m_part->Axis[i] * dt * m_part->Speed;
    return true;
}
} // namespace stategraph
