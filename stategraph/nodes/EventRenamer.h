#pragma once

#include "stategraph/nodes/KindPart.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// Passes the events of its input through a table of name pairs (EventRenames.h): every event the input
// reports takes the new name of the first pair naming it, once; a search for event times by name maps
// the name back first. Without an input there are no events. A fresh node has input "Events" and output
// "Events".
//
//   renamer->SampleEventOutput(0, t, dt, events, capacity, &count);   // the input's events, renamed
class event_renamer : public node
{
public:
    static constexpr const char* KindName = "event_renamer";
    static bool FillDefaultToken(void* token, const kind_description& kind);

    event_renamer(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~event_renamer() override;

    const char* GetTypeName() const override { return KindName; }
    void AcceptVisitor(node_visitor& visitor) override;
    void EnsureOwnToken() override;

    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    bool GetNextEvent(std::int32_t output, float t, event* next) override;
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;
    bool FindEventTimes(std::int32_t output, float t, const char* name, float* previous, float* next) override;

private:
    void RenameAll(event* events, std::int32_t count) const;

    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
    kind_part<event_renamer_part> m_part;
};
} // namespace stategraph
