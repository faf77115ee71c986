/*
 * Watches one child of the start node for a loop. CaptureKindLinks turns the token's reference
 * into m_subnode, ShouldTrigger asks the container about it, and the two removal handlers keep
 * pointer and token in step with the graph.
 */
#include "stategraph/nodes/TransitionOnSubloop.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Container.h"

namespace stategraph
{
namespace
{
factory_entry s_onSubloopFactoryEntry = MakeFactoryEntry<tr_onsubloop>();
FactoryRegistration s_onSubloopFactory(s_onSubloopFactoryEntry);
} // namespace

bool tr_onsubloop::CaptureKindLinks()
{
    m_subnode = ResolveNode(m_part->Subnode);
    // A token that names no subnode still links, but then never fires.
    return m_subnode != nullptr || m_part->Subnode.Object == nullptr;
}

bool tr_onsubloop::ShouldTrigger(std::int32_t pass, std::int32_t, float t, float dt)
{
    container* holder = container::ViewOf(StartNode());
    return pass == 0 && m_subnode != nullptr && m_part->SubnodeOutput != -1 && holder != nullptr &&
           holder->ChildLoopedWithin(m_subnode, m_part->SubnodeOutput, t, dt);
}

void tr_onsubloop::ForgetNode(node* removed)
{
    linked_transition::ForgetNode(removed);
    if (removed == nullptr || removed != m_subnode)
        return;
    EnsureOwnToken();
    // Cleared even when no private part could be had, so no dangling pointer stays.
    m_subnode = nullptr;
    if (!m_part.Owned())
        return;
    m_part.Edit().Subnode = variant_reference{};
    m_part.Edit().SubnodeOutput = -1;
}

void tr_onsubloop::NodeOutputRemoved(node* owner, std::int32_t index)
{
    linked_transition::NodeOutputRemoved(owner, index);
    if (owner == nullptr || owner != m_subnode || m_part->SubnodeOutput < index)
        return;
    EnsureOwnToken();
    // Watching output 3, removing output 1 gives 2 and removing 3 gives -1.
    if (m_part.Owned())
        m_part.Edit().SubnodeOutput = m_part->SubnodeOutput == index ? -1 : m_part->SubnodeOutput - 1;
}
} // namespace stategraph
