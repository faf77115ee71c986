/*
 * Makes the kind known to the factory through two static objects and decides in one test when it
 * fires.
 */
#include "stategraph/nodes/TransitionLastResort.h"

#include "stategraph/factory/KindFactory.h"

namespace stategraph
{
namespace
{
factory_entry s_lastResortFactoryEntry = MakeFactoryEntry<tr_lastresort>();
FactoryRegistration s_lastResortFactory(s_lastResortFactoryEntry);
} // namespace

bool tr_lastresort::ShouldTrigger(std::int32_t pass, std::int32_t automatic, float t, float dt)
{
    // The probability test comes last, so a frame without a loop never reaches it.
    return pass == 1 && automatic != 0 && StartLoopedWithin(t, dt) && ProbabilityPasses(m_part->Probability);
}
} // namespace stategraph
