#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/EventQueue.h"
#include "stategraph/nodes/Node.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;
struct event_source_part;

// A node through which the game injects named events into a graph. It declares the events it may emit;
// the game posts one by name or index, and the node reports it on its one event output (named like the
// node) the next time the graph samples events at a new time (EventQueue). Undeclared names are ignored;
// posts beyond the queue's room are logged and dropped. A delivered event names the node's own declared
// text, not the caller's.
//
//   source->QueueEvent("jump");        // queues the declared "Jump"
//   source->SampleEventOutput(0, t, dt, events, capacity, &count);
class event_source : public node
{
public:
    static constexpr const char* KindName = "event_source";
    // A fresh token: the node's default part and an empty kind part.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    event_source(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~event_source() override;

    const char* GetTypeName() const override;
    event_source* AsEventSource() override { return this; }
    void AcceptVisitor(node_visitor& visitor) override;
    void EnsureOwnToken() override;
    // Renames the node and its event output.
    bool SetName(const char* text) override;

    bool SampleEventOutput(std::int32_t output, float t, float dt, event* buffer, std::int32_t capacity,
                           std::int32_t* count) override;
    // An event source never knows future events: always false.
    bool GetNextEvent(std::int32_t output, float t, event* next) override;
    // Every declared event at time 0.
    bool GetAllEvents(std::int32_t output, event* buffer, std::int32_t capacity, std::int32_t* count) override;

    // Queues the declared event whose name equals the name, letter case ignored (the first match).
    bool QueueEvent(const char* name);
    // Queues the declared event at the index; an index outside them is logged and refused.
    bool QueueEventByIndex(std::int32_t index);
    std::int32_t GetPossibleEventCount() const;
    // The declared event at the index; null (logged) outside them.
    const char* GetEventName(std::int32_t index) const;

private:
    bool Queue(const char* declaredName);
    const char* DeclaredName(std::int32_t index) const;

    event_source_part* m_part;
    EventQueue m_queue;
    // The kind part is the node's own (freed with it).
    bool m_partCopied;
};
} // namespace stategraph
