#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The state-graph runtime's log: a printf-style message with a priority, cut to MaximumMessageLength - 1
// characters and handed to the model runtime's log callback with the origin StateGraph (70), the source
// file and the line. Nothing is written while no callback is installed. Safe to call from any thread.
//
//   stategraph::Log(__FILE__, __LINE__, stategraph::LogError, "Unknown class in CreateFromToken: %s\n", name);

namespace stategraph
{
// A note only describes; the engine's log writes it only when logging is switched on.
inline constexpr std::int32_t LogNote = 1;
inline constexpr std::int32_t LogWarning = 2;
inline constexpr std::int32_t LogError = 3;
inline constexpr std::int32_t MaximumMessageLength = 512;

void Log(const char* sourceFile, std::int32_t line, std::int32_t priority, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
} // namespace stategraph
