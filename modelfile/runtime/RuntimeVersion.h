#pragma once

#include <cstdint>

// The model-file and animation runtime's version. The program is built against BuiltRuntimeVersion; the
// runtime reports its own version (the same numbers unless a test makes it report others), and the
// engine's start-up refuses to run with a runtime whose version differs.
//
//   if (!RuntimeVersionMatches(BuiltRuntimeVersion))
//       ReportFatalError("...");

namespace modelfile
{
struct RuntimeVersion
{
    std::int32_t Major;
    std::int32_t Minor;
    std::int32_t Build;
    std::int32_t Customization;
};

inline constexpr RuntimeVersion BuiltRuntimeVersion{2, 9, 6, 0};
inline constexpr const char* BuiltRuntimeVersionText = "2.9.6.0";

// The version the runtime reports, as numbers and as text ("2.9.6.0"). The version check is not an entry of
// Gr2Api: the engine makes it at start-up, before it trusts anything the layer answers.
RuntimeVersion ReportedRuntimeVersion();
const char* ReportedRuntimeVersionText();

// True when the reported version equals the expected one; otherwise logs the error "Version of DLL
// (%d.%d.%d.%d) does not match version of .h (%d.%d.%d.%d)" with the reported numbers first.
bool RuntimeVersionMatches(const RuntimeVersion& expected);

// Makes the runtime report another version (null: its own again), so that tests can reach the
// mismatch. Not for concurrent use.
void OverrideReportedRuntimeVersion(const RuntimeVersion* version);
} // namespace modelfile
