/*
 * Formats slash-separated build entries and passes them to the Environment singleton's library
 * list; static flags keep the define entries from being repeated when registration runs again.
 */
#include "foundation/diagnostics/BuildInfo.h"

#include "foundation/diagnostics/Environment.h"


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

constexpr const char* kFoundationModule = "D7Oruz";

void AddEntry(const String& entry)
{
    // With no Environment instance the entry is dropped, not queued.
    if (Environment* environment = Singleton<Environment>::GetInstance())
        environment->AddLibraryInfo(entry);
}
} // namespace

void RegisterModuleBuildInfo(const char* module, const char* buildDate, const char* buildTime)
{
    AddEntry(String::Format("%s/Configuration/%s", module, "Master"));
    AddEntry(String::Format("%s/Version/%s", module, "1.0.0"));
    AddEntry(String::Format("%s/Time/%s %s", module, buildDate, buildTime));
}

void RegisterFoundationBuildInfo()
{
    // Both macros expand here, so the time is this source file's last compilation.
    RegisterModuleBuildInfo(kFoundationModule, __DATE__, __TIME__);
    for (BuildDefine& define : g_defines)
    {
        if (define.registered)
            continue;
        // The first define gives "D7Oruz/Defines/Q7_ASSERT/0"; the temporary String lives until
        // the full call ends.
        AddEntry(String::Format("%s/Defines/%s/%s", kFoundationModule, define.name,
                                String(define.value).GetCString()));
        define.registered = true;
    }
}

