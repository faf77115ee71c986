#include "foundation/diagnostics/Environment.h"

#include "foundation/diagnostics/BuildInfo.h"
#include "foundation/diagnostics/CrashHandler.h"
#include "foundation/diagnostics/Log.h"

namespace
{
// Before the program's entry function runs: the crash handler goes in first, then the libraries
// register their build information.
const bool g_foundationStarted = [] {
    InstallCrashHandler();
    RegisterFoundationBuildInfo();
    RegisterEngineBuildInfo();
    return true;
}();
} // namespace

Environment& Environment::GetInstance()
{
    static Environment environment;
    return environment;
}

void Environment::SetArguments(int count, const char* const* arguments)
{
    m_arguments.clear();
    for (int i = 1; i < count; ++i)
        m_arguments.emplace_back(arguments[i]);
    if (HasArgument("--log"))
        EnableLogToStandardError(true);
}

bool Environment::HasArgument(const std::string& argument) const
{
    for (const std::string& candidate : m_arguments)
        if (candidate.compare(argument) == 0)
            return true;
    return false;
}

void Environment::LogInfo() const
{
    Log("----------------------------------------\n");
    Log("Project title: %s\n", m_projectTitle.c_str());
    Log("Platform: %s\n", m_platformName.c_str());
    Log("Build time: %s\n", m_buildTime.c_str());
    Log("Build machine: %s\n", m_buildMachine.c_str());
    Log("Parameters:\n");
    for (const std::string& argument : m_arguments)
        Log("  %s\n", argument.c_str());
    Log("Libraries:\n");
    for (const std::string& entry : m_libraryInfo)
        Log("  %s\n", entry.c_str());
}
