#include "modelfile/readers/ByteReader.h"

#include "modelfile/readers/SystemFileReader.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <atomic>

namespace modelfile
{
namespace
{
std::atomic<OpenReaderFunction> g_openReaderHook{&OpenSystemFileReader};
} // namespace

bool SetupReader(ByteReaderCloseFunction close, ByteReaderReadFunction readAtMost,
                 ByteReaderQuerySizeFunction getReaderSize, ByteReader* reader)
{
    // A null reader is refused like a missing operation: there is no head to store them in, and writing
    // them would go through null.
    if (close == nullptr || readAtMost == nullptr || getReaderSize == nullptr || reader == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, ReaderSourceFile, __LINE__);
        return false;
    }
    reader->CloseReader = close;
    reader->ReadBytes = readAtMost;
    reader->QuerySize = getReaderSize;
    return true;
}

OpenReaderFunction GetOpenReaderHook()
{
    return g_openReaderHook.load();
}

void SetOpenReaderHook(OpenReaderFunction hook)
{
    // A null hook would leave every later read calling nothing; the engine hands null back at shutdown to
    // return the reader to the operating system's files, so null stands for the default reader.
    g_openReaderHook.store(hook != nullptr ? hook : &OpenSystemFileReader);
}
} // namespace modelfile
