#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The streams through which graph objects save and restore their run-time state (clocks, current states,
// parameter values): a writer takes byte runs in order, a reader gives the bytes at an offset. Callers
// embed these records at the start of their own and reach their data through the record passed back.
//
//   struct buffer_writer : stategraph::runtime_state_writer { std::vector<unsigned char> bytes; };

namespace stategraph
{
struct runtime_state_writer
{
    // True when all byteCount bytes were taken.
    bool (*Write)(runtime_state_writer* writer, std::int32_t byteCount, const void* source);
};

struct runtime_state_reader
{
    // The number of bytes read from the offset into the destination.
    std::int32_t (*Read)(runtime_state_reader* reader, std::int32_t offset, std::int32_t byteCount, void* destination);
};
} // namespace stategraph
