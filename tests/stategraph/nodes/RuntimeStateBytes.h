#pragma once

#include "stategraph/nodes/RuntimeStateStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// A runtime-state stream over a byte vector: what graph objects write is appended, reads take what lies
// at the offset (a short read answers fewer bytes).
//
//   RuntimeStateBytes state;
//   object.WriteRuntimeState(&state);
struct RuntimeStateBytes : stategraph::runtime_state_writer, stategraph::runtime_state_reader
{
    RuntimeStateBytes() : runtime_state_writer{&RuntimeStateBytes::Append}, runtime_state_reader{&RuntimeStateBytes::ReadAt} {}

    static bool Append(stategraph::runtime_state_writer* writer, std::int32_t count, const void* source)
    {
        auto& self = static_cast<RuntimeStateBytes&>(*writer);
        const auto* from = static_cast<const unsigned char*>(source);
        self.bytes.insert(self.bytes.end(), from, from + count);
        return true;
    }
    static std::int32_t ReadAt(stategraph::runtime_state_reader* reader, std::int32_t offset, std::int32_t count,
                               void* destination)
    {
        auto& self = static_cast<RuntimeStateBytes&>(*reader);
        const std::int32_t available = std::max(0, std::min(count, static_cast<std::int32_t>(self.bytes.size()) - offset));
        std::memcpy(destination, self.bytes.data() + offset, static_cast<std::size_t>(available));
        return available;
    }

    std::vector<unsigned char> bytes;
};
