/*
 * Answers event queries by asking the node linked to input 0 and translating names through the
 * part's rename table. Sampled, next and listed events are renamed on the way out, in the caller's
 * own buffer, while a search by name translates the name on the way in. The queries hold m_busy
 * through query_guard while they ask, so one that comes back through a cycle in the graph is
 * refused instead of recursing without end.
 */
#include "stategraph/nodes/EventRenamer.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/EventArguments.h"
#include "stategraph/nodes/EventRenames.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/TextList.h"

namespace stategraph
{
namespace
{
constexpr const char* EventsEdgeName = "Events";

// Objects of one file are initialised from top to bottom, so the entry must stay above the
// registration that takes it.
factory_entry s_eventRenamerEntry = MakeFactoryEntry<event_renamer>();
FactoryRegistration s_eventRenamerRegistration(s_eventRenamerEntry);
} // namespace

event_renamer::event_renamer(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // Default edges are added only to a token the node owns; otherwise the edges stay as the base
    // constructor left them.
    if (!ownsToken)
        return;
    AppendOutputEdge(EventEdge, EventsEdgeName);
    AppendInputEdge(EventEdge, EventsEdgeName);
}

event_renamer::~event_renamer()
{
    // Texts of a part that is not owned belong to someone else and must not be freed here.
    if (m_part.Owned())
        FreeTextList(SourceFile, m_part.Edit().Renames, m_part->RenameCount);
}

void event_renamer::OwnPartData(event_renamer_part& part)
{
    // The copy needs the part's original count, so the count is replaced only afterwards. Without
    // a copied list it becomes 0, and no pair is read through null.
    part.Renames = CopyTextList(SourceFile, part.Renames, part.RenameCount);
    part.RenameCount = part.Renames != nullptr ? UsableTextCount(part.RenameCount, part.Renames) : 0;
}

void event_renamer::RenameAll(event* events, std::int32_t count) const
{
    for (std::int32_t i = 0; i < count; ++i)
        RenameEvent(events[i], m_part->Renames, m_part->RenameCount);
}

template <typename Ask>
bool event_renamer::PassOn(event* buffer, std::int32_t* count, Ask ask)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t output = -1;
    node* input = GetInputLink(0, &output);
    if (input == nullptr)
    {
        *count = 0;
        // No input is a successful answer with zero events, unlike GetNextEvent, where it gives
        // false because there is no event to report.
        return true;
    }
    if (!ask(*input, output))
        return false;
    // The input has already written its events and their count through the caller's pointers, so
    // just that many entries are renamed.
    RenameAll(buffer, *count);
    return true;
}

bool event_renamer::SampleEventOutput(std::int32_t, float t, float dt, event* buffer, std::int32_t capacity,
                                      std::int32_t* count)
{
    if (!EventBufferGiven(SourceFile, __LINE__, buffer, count, "stategraph::event_renamer::SampleEventOutput"))
        return false;
    return PassOn(buffer, count, [&](node& input, std::int32_t output) {
        return input.SampleEventOutput(output, t, dt, buffer, capacity, count);
    });
}

bool event_renamer::GetNextEvent(std::int32_t, float t, event* next)
{
    if (!EventGiven(SourceFile, __LINE__, next, "stategraph::event_renamer::GetNextEvent"))
        return false;
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t output = -1;
    node* input = GetInputLink(0, &output);
    if (input == nullptr || !input->GetNextEvent(output, t, next))
        return false;
    // The single event is treated as a buffer of one.
    RenameAll(next, 1);
    return true;
}

bool event_renamer::GetAllEvents(std::int32_t, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    if (!EventBufferGiven(SourceFile, __LINE__, buffer, count, "stategraph::event_renamer::GetAllEvents"))
        return false;
    return PassOn(buffer, count, [&](node& input, std::int32_t output) {
        return input.GetAllEvents(output, buffer, capacity, count);
    });
}

bool event_renamer::FindEventTimes(std::int32_t, float t, const char* name, float* previous, float* next)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t output = -1;
    node* input = GetInputLink(0, &output);
    // The input knows just its own names: with the pair "Step", "Footstep", a search for
    // "Footstep" asks it for "Step".
    return input != nullptr &&
           input->FindEventTimes(output, t, OriginalEventName(name, m_part->Renames, m_part->RenameCount), previous, next);
}
} // namespace stategraph
