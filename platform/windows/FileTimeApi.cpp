/*
 * Reads a file's times and converts them for display. GetFileTime turns the system's seconds and
 * nanoseconds into a FILETIME, a 64-bit count of 100-nanosecond ticks since 1601 split into two
 * words. FileTimeToSystemTime breaks that count into UTC calendar fields, and
 * SystemTimeToTzSpecificLocalTime moves those fields to the process's local time zone.
 */
#include "platform/windows/FileTimeApi.h"

#include "platform/windows/FileErrors.h"
#include "platform/windows/FileObject.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

namespace
{
constexpr std::int64_t kTicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600;

// Second 1 of 1970 with 500 nanoseconds gives 116444736010000005 ticks; anything below 100
// nanoseconds is dropped.
FILETIME ToFileTime(std::int64_t seconds, std::int64_t nanoseconds)
{
    const std::uint64_t ticks =
        static_cast<std::uint64_t>((seconds + kEpochDifference) * kTicksPerSecond + nanoseconds / 100);
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

// std::tm counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 become year 2000,
// month 1. Weekdays start with Sunday as 0 in both forms.
SYSTEMTIME FromCalendar(const std::tm& calendar, std::uint16_t milliseconds)
{
    return {static_cast<std::uint16_t>(calendar.tm_year + 1900), static_cast<std::uint16_t>(calendar.tm_mon + 1),
            static_cast<std::uint16_t>(calendar.tm_wday),        static_cast<std::uint16_t>(calendar.tm_mday),
            static_cast<std::uint16_t>(calendar.tm_hour),        static_cast<std::uint16_t>(calendar.tm_min),
            static_cast<std::uint16_t>(calendar.tm_sec),         milliseconds};
}
} // namespace

bool GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    FileObject* object = FileObject::FromHandle(file);
    if (object == nullptr)
        return false;
    struct statx status;
    if (statx(object->GetDescriptor(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
    {
        SetLastErrorFromErrno(errno);
        return false;
    }
    // Not every file system records a creation time; the returned mask tells whether this one did,
    // and if not the last write time stands in.
    const statx_timestamp& born = (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_mtime;
    if (creation != nullptr)
        *creation = ToFileTime(born.tv_sec, born.tv_nsec);
    if (lastAccess != nullptr)
        *lastAccess = ToFileTime(status.stx_atime.tv_sec, status.stx_atime.tv_nsec);
    if (lastWrite != nullptr)
        *lastWrite = ToFileTime(status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec);
    return true;
}

bool FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime)
{
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(fileTime->highDateTime) << 32) | fileTime->lowDateTime);
    // The division drops the fraction of a second, which the remainder supplies below: 5000000
    // ticks left over become 500 milliseconds.
    const std::time_t seconds = static_cast<std::time_t>(ticks / kTicksPerSecond - kEpochDifference);
    std::tm calendar{};
    if (gmtime_r(&seconds, &calendar) == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *systemTime = FromCalendar(calendar, static_cast<std::uint16_t>(ticks % kTicksPerSecond / 10000));
    return true;
}

bool SystemTimeToTzSpecificLocalTime(const void* timeZone, const SYSTEMTIME* universalTime, SYSTEMTIME* localTime)
{
    // Only the process's own time zone, asked for with null, is supported.
    if (timeZone != nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The weekday is not copied, since timegm ignores it; localtime_r works out the local one,
    // which may differ when the shift crosses midnight.
    std::tm calendar{};
    calendar.tm_year = universalTime->year - 1900;
    calendar.tm_mon = universalTime->month - 1;
    calendar.tm_mday = universalTime->day;
    calendar.tm_hour = universalTime->hour;
    calendar.tm_min = universalTime->minute;
    calendar.tm_sec = universalTime->second;
    // timegm reads the fields as UTC, where mktime would take them as local time and lose the
    // shift.
    const std::time_t seconds = timegm(&calendar);
    std::tm local{};
    if (seconds == static_cast<std::time_t>(-1) || localtime_r(&seconds, &local) == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *localTime = FromCalendar(local, universalTime->milliseconds);
    return true;
}
