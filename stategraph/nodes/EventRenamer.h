#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Passes the events of its input through a table of name pairs (EventRenames.h): every event the input
// reports takes the new name of the first pair naming it, once; a search for event times by name maps
// the name back first. Without an input there are no events. A fresh node has input "Events" and output
// "Events".
//
//   renamer->SampleEventOutput(0, t, dt, events, capacity, &count);   // the input's events, renamed
class event_renamer : public kind_node<event_renamer, node, event_renamer_part>
{
public:
    static constexpr const char* KindName = "event_renamer";
    static constexpr const char* SourceFile = "stategraph_event_renamer";

    event_renamer(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~event_renamer() override;

    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool GetNextEvent(std::int32_t output, float t, event* next) override;
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;

protected:
    void OwnPartData(event_renamer_part& part) override;

private:
    void RenameAll(event* events, std::int32_t count) const;
    // The input's events (asked through ask) renamed; none without an input; false when the question
    // came back through a cycle.
    template <typename Ask>
    bool PassOn(event* buffer, std::int32_t* count, Ask ask);

    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
