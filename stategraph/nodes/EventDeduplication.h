#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// Leaves one event per text in a buffer of graph events: every event whose text equals (byte for byte)
// the text of an earlier kept event is removed, the buffer's last event taking its place. The order of
// the kept events is not preserved.
//
//   count = RemoveRepeatedEventTexts(events, count);

namespace stategraph
{
struct event;

// The number of events kept at the front of the buffer.
std::int32_t RemoveRepeatedEventTexts(event* events, std::int32_t count);
} // namespace stategraph
