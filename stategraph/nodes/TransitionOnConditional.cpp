/*
 * Makes the kind known to the factory and fires it on its conditionals alone.
 */
#include "stategraph/nodes/TransitionOnConditional.h"

#include "stategraph/factory/KindFactory.h"

namespace stategraph
{
namespace
{
factory_entry s_onConditionalFactoryEntry = MakeFactoryEntry<tr_onconditional>();
FactoryRegistration s_onConditionalFactory(s_onConditionalFactoryEntry);
} // namespace

bool tr_onconditional::ShouldTrigger(std::int32_t, std::int32_t, float t, float)
{
    // ConditionalsHold also passes an empty list, as tr_onrequest relies on, hence the
    // HasConditionals test.
    return HasConditionals() && ConditionalsHold(t);
}
} // namespace stategraph
