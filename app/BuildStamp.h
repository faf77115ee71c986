#pragma once

#include <cstddef>

class Environment;

// Three fields of the program's data that the build overwrites in the finished executable (see
// tools/buildstamp): the build machine, the build date ("YYYY/MM/DD hh:mm") and the source version (a
// decimal revision number), each 32 characters padded with blanks. A field the build did not stamp
// still begins with UNSTAMPED_MARKER.
namespace BuildStamp
{
constexpr std::size_t FIELD_LENGTH = 32;
inline constexpr char UNSTAMPED_MARKER[] = "DEADBEEF_";
// What each field holds in an unstamped executable; the stamping tool looks for exactly these texts, so
// they are inline arrays, which a program that does not use them does not contain.
inline constexpr char MACHINE_MARKER[] = "DEADBEEF_BUILD_MACHINE__________";
inline constexpr char DATE_MARKER[] = "DEADBEEF_BUILD_DATE_____________";
inline constexpr char SOURCE_VERSION_MARKER[] = "DEADBEEF_SOURCE_VERSION_________";

// The fields as they stand in the executable.
const char* GetMachine();
const char* GetDate();
const char* GetSourceVersion();

// For each field, machine, date, then source version: a stamped one replaces the environment's build
// machine, build time or source version, without leading and trailing white space. The first step of
// the program.
void Apply(Environment& environment);
// The same for the given field texts.
void Apply(Environment& environment, const char* machine, const char* date, const char* sourceVersion);
} // namespace BuildStamp
