#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Merges the events of all its linked inputs into one stream ordered by time (events of equal times in
// no particular order). When an input cannot report its events into the room left, the whole answer
// fails with count -1. The next event is the earliest any input names (the earlier input on a tie);
// event times found by name are the latest previous and the earliest next time of all inputs. A fresh
// node has inputs "Events", "Events" and output "Combined".
//
//   mixer->SampleEventOutput(0, t, dt, events, capacity, &count);   // both inputs' events, by time
class event_mixer : public kind_node<event_mixer, node, dummy_member_part>
{
public:
    static constexpr const char* KindName = "event_mixer";
    static constexpr const char* SourceFile = "stategraph_event_mixer";

    event_mixer(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool GetNextEvent(std::int32_t output, float t, event* next) override;
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;

private:
    // Collects what each linked input writes after the events before it, then orders them by time.
    template <typename Collect>
    bool Mix(event* buffer, std::int32_t capacity, std::int32_t* count, Collect collect);
    // Offers each linked input in order to take (input, its output, whether an earlier one answered),
    // which answers whether this one did; true when any did.
    template <typename Take>
    bool AskEachInput(Take take);

    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
