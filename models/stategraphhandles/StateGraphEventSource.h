#pragma once

#include "models/stategraphhandles/StateGraphNode.h"

namespace stategraph
{
class event_source;
}

// A handle to an event source of a running state graph: the game posts the events the node declares,
// and the graph sees them at its next step. Names are the node's (letter case ignored when posting); an
// index outside the declared events is logged and refused (false, or the empty name).
//
//   StateGraphEventSource talk = root.FindNode("talk").AsEventSource();
//   talk.QueueEvent("startTalking");
class StateGraphEventSource : public StateGraphNode
{
public:
    StateGraphEventSource() = default;
    // Empty (no file held) when the object is no event source.
    StateGraphEventSource(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::event_source* GetEventSource() const;

    // False for an event the node does not declare or a full queue.
    bool QueueEvent(const char* name);
    bool QueueEventByIndex(std::int32_t index);
    // "" for an index outside the declared events (the graph reports it); a name is never null.
    const char* GetEventName(std::int32_t index) const;
    std::int32_t GetEventCount() const;
};
