#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// Orders a buffer of graph events by time, earliest first. Events of equal times keep no particular order.
//
//   SortEventsByTime(events, count);

namespace stategraph
{
struct event;

void SortEventsByTime(event* events, std::int32_t count);
} // namespace stategraph
