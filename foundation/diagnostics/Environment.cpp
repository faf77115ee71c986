#include "foundation/diagnostics/Environment.h"

#include "foundation/diagnostics/BuildInfo.h"
#include "foundation/diagnostics/CrashHandler.h"
#include "foundation/diagnostics/Log.h"

namespace
{
// Before the program's entry function runs: the crash handler goes in first, then the foundation
// registers its build information (the engine registers its own, see app/EngineBuildInfo.cpp).
const bool g_foundationStarted = [] {
    InstallCrashHandler();
    RegisterFoundationBuildInfo();
    return true;
}();
} // namespace

Environment::Environment() : m_buildTime(__DATE__ " " __TIME__)
{
}

void Environment::SetArguments(int count, const char* const* arguments)
{
    // The program takes its command line here twice, the same arguments both times: before the engine
    // exists (its options are checked, and "--log" applies, from the start) and again as the engine
    // starts. Appended, the list would hold every argument twice and the program name among the options,
    // so each call replaces it.
    m_arguments.clear();
    for (int i = 0; i < count; ++i)
        m_arguments.push_back(String(arguments[i]));
    if (HasArgument("--log"))
        EnableLogToStandardError(true);
}

bool Environment::HasArgument(const String& argument) const
{
    for (const String& candidate : m_arguments)
        if (candidate.Compare(argument.GetCString()) == 0)
            return true;
    return false;
}

// The log writes each text exactly as given and adds no line end, so every line carries its own "\n".
void Environment::LogInfo() const
{
    Log("----------------------------------------\n");
    Log("Project title: %s\n", m_projectTitle.GetCString());
    Log("Platform: %s\n", m_platformName.GetCString());
    Log("Build time: %s\n", m_buildTime.GetCString());
    Log("Build machine: %s\n", m_buildMachine.GetCString());
    Log("Parameters:\n");
    for (const String& argument : m_arguments)
        Log("  %s\n", argument.GetCString());
    Log("Libraries:\n");
    for (const String& entry : m_libraryInfo)
        Log("  %s\n", entry.GetCString());
}
