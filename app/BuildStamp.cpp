#include "app/BuildStamp.h"

#include "foundation/diagnostics/Environment.h"

#include <cstring>

// Writable data with external linkage, so that the compiler cannot assume the contents: the build changes
// them in the file after linking.
char g_buildStampMachine[BuildStamp::FIELD_LENGTH + 1] = "DEADBEEF_BUILD_MACHINE__________";
char g_buildStampDate[BuildStamp::FIELD_LENGTH + 1] = "DEADBEEF_BUILD_DATE_____________";
char g_buildStampSourceVersion[BuildStamp::FIELD_LENGTH + 1] = "DEADBEEF_SOURCE_VERSION_________";

namespace
{
// False for an unstamped field; otherwise the value is the field's text without surrounding white space.
bool Stamped(const char* field, String& value)
{
    if (std::strncmp(field, BuildStamp::UNSTAMPED_MARKER, std::strlen(BuildStamp::UNSTAMPED_MARKER)) == 0)
        return false;
    value = String(field);
    value.Trim();
    return true;
}
} // namespace

const char* BuildStamp::GetMachine()
{
    return g_buildStampMachine;
}

const char* BuildStamp::GetDate()
{
    return g_buildStampDate;
}

const char* BuildStamp::GetSourceVersion()
{
    return g_buildStampSourceVersion;
}

void BuildStamp::Apply(Environment& environment)
{
    Apply(environment, GetMachine(), GetDate(), GetSourceVersion());
}

void BuildStamp::Apply(Environment& environment, const char* machine, const char* date, const char* sourceVersion)
{
    String value;
    if (Stamped(machine, value))
        environment.SetBuildMachine(value);
    if (Stamped(date, value))
        environment.SetBuildTime(value);
    if (Stamped(sourceVersion, value))
        environment.SetSourceVersion(value);
}
