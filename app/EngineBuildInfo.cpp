#include "foundation/diagnostics/BuildInfo.h"

// The engine's build information ("Vantorel": configuration, version, and this module's own build date
// and time), registered before the program's entry function runs, beside the foundation's entries.
namespace
{
void RegisterEngineBuildInfo()
{
    RegisterModuleBuildInfo("Vantorel", __DATE__, __TIME__);
}

const bool g_engineBuildInfoRegistered = [] {
    RegisterEngineBuildInfo();
    return true;
}();
} // namespace
