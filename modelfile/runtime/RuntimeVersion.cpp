/*
 * Holds the reported version twice, as numbers and as text, and compares the numbers with a
 * caller's. The override replaces both without a lock, so it must not run beside the other
 * functions.
 */
#include "modelfile/runtime/RuntimeVersion.h"

#include "modelfile/runtime/RuntimeLog.h"

#include <cstdio>

namespace modelfile
{
namespace
{
constexpr const char* RuntimeVersionSourceFile = "gr2_version";
// Fits the longest text: four 32-bit numbers of up to 11 characters, three dots and the terminator
// make 44 + 3 + 1 = 48.
constexpr int VersionTextCapacity = 48;

RuntimeVersion g_reported = BuiltRuntimeVersion;
// Written by hand, so it must be changed together with BuiltRuntimeVersion.
char g_reportedText[VersionTextCapacity] = "2.9.6.0";
} // namespace

RuntimeVersion ReportedRuntimeVersion()
{
    return g_reported;
}

const char* ReportedRuntimeVersionText()
{
    return g_reportedText;
}

bool RuntimeVersionMatches(const RuntimeVersion& expected)
{
    const RuntimeVersion own = ReportedRuntimeVersion();
    if (own.Major == expected.Major && own.Minor == expected.Minor && own.Build == expected.Build &&
        own.Customization == expected.Customization)
        return true;
    Log(RuntimeLogType::Error, LogOrigin::Version, RuntimeVersionSourceFile, __LINE__,
        "Version of DLL (%d.%d.%d.%d) does not match version of .h (%d.%d.%d.%d)", own.Major, own.Minor,
        own.Build, own.Customization, expected.Major, expected.Minor, expected.Build,
        expected.Customization);
    return false;
}

void OverrideReportedRuntimeVersion(const RuntimeVersion* version)
{
    g_reported = version != nullptr ? *version : BuiltRuntimeVersion;
    std::snprintf(g_reportedText, sizeof(g_reportedText), "%d.%d.%d.%d", g_reported.Major, g_reported.Minor,
                  g_reported.Build, g_reported.Customization);
}
} // namespace modelfile
