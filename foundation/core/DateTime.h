#pragma once

#include <cstdint>

// A plain calendar value: file times, the current local time for save data, seeds, identifiers and
// crash-dump names. It does no calendar arithmetic. The all-zero value stands for an unknown time.
class DateTime
{
public:
    // All fields 0: an unknown time.
    DateTime();
    // The values as given, unchecked.
    DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
             std::int32_t second, std::int32_t millisecond);
    // A time of day; year, month and day 0.
    DateTime(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond);
    // From the packed form: bits 0-9 millisecond, 10-15 second, 16-21 minute, 22-26 hour, 27-35 day,
    // 36-39 month, 40-63 year.
    explicit DateTime(std::uint64_t packed);

    // The current local time from the services layer's clock.
    static DateTime Now();

    // -1, 0 or 1, comparing year first and millisecond last.
    std::int32_t Compare(const DateTime& other) const;

    bool operator==(const DateTime& other) const { return Compare(other) == 0; }
    bool operator!=(const DateTime& other) const { return Compare(other) != 0; }
    bool operator<(const DateTime& other) const { return Compare(other) < 0; }
    bool operator<=(const DateTime& other) const { return Compare(other) <= 0; }
    bool operator>(const DateTime& other) const { return Compare(other) > 0; }
    bool operator>=(const DateTime& other) const { return Compare(other) >= 0; }

    std::int32_t year;
    std::int32_t month;       // 1-12
    std::int32_t day;         // 1-31
    std::int32_t hour;        // 0-23
    std::int32_t minute;      // 0-59
    std::int32_t second;      // 0-59
    std::int32_t millisecond; // 0-999
};
