/*
 * Asks once whether the processor has SSE and keeps the answer for later calls.
 */
#include "platform/cpu/ProcessorFeatures.h"

namespace
{
bool DetectedSse()
{
#if defined(__x86_64__)
    return __builtin_cpu_supports("sse");
#else
    return false;
#endif
}
} // namespace

bool ProcessorHasSse()
{
    static const bool hasSse = DetectedSse();
    return hasSse;
}
