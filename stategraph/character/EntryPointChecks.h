#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/runtime/StateGraphLog.h"

#include <cstdint>

// The argument checks of the character entry points: each names what must hold and the message (a
// format with one %s for the function's name) that is logged as an error when it does not. Chained with
// ||, the first failing check is reported and the later ones are not evaluated. The log names the caller's
// source file and line, or the source name the caller gives.
//
//   if (Fails(instance != nullptr, "Instance is NULL in %s\n", Function) ||
//       Fails(cache != nullptr, "PoseCache is NULL in %s\n", Function))
//       return nullptr;

namespace stategraph
{
inline bool Fails(bool holds, const char* message, const char* function, const char* sourceFile = __builtin_FILE(),
                  std::int32_t line = __builtin_LINE())
{
    if (!holds)
        Log(sourceFile, line, LogError, message, function);
    return !holds;
}
} // namespace stategraph
