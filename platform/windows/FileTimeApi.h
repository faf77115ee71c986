#pragma once

#include "platform/windows/Clock.h"
#include "platform/windows/KernelObject.h"

#include <cstdint>

// File times of the Windows services layer: 100-nanosecond intervals since 1 January 1601 (UTC).
struct FILETIME
{
    std::uint32_t lowDateTime;
    std::uint32_t highDateTime;
};

// Any of the three pointers may be null. The creation time is the file's birth time where the file
// system keeps one, else its last modification time: a Linux file system need not keep a birth time
// (Windows always keeps a creation time), a file that exists has been written at least once, and a
// zero time would read as a file whose times cannot be read.
bool GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
// The UTC calendar time of a file time.
bool FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
// Converts a UTC calendar time into local time. Only the current time zone (null) is supported.
bool SystemTimeToTzSpecificLocalTime(const void* timeZone, const SYSTEMTIME* universalTime, SYSTEMTIME* localTime);
