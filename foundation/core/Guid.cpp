/*
 * Builds, prints, parses and compares 16-byte identifiers. CreateFromName and CreateRandom differ
 * in the first word and in the storage order; both leave the rest to Compose, which adds the
 * counter, the time and a check byte. ToString and FromText mirror each other: the first three
 * fields are reversed between stored and written order, the last eight bytes are not. FromText
 * takes malformed text too, so a caller that must reject it has to ask IsValidText first.
 */
#include "foundation/core/Guid.h"

#include "foundation/core/Checksum.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/text/FormatString.h"
#include "platform/common/ByteOrder.h"
#include "platform/windows/Clock.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr std::int32_t kDashPositions[] = {8, 13, 18, 23};
constexpr std::int32_t kRandomNameRange = 32767;


// The local time as one count of milliseconds over a calendar of 12 months of 31 days.
std::uint64_t TimeCount(const DateTime& time)
{
    // Giving each month 31 days keeps the count rising from one date to the next, though it is no
    // true elapsed time. The year 2024 gives about 6.5e13, which fits in 48 bits, so Compose can
    // split the count at bit 16 into two words without losing its top.
    std::uint64_t count = static_cast<std::uint64_t>(time.year) * 12 + static_cast<std::uint64_t>(time.month);
    count = count * 31 + static_cast<std::uint64_t>(time.day);
    count = count * 24 + static_cast<std::uint64_t>(time.hour);
    count = count * 60 + static_cast<std::uint64_t>(time.minute);
    count = count * 60 + static_cast<std::uint64_t>(time.second);
    return count * 1000 + static_cast<std::uint64_t>(time.millisecond);
}

// Words B, C and D from the clock, the checksum of all four folded into D, stored after word A. The
// local time is taken before word A, the performance counter after it.
Guid Compose(const DateTime& now, std::uint32_t wordA, bool littleEndian)
{
    std::int64_t counter = 0;
    QueryPerformanceCounter(&counter);
    const std::uint64_t time = TimeCount(now);

    std::uint32_t words[4];
    words[0] = wordA;
    words[1] = static_cast<std::uint32_t>(counter);
    words[2] = static_cast<std::uint32_t>(time >> 16);
    // The low byte is still 0 while the checksum is computed, and receives it afterwards. Bit 8 is
    // set in each composed Guid, so none is all zeros and IsSet holds for it.
    words[3] = static_cast<std::uint32_t>(time << 16) | 0x100u;

    std::uint32_t checksum = 1;
    for (const std::uint32_t word : words)
    {
        std::uint8_t wordBytes[4];
        // The byte order is fixed here whatever littleEndian says, so the checksum depends on the
        // word values and not on how they are stored.
        StoreWordInOrder(wordBytes, word, true);
        checksum = Adler32(wordBytes, 4, checksum);
    }
    // Shifts bind tighter than ^, so this xors the four checksum bytes into one: 0x11223344 gives
    // 0x44 ^ 0x33 ^ 0x22 ^ 0x11 = 0x44.
    words[3] |= (checksum ^ checksum >> 8 ^ checksum >> 16 ^ checksum >> 24) & 0xFFu;

    Guid guid;
    for (int i = 0; i < 4; ++i)
        StoreWordInOrder(guid.bytes + 4 * i, words[i], littleEndian);
    return guid;
}
} // namespace

Guid::Guid() : bytes{}
{
}

std::int32_t Guid::Compare(const Guid& other) const
{
    // memcmp promises only the sign of its result, hence the mapping to -1, 0 or 1 below.
    const int result = std::memcmp(bytes, other.bytes, sizeof(bytes)); // unsigned bytes
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool Guid::IsSet() const
{
    return std::any_of(std::begin(bytes), std::end(bytes), [](std::uint8_t byte) { return byte != 0; });
}

String Guid::ToString(Case letterCase) const
{
    // Bytes 78 56 34 12 load as 0x12345678 and print as the halves 1234 and 5678.
    const std::uint32_t first = LoadWordInOrder(bytes, true);
    char text[kTextLength + 1];
    FormatStringBasic(text, sizeof(text),
                      letterCase == Case::Upper ? "%04X%04X-%04X-%04X-%04X-%04X%04X%04X"
                                                : "%04x%04x-%04x-%04x-%04x-%04x%04x%04x",
                      first >> 16, first & 0xFFFFu, LoadHalfInOrder(bytes + 4, true), LoadHalfInOrder(bytes + 6, true),
                      LoadHalfInOrder(bytes + 8, false), LoadHalfInOrder(bytes + 10, false),
                      LoadHalfInOrder(bytes + 12, false), LoadHalfInOrder(bytes + 14, false));
    return String(text);
}

bool Guid::IsValidText(const char* text)
{
    // With the length settled first, the loop below cannot read past the terminator.
    if (std::strlen(text) != kTextLength)
        return false;
    for (std::int32_t i = 0; i < kTextLength; ++i)
    {
        const bool dashPlace = std::find(std::begin(kDashPositions), std::end(kDashPositions), i) !=
                               std::end(kDashPositions);
        // The cast is needed because isxdigit is undefined for the negative values a signed char
        // can hold.
        const bool valid = dashPlace ? text[i] == '-' : std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (!valid)
            return false;
    }
    return true;
}

Guid Guid::FromText(const char* text)
{
    // A Guid attribute cut short in a damaged data file is shorter than the text form: reading on to 36
    // characters would read past its terminator into memory that is not the text's.
    const std::size_t length = strnlen(text, kTextLength);
    // The value of the hexadecimal number in the count characters from the position.
    const auto number = [&](std::size_t position, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = position; i < position + count; ++i)
            value = value << 4 | static_cast<std::uint32_t>(i < length ? HexDigitValue(text[i]) : 0);
        return value;
    };

    Guid guid;
    StoreWordInOrder(guid.bytes, number(0, 8), true);
    // Position 8, the dash, is skipped unread. The digits 12ab give 0x12AB, stored as AB 12.
    const std::uint32_t second = number(9, 4);
    const std::uint32_t third = number(14, 4);
    guid.bytes[4] = static_cast<std::uint8_t>(second);
    guid.bytes[5] = static_cast<std::uint8_t>(second >> 8);
    guid.bytes[6] = static_cast<std::uint8_t>(third);
    guid.bytes[7] = static_cast<std::uint8_t>(third >> 8);
    guid.bytes[8] = static_cast<std::uint8_t>(number(19, 2));
    guid.bytes[9] = static_cast<std::uint8_t>(number(21, 2));
    for (std::size_t i = 0; i < 6; ++i)
        guid.bytes[10 + i] = static_cast<std::uint8_t>(number(24 + 2 * i, 2));
    return guid;
}

Guid Guid::CreateFromName(const String& name)
{
    const DateTime now = DateTime::Now();
    const std::uint32_t checksum = Adler32(name.GetCString(), name.GetLength(), 1);
    return Compose(now, checksum, true);
}

Guid Guid::CreateRandom()
{
    const DateTime now = DateTime::Now();
    // The generator is used without a null test, so it must exist before the first call.
    const auto number = static_cast<std::uint32_t>(g_randomGenerator->GetIndex(kRandomNameRange));
    return Compose(now, number, false);
}

std::int32_t HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    // In FromText a character that is no digit still fills its four bits, so the digits after it
    // keep their place.
    return 0;
}
