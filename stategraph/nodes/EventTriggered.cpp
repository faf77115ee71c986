/*
 * Decides whether a watched node output reported a given event by sampling that output and
 * comparing texts. The target is held twice: the part stores the token reference, output index and
 * event name, while m_node is the resolved pointer used for sampling. CaptureLinks derives the
 * pointer from the part, and SetTarget and ClearTarget change both together. Edits first call
 * EnsureOwnToken and then check Owned, so a shared token is not written.
 */
#include "stategraph/nodes/EventTriggered.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include <cstring>

namespace stategraph
{
namespace
{
factory_entry s_eventTriggeredFactoryEntry = MakeFactoryEntry<event_triggered>();
FactoryRegistration s_eventTriggeredFactory(s_eventTriggeredFactoryEntry);
} // namespace

bool event_triggered::FillDefaultToken(void* token, const kind_description&)
{
    auto* part = static_cast<event_triggered_part*>(static_cast<kind_token*>(token)->KindPart);
    if (part == nullptr)
        return false;
    // Zero would be a real output, so -1 marks a fresh conditional as having no target.
    part->OutputIndex = -1;
    return true;
}

event_triggered::event_triggered(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                 bool ownsToken)
    : linked_conditional(context, tokenType, tokenObject, ownsToken), m_part(*this, "event_triggeredToken", SourceFile)
{
}

event_triggered::~event_triggered()
{
    if (m_part.Owned())
        Free(SourceFile, __LINE__, const_cast<char*>(m_part.Edit().EventName));
}

void event_triggered::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    linked_conditional::EnsureOwnToken();
    // The copied part needs its own text, because the destructor frees the name of an owned part.
    if (m_part.Copy())
        m_part.Edit().EventName = DuplicateText(SourceFile, __LINE__, m_part->EventName);
}

bool event_triggered::CaptureLinks()
{
    // An unresolved node is not an error here; Evaluate just answers false for it.
    m_node = ResolveNode(m_part->OutputNodeToken);
    return true;
}

void event_triggered::ForgetNode(node* removed)
{
    // The null test keeps a conditional without a target from copying its token for nothing.
    if (m_node == removed && removed != nullptr)
        ClearTarget();
}

void event_triggered::NodeOutputRemoved(node* owner, std::int32_t index)
{
    // Removing an output shifts the later ones down. When watching output 3, removing 5 changes
    // nothing, removing 3 clears the target and removing 1 makes the index 2. A cleared index of
    // -1 lies below every valid index and returns here.
    if (m_node != owner || owner == nullptr || m_part->OutputIndex < index)
        return;
    if (m_part->OutputIndex == index)
    {
        ClearTarget();
        return;
    }
    EnsureOwnToken();
    if (m_part.Owned())
        m_part.Edit().OutputIndex -= 1;
}

bool event_triggered::SetTarget(node* target, std::int32_t output, const char* eventName)
{
    EnsureOwnToken();
    if (!m_part.Owned())
        return false;
    event_triggered_part& part = m_part.Edit();
    Free(SourceFile, __LINE__, const_cast<char*>(part.EventName));
    part.EventName = DuplicateText(SourceFile, __LINE__, eventName);
    part.OutputNodeToken = ReferenceTo(target);
    part.OutputIndex = output;
    m_node = target != nullptr ? target : Owner();
    return true;
}

void event_triggered::ClearTarget()
{
    EnsureOwnToken();
    if (!m_part.Owned())
        return;
    event_triggered_part& part = m_part.Edit();
    Free(SourceFile, __LINE__, const_cast<char*>(part.EventName));
    // The null keeps the destructor and a later SetTarget from freeing the same text twice.
    part.EventName = nullptr;
    part.OutputNodeToken = variant_reference{};
    part.OutputIndex = -1;
    m_node = nullptr;
}

bool event_triggered::Evaluate(float t, float dt)
{
    const char* name = m_part->EventName;
    if (m_node == nullptr || m_part->OutputIndex == -1 || name == nullptr || name[0] == '\0')
        return false;
    event events[EventCapacity];
    std::int32_t count = 0;
    // A refused sample counts as no event; an event source, for instance, refuses when more than
    // 16 delivered events would have to fit.
    if (!m_node->SampleEventOutput(m_part->OutputIndex, t, dt, events, EventCapacity, &count) || count <= 0)
        return false;
    // The second bound keeps the loop inside the array even if a node reports a larger count.
    for (std::int32_t i = 0; i < count && i < EventCapacity; ++i)
    {
        // Letter case matters here, so "jump" does not match an event "Jump", although QueueEvent
        // would accept it.
        if (events[i].Text != nullptr && std::strcmp(events[i].Text, name) == 0)
            return true;
    }
    return false;
}
} // namespace stategraph
