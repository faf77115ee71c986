/*
 * Makes the kind known to the factory and tests for a loop of the start node.
 */
#include "stategraph/nodes/TransitionOnLoop.h"

#include "stategraph/factory/KindFactory.h"

namespace stategraph
{
namespace
{
factory_entry s_onLoopFactoryEntry = MakeFactoryEntry<tr_onloop>();
FactoryRegistration s_onLoopFactory(s_onLoopFactoryEntry);
} // namespace

bool tr_onloop::ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt)
{
    // Probability is tested last, so it is asked only about frames that looped.
    return pass == 0 && automatic != 0 && StartLoopedWithin(t, dt) && ProbabilityPasses(m_part->Probability);
}
} // namespace stategraph
