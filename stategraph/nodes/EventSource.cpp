/*
 * Lets the game post events from a declared list, which the graph then collects by sampling. The
 * list lives in the token's kind part; posts by name or index are resolved to the declared text,
 * and that pointer goes into the queue. The queue therefore depends on the part: replacing the
 * part means emptying the queue. The part may be borrowed from the token or be the node's own, and
 * m_partCopied decides whether the destructor frees it.
 */
#include "stategraph/nodes/EventSource.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/types/UnalignedAccess.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr const char* EventSourcePartName = "event_sourceToken";
constexpr const char* EventSourceFreshOutputName = "Events";

factory_entry s_eventSourceFactoryEntry = MakeFactoryEntry<event_source>();
FactoryRegistration s_eventSourceFactory(s_eventSourceFactoryEntry);

std::int32_t DeclaredCount(const event_source_part* part)
{
    // A node without the part declares no events, so loops and index checks bounded by this count
    // never reach the null part.
    return part != nullptr ? FileListCount(part->PossibleEventCount, part->PossibleEvents) : 0;
}

// Logs a missing buffer or count pointer for the function; true when both are there.
bool EventArgumentsPresent(const event* buffer, const std::int32_t* count, const char* function)
{
    if (buffer == nullptr)
        Log(__FILE__, __LINE__, LogError, "EventBuffer is NULL in %s\n", function);
    else if (count == nullptr)
        Log(__FILE__, __LINE__, LogError, "NumEvents is NULL in %s\n", function);
    return buffer != nullptr && count != nullptr;
}
} // namespace

// Members are initialised in the order the class declares them, so m_part must stay declared
// before m_queue, whose capacity is computed from it.
event_source::event_source(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : node(context, tokenType, tokenObject, ownsToken),
      m_part(static_cast<event_source_part*>(FindTokenPart(EventSourcePartName))),
      m_queue(DeclaredCount(m_part)), m_partCopied(ownsToken)
{
    if (ownsToken)
        node::AppendOutputEdge(EventEdge, EventSourceFreshOutputName);
}

event_source::~event_source()
{
    if (!m_partCopied || m_part == nullptr)
        return;
    // The texts go first, then the list, then the part, because the count and the text pointers
    // are read through the part.
    for (std::int32_t i = 0; i < DeclaredCount(m_part); ++i)
        Free(__FILE__, __LINE__, ReferenceAt(m_part->PossibleEvents, i));
    Free(__FILE__, __LINE__, m_part->PossibleEvents);
    Free(__FILE__, __LINE__, m_part);
}

bool event_source::FillDefaultToken(void* token, const kind_description& kind)
{
    return node::FillDefaultNodePart(static_cast<node_token*>(static_cast<kind_token*>(token)->BasePart), kind.Name);
}

const char* event_source::GetTypeName() const
{
    return KindName;
}

void event_source::AcceptVisitor(node_visitor& visitor)
{
    visitor.Visit(VisitorEntryEventSource, *this);
}

void event_source::EnsureOwnToken()
{
    if (TokenCopied())
        return;
    node::EnsureOwnToken();
    // A node constructed as the owner of its token already has its own part, and copying it again
    // would leak the first one.
    if (m_partCopied)
        return;
    m_partCopied = true;
    const std::int32_t count = DeclaredCount(m_part);
    auto* part = static_cast<event_source_part*>(Allocate(__FILE__, __LINE__, sizeof(event_source_part)));
    part->PossibleEventCount = count;
    part->PossibleEvents = count > 0 ? static_cast<char**>(Allocate(__FILE__, __LINE__, sizeof(char*) * count)) : nullptr;
    // DeclaredName still reads the old part here, so m_part may be switched only after the last
    // text is duplicated.
    for (std::int32_t i = 0; i < count; ++i)
        StoreUnaligned(part->PossibleEvents + i, DuplicateText(__FILE__, __LINE__, DeclaredName(i)));
    m_part = part;
    // Queued names pointed at the old texts.
    m_queue.Reset();
}

bool event_source::SetName(const char* text)
{
    if (!node::SetName(text))
        return false;
    // The output is renamed only after the base has accepted the name; a node without outputs just
    // changes its own.
    if (GetNumOutputs() > 0)
        SetOutputEdgeName(0, text);
    return true;
}

bool event_source::SampleEventOutput(std::int32_t, float t, float, event* buffer, std::int32_t capacity,
                                     std::int32_t* count)
{
    if (!EventArgumentsPresent(buffer, count, "stategraph::event_source::SampleEventOutput"))
        return false;
    // If the delivered events do not fit, the count stays untouched. With two delivered and a
    // capacity of 1 the answer is false, and a retry at the same t with more room gets both.
    return m_queue.Sample(t, buffer, capacity, count);
}

bool event_source::GetNextEvent(std::int32_t, float, event* next)
{
    if (next == nullptr)
        Log(__FILE__, __LINE__, LogError, "Event is NULL in %s\n", "stategraph::event_source::GetNextEvent");
    // The answer is the same with or without a place for the event; a null one is merely logged as
    // the caller's mistake.
    return false;
}

bool event_source::GetAllEvents(std::int32_t, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    if (!EventArgumentsPresent(buffer, count, "stategraph::event_source::GetAllEvents"))
        return false;
    const std::int32_t declared = GetPossibleEventCount();
    // The list is given whole or not at all: 3 declared events and a capacity of 2 fail before
    // anything is written.
    if (capacity < declared)
        return false;
    for (std::int32_t i = 0; i < declared; ++i)
        buffer[i] = event{0.0f, DeclaredName(i)};
    *count = declared;
    return true;
}

std::int32_t event_source::GetPossibleEventCount() const
{
    return DeclaredCount(m_part);
}

const char* event_source::DeclaredName(std::int32_t index) const
{
    return ReferenceAt(m_part->PossibleEvents, index);
}

// Indexes come from the game through the engine wrapper: one outside the declared events would read past
// the token's list, so it is refused, and logged so that the caller's mistake is seen.
const char* event_source::GetEventName(std::int32_t index) const
{
    if (index < 0 || index >= GetPossibleEventCount())
    {
        Log(__FILE__, __LINE__, LogError, "EventIndex out of bounds in %s\n", "stategraph::event_source::GetEventName");
        return nullptr;
    }
    return DeclaredName(index);
}

// The name must be one of the node's declared texts, since the queue keeps the pointer until the
// event is delivered and replaced.
bool event_source::Queue(const char* declaredName)
{
    if (m_queue.Post(declaredName))
        return true;
    // The queue has room for the declared count or 4, whichever is larger. With 2 declared events,
    // a fifth post before the graph samples a new time ends here.
    Log(__FILE__, __LINE__, LogError, "Event: '%s' not registered, no open queue slots", declaredName);
    return false;
}

bool event_source::QueueEvent(const char* name)
{
    for (std::int32_t i = 0; i < GetPossibleEventCount(); ++i)
    {
        // The declared text is posted rather than the caller's string, which may be gone by the
        // time the graph samples. An unknown name falls through to false without a log entry.
        if (Gr2Api::NamesEqualIgnoringAsciiCase(DeclaredName(i), name))
            return Queue(DeclaredName(i));
    }
    return false;
}

// An index outside the declared events is refused and logged for the reason GetEventName gives.
bool event_source::QueueEventByIndex(std::int32_t index)
{
    if (index < 0 || index >= GetPossibleEventCount())
    {
        Log(__FILE__, __LINE__, LogError, "EventIndex out of bounds in %s\n", "stategraph::event_source::QueueEventByIndex");
        return false;
    }
    return Queue(DeclaredName(index));
}
} // namespace stategraph
