/*
 * Splits a bone name at its underscores in place, without copying, then takes the section from the
 * second part and the row from the fourth. The tests run in the order prefix, number of parts,
 * section, and the first that fails decides the kind returned. The section pointer in the result
 * leads into the caller's string, so it is valid only as long as that string is.
 */
#include "world/stage/AudienceSeatName.h"

#include <climits>
#include <cstring>

namespace
{
constexpr const char* kSeatPrefix = "placeholder_";
// The prefix word counts as a part: "placeholder_NE_3_2_7" splits into "placeholder", "NE", "3",
// "2" and "7".
constexpr std::int32_t kSeatNameParts = 5;
constexpr const char* kSectionNames[AudienceSeatName::SECTION_COUNT] = {"NE", "NW", "S"};

struct NamePart
{
    const char* begin;
    std::int32_t length;
};

std::int32_t ReadRow(const NamePart& part)
{
    std::int32_t i = 0;
    bool negative = false;
    if (i < part.length && (part.begin[i] == '-' || part.begin[i] == '+'))
        negative = part.begin[i++] == '-';
    long long value = 0;
    for (; i < part.length && part.begin[i] >= '0' && part.begin[i] <= '9'; ++i)
    {
        value = value * 10 + (part.begin[i] - '0');
        // A damaged bone name may carry more digits than any number holds: the row stops at the int
        // range rather than overflow.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    // The loop lets one more than INT_MAX through so that "-2147483648" keeps its exact value;
    // without the sign the same digits come down to 2147483647 here.
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<std::int32_t>(value);
}
} // namespace

AudienceSeatName::Parsed AudienceSeatName::Parse(const char* boneName)
{
    Parsed result;
    if (boneName == nullptr || std::strncmp(boneName, kSeatPrefix, std::strlen(kSeatPrefix)) != 0)
        return result;
    NamePart parts[kSeatNameParts];
    std::int32_t count = 0;
    const char* begin = boneName;
    for (const char* at = boneName;; ++at)
    {
        if (*at != '_' && *at != '\0')
            continue;
        // A name of more parts is counted on, to be refused below, but only five have a place to go.
        if (count < kSeatNameParts)
            parts[count] = {begin, static_cast<std::int32_t>(at - begin)};
        ++count;
        if (*at == '\0')
            break;
        begin = at + 1;
    }
    if (count != kSeatNameParts)
    {
        result.kind = Kind::Invalid;
        return result;
    }
    result.sectionBegin = parts[1].begin;
    result.sectionLength = parts[1].length;
    for (std::int32_t section = 0; section < SECTION_COUNT; ++section)
    {
        const char* name = kSectionNames[section];
        // A part has no terminator of its own, so the lengths must match first: the comparison
        // alone would accept "N" for "NE".
        if (static_cast<std::size_t>(parts[1].length) == std::strlen(name) &&
            std::strncmp(parts[1].begin, name, static_cast<std::size_t>(parts[1].length)) == 0)
        {
            result.kind = Kind::Seat;
            result.section = section;
            result.row = ReadRow(parts[3]);
            return result;
        }
    }
    result.kind = Kind::UnknownSection;
    return result;
}
