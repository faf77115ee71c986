#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphLog.h"

#include <cstdint>

// The argument checks of the event operations of nodes that pass events on: a missing buffer, count or
// event is logged as an error naming the operation, under the node's own source file, and the operation
// fails.
//
//   if (!EventBufferGiven(SourceFile, __LINE__, buffer, count, "stategraph::event_mixer::SampleEventOutput"))
//       return false;

namespace stategraph
{
inline bool EventBufferGiven(const char* sourceFile, std::int32_t line, const event* buffer, const std::int32_t* count,
                             const char* function)
{
    if (buffer == nullptr)
        Log(sourceFile, line, LogError, "EventBuffer is NULL in %s\n", function);
    else if (count == nullptr)
        Log(sourceFile, line, LogError, "NumEvents is NULL in %s\n", function);
    return buffer != nullptr && count != nullptr;
}

inline bool EventGiven(const char* sourceFile, std::int32_t line, const event* given, const char* function)
{
    if (given == nullptr)
        Log(sourceFile, line, LogError, "Event is NULL in %s\n", function);
    return given != nullptr;
}
} // namespace stategraph
