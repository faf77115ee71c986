#include "foundation/diagnostics/BuildInfo.h"

#include "foundation/diagnostics/Environment.h"

#include <string>

namespace
{
struct BuildDefine
{
    const char* name;
    int value;
    bool registered;
};

BuildDefine g_defines[] = {
    {"Q7_ASSERT", 0, false},
    {"Q7_LOGGING", 0, false},
    {"Q7_PROFILING", 0, false},
};

void RegisterModule(const char* module)
{
    Environment& environment = Environment::GetInstance();
    const std::string prefix(module);
    environment.AddLibraryInfo(prefix + "/Configuration/" + "Master");
    environment.AddLibraryInfo(prefix + "/Version/" + "1.0.0");
    environment.AddLibraryInfo(prefix + "/Time/" + __DATE__ + " " + __TIME__);
}
} // namespace

void RegisterFoundationBuildInfo()
{
    RegisterModule("D7Oruz");
    for (BuildDefine& define : g_defines)
    {
        if (define.registered)
            continue;
        Environment::GetInstance().AddLibraryInfo(std::string("D7Oruz") + "/Defines/" + define.name + "/" +
                                                  std::to_string(define.value));
        define.registered = true;
    }
}

void RegisterEngineBuildInfo()
{
    RegisterModule("Vantorel");
}

