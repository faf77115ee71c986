/*
 * Posts events to an event source node and reads the names and number of those it declares. Every
 * call goes through GetEventSource, whose null on an empty handle becomes false, 0 or the empty
 * name.
 */
#include "models/stategraphhandles/StateGraphEventSource.h"

#include "stategraph/nodes/EventSource.h"

StateGraphEventSource::StateGraphEventSource(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphNode(object, file, object != nullptr ? object->AsEventSource() : nullptr)
{
}

stategraph::event_source* StateGraphEventSource::GetEventSource() const
{
    return IsValid() ? Get()->AsEventSource() : nullptr;
}

bool StateGraphEventSource::QueueEvent(const char* name)
{
    stategraph::event_source* source = GetEventSource();
    // The tests run left to right, so a null name is refused before it reaches the graph.
    return source != nullptr && name != nullptr && source->QueueEvent(name);
}

bool StateGraphEventSource::QueueEventByIndex(std::int32_t index)
{
    stategraph::event_source* source = GetEventSource();
    return source != nullptr && source->QueueEventByIndex(index);
}

const char* StateGraphEventSource::GetEventName(std::int32_t index) const
{
    stategraph::event_source* source = GetEventSource();
    const char* name = source != nullptr ? source->GetEventName(index) : nullptr;
    // An empty handle and a null name from the source both end as "", so callers can use the
    // result as a string without a test.
    return name != nullptr ? name : "";
}

std::int32_t StateGraphEventSource::GetEventCount() const
{
    stategraph::event_source* source = GetEventSource();
    return source != nullptr ? source->GetPossibleEventCount() : 0;
}
