#include "models/gr2/Gr2Startup.h"

#include "animation/api/Gr2AnimationApi.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/runtime/RuntimeVersion.h"
#include "models/gr2/EngineFileReader.h"
#include "models/gr2/Gr2KitAllocator.h"
#include "models/gr2/Gr2Log.h"

void InitializeGr2()
{
    Gr2Log(Gr2LogChannel::Info, "Initializing Gr2");
    Gr2Log(Gr2LogChannel::Info, "%s", LOG_INDENT_MORE);
    // The version is asked of the runtime itself: the operation layer has no entry for it, and the check
    // must come before anything the layer answers is trusted.
    Gr2Log(Gr2LogChannel::Info, "DLL Version: %s", modelfile::ReportedRuntimeVersionText());
    Gr2Log(Gr2LogChannel::Info, "%s", LOG_INDENT_LESS);
    if (!modelfile::RuntimeVersionMatches(modelfile::BuiltRuntimeVersion))
        ReportFatalError("Detected Gr2 DLL/.h/.lib mismatch!");
    const modelfile::RuntimeLogCallback engineLog{&LogRuntimeMessage, nullptr};
    Gr2Api::SetLogCallback(&engineLog);
    Gr2Api::SetOpenReaderHook(&OpenEngineFileReader);
    Gr2Api::InstallAllocationHooks(&AllocateForKit, &FreeForKit);
}

void RestoreGr2RuntimeDefaults()
{
    const modelfile::RuntimeLogCallback none{};
    Gr2Api::SetLogCallback(&none);
    Gr2Api::SetOpenReaderHook(nullptr);
    Gr2Api::InstallAllocationHooks(nullptr, nullptr);
}
