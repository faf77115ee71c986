/*
 * Both getters answer null through one helper that logs an error; each passes its own __LINE__, so
 * the logged line tells which of the two was asked for.
 */
#include "modelfile/readers/OtherPlatformReaderCallbacks.h"

#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace modelfile
{
namespace
{
void* RefuseCallback(std::int32_t line)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, ReaderSourceFile, line,
        "As this platform is not OSX, Gr2 cannot return this callback.");
    return nullptr;
}
} // namespace

void* GetMacOpenReaderCallback()
{
    return RefuseCallback(__LINE__);
}

void* GetMacCloseReaderCallback()
{
    return RefuseCallback(__LINE__);
}
} // namespace modelfile
