/*
 * Makes the kind known to the factory and answers requests, leaving the per-frame search alone.
 */
#include "stategraph/nodes/TransitionOnRequest.h"

#include "stategraph/factory/KindFactory.h"

namespace stategraph
{
namespace
{
factory_entry s_onRequestFactoryEntry = MakeFactoryEntry<tr_onrequest>();
FactoryRegistration s_onRequestFactory(s_onRequestFactoryEntry);
} // namespace

bool tr_onrequest::ShouldTrigger(std::int32_t, std::int32_t automatic, float t, float)
{
    // A nonzero automatic marks the per-frame search, which must not fire this kind.
    return automatic == 0 && ConditionalsHold(t);
}
} // namespace stategraph
