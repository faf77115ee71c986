#include "stategraph/nodes/EventTriggered.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"

#include <array>
#include <cstring>

namespace stategraph
{
namespace
{
constexpr const char* PartName = "event_triggeredToken";
constexpr std::int32_t ClearedOutput = -1;

factory_entry s_eventTriggeredFactoryEntry = MakeFactoryEntry<event_triggered>();
FactoryRegistration s_eventTriggeredFactory(s_eventTriggeredFactoryEntry);
} // namespace

event_triggered::event_triggered(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                 bool ownsToken)
    : conditional(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<event_triggered_part*>(FindTokenPart(PartName))),
      m_partCopied(ownsToken && m_part != nullptr)
{
}

event_triggered::~event_triggered()
{
    if (!m_partCopied)
        return;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->EventName));
    Free(__FILE__, __LINE__, m_part);
}

bool event_triggered::FillDefaultToken(void* token, const kind_description&)
{
    auto* part = static_cast<event_triggered_part*>(static_cast<kind_token*>(token)->KindPart);
    if (part == nullptr)
        return false;
    part->OutputIndex = ClearedOutput;
    return true;
}

const char* event_triggered::GetTypeName() const
{
    return KindName;
}

std::int32_t event_triggered::GetConditionalKind() const
{
    return 1;
}

void event_triggered::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    conditional::EnsureOwnToken();
    if (m_partCopied || m_part == nullptr)
        return;
    auto* part = static_cast<event_triggered_part*>(Duplicate(__FILE__, __LINE__, m_part, sizeof(event_triggered_part)));
    part->EventName = DuplicateText(__FILE__, __LINE__, m_part->EventName);
    m_part = part;
    m_partCopied = true;
}

bool event_triggered::Evaluate(float t, float dt)
{
    if (m_node == nullptr || m_part == nullptr || m_part->OutputIndex == ClearedOutput || m_part->EventName == nullptr ||
        m_part->EventName[0] == '\0')
        return false;
    std::array<event, EventTriggeredRoom> events{};
    std::int32_t count = 0;
    if (!m_node->SampleEventOutput(m_part->OutputIndex, t, dt, events.data(), EventTriggeredRoom, &count))
        return false;
    for (std::int32_t i = 0; i < count && i < EventTriggeredRoom; ++i)
    {
        const char* text = events[static_cast<std::size_t>(i)].Text;
        if (text != nullptr && std::strcmp(text, m_part->EventName) == 0)
            return true;
    }
    return false;
}

void event_triggered::CaptureLinks()
{
    m_node = m_part != nullptr ? ResolveNode(m_part->OutputNodeToken) : nullptr;
}

void event_triggered::SetTarget(node* target, std::int32_t output, const char* eventName)
{
    EnsureOwnToken();
    if (!m_partCopied)
        return;
    m_part->OutputNodeToken = ReferenceTo(target);
    m_part->OutputIndex = output;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->EventName));
    m_part->EventName = DuplicateText(__FILE__, __LINE__, eventName);
    m_node = ResolveNode(m_part->OutputNodeToken);
}

void event_triggered::ClearTarget()
{
    EnsureOwnToken();
    m_node = nullptr;
    if (!m_partCopied)
        return;
    m_part->OutputNodeToken = ReferenceTo(nullptr);
    m_part->OutputIndex = ClearedOutput;
    Free(__FILE__, __LINE__, const_cast<char*>(m_part->EventName));
    m_part->EventName = nullptr;
}

void event_triggered::ForgetNode(node* gone)
{
    if (gone != nullptr && gone == m_node)
        ClearTarget();
}

void event_triggered::NodeOutputRemoved(node* changed, std::int32_t index)
{
    if (changed == nullptr || changed != m_node || m_part == nullptr)
        return;
    if (m_part->OutputIndex == index)
        return ClearTarget();
    if (m_part->OutputIndex > index)
    {
        EnsureOwnToken();
        m_part->OutputIndex = m_part->OutputIndex - 1;
    }
}
} // namespace stategraph
