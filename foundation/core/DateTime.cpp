/*
 * Builds calendar values from separate fields, a packed 64-bit number or the local clock, and
 * orders them field by field. The constructors all end in the seven-field one, so an out-of-range
 * value is stored and compared as it stands.
 */
#include "foundation/core/DateTime.h"

#include "platform/windows/Clock.h"

namespace
{
std::int32_t Bits(std::uint64_t packed, unsigned first, unsigned width)
{
    // Shifts the field down to bit 0 and masks off what lies above: 5127 is 5 * 1024 + 7, so first
    // 10 and width 6 give 5.
    return static_cast<std::int32_t>((packed >> first) & ((std::uint64_t{1} << width) - 1));
}
} // namespace

DateTime::DateTime()
    : DateTime(0, 0, 0, 0, 0, 0, 0)
{
}

DateTime::DateTime(std::int32_t year_, std::int32_t month_, std::int32_t day_, std::int32_t hour_,
                   std::int32_t minute_, std::int32_t second_, std::int32_t millisecond_)
    : year(year_)
    , month(month_)
    , day(day_)
    , hour(hour_)
    , minute(minute_)
    , second(second_)
    , millisecond(millisecond_)
{
}

DateTime::DateTime(std::int32_t hour_, std::int32_t minute_, std::int32_t second_, std::int32_t millisecond_)
    : DateTime(0, 0, 0, hour_, minute_, second_, millisecond_)
{
}

DateTime::DateTime(std::uint64_t packed)
    : DateTime(Bits(packed, 40, 24), Bits(packed, 36, 4), Bits(packed, 27, 9), Bits(packed, 22, 5),
               Bits(packed, 16, 6), Bits(packed, 10, 6), Bits(packed, 0, 10))
{
}

DateTime DateTime::Now()
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    return DateTime(local.year, local.month, local.day, local.hour, local.minute, local.second, local.milliseconds);
}

std::int32_t DateTime::Compare(const DateTime& other) const
{
    const std::int32_t mine[] = {year, month, day, hour, minute, second, millisecond};
    const std::int32_t theirs[] = {other.year, other.month, other.day, other.hour, other.minute, other.second,
                                   other.millisecond};
    // The first field that differs decides: 31 January sorts before 1 February of the same year
    // because the month is compared before the day.
    for (int field = 0; field < 7; ++field)
    {
        if (mine[field] != theirs[field])
            return mine[field] < theirs[field] ? -1 : 1;
    }
    return 0;
}
