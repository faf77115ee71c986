/*
 * Answers event queries by passing them to the nodes linked to the inputs and combining the
 * replies. Mix gathers lists into the caller's buffer, while AskEachInput folds single answers
 * into the best so far; the public queries supply only the call to make. Both hold a guard on the
 * same busy flag while asking, so a query that cannot enter it fails.
 */
#include "stategraph/nodes/EventMixer.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/EventArguments.h"
#include "stategraph/nodes/EventOrder.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/QueryGuard.h"

namespace stategraph
{
namespace
{
constexpr const char* InputName = "Events";
constexpr const char* OutputName = "Combined";
constexpr std::int32_t FailedCount = -1;

// The entry stands before its registration because objects of one source file are initialized in
// order of declaration.
factory_entry s_eventMixerEntry = MakeFactoryEntry<event_mixer>();
FactoryRegistration s_eventMixerRegistration(s_eventMixerEntry);
} // namespace

event_mixer::event_mixer(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // Default edges are added only to an owned token; otherwise the token's edges stay as they
    // are.
    if (!ownsToken)
        return;
    AppendInputEdge(EventEdge, InputName);
    AppendInputEdge(EventEdge, InputName);
    AppendOutputEdge(EventEdge, OutputName);
}

template <typename Collect>
bool event_mixer::Mix(event* buffer, std::int32_t capacity, std::int32_t* count, Collect collect)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
    {
        *count = FailedCount;
        return false;
    }
    std::int32_t collected = 0;
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
    {
        std::int32_t output = -1;
        node* input = GetInputLink(i, &output);
        if (input == nullptr)
            continue;
        std::int32_t written = 0;
        // Each input gets only the room left: with capacity 8 and 3 events from the first, the
        // second writes from buffer + 3 with room for 5. On failure the buffer may already hold
        // earlier inputs' events, so only the count tells that they don't form an answer.
        if (!collect(*input, output, buffer + collected, capacity - collected, &written))
        {
            *count = FailedCount;
            return false;
        }
        collected += written;
    }
    // Events lie grouped by input here, so times such as 0.1, 0.5 and then 0.3 still need sorting.
    SortEventsByTime(buffer, collected);
    *count = collected;
    return true;
}

bool event_mixer::SampleEventOutput(std::int32_t, float t, float dt, event* buffer, std::int32_t capacity,
                                    std::int32_t* count)
{
    if (!EventBufferGiven(SourceFile, __LINE__, buffer, count, "stategraph::event_mixer::SampleEventOutput"))
        return false;
    // The output index is ignored: whichever output is asked, the same merge results.
    return Mix(buffer, capacity, count,
               [t, dt](node& input, std::int32_t output, event* room, std::int32_t left, std::int32_t* written) {
                   return input.SampleEventOutput(output, t, dt, room, left, written);
               });
}

bool event_mixer::GetAllEvents(std::int32_t, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    if (!EventBufferGiven(SourceFile, __LINE__, buffer, count, "stategraph::event_mixer::GetAllEvents"))
        return false;
    return Mix(buffer, capacity, count,
               [](node& input, std::int32_t output, event* room, std::int32_t left, std::int32_t* written) {
                   return input.GetAllEvents(output, room, left, written);
               });
}

template <typename Take>
bool event_mixer::AskEachInput(Take take)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    bool found = false;
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
    {
        std::int32_t output = -1;
        // The call stands left of the "or" so that it runs even after an earlier answer; swapped,
        // short-circuiting would skip the remaining inputs.
        if (node* input = GetInputLink(i, &output))
            found = take(*input, output, found) || found;
    }
    return found;
}

bool event_mixer::GetNextEvent(std::int32_t, float t, event* next)
{
    if (!EventGiven(SourceFile, __LINE__, next, "stategraph::event_mixer::GetNextEvent"))
        return false;
    return AskEachInput([t, next](node& input, std::int32_t output, bool answered) {
        event answer{};
        if (!input.GetNextEvent(output, t, &answer))
            return false;
        // The first answer is taken without reading the caller's event, which may hold nothing
        // meaningful yet.
        if (!answered || answer.Time < next->Time)
            *next = answer;
        return true;
    });
}

bool event_mixer::FindEventTimes(std::int32_t, float t, const char* name, float* previous, float* next)
{
    // The answers are written through both pointers: a caller that passes none gets no answer rather
    // than a write through null.
    if (previous == nullptr || next == nullptr)
        return false;
    return AskEachInput([&](node& input, std::int32_t output, bool answered) {
        float before = 0.0f;
        float after = 0.0f;
        if (!input.FindEventTimes(output, t, name, &before, &after))
            return false;
        // Both times are judged separately and may come from different inputs: (0.2, 0.9) and
        // (0.4, 1.1) give previous 0.4 and next 0.9.
        if (!answered || before > *previous)
            *previous = before;
        if (!answered || after < *next)
            *next = after;
        return true;
    });
}
} // namespace stategraph
