#pragma once

#include <cstdint>

// The seats of an audience are bones of a locator model named "placeholder_<section>_<unused>_<row>_<unused>",
// for example "placeholder_NE_3_2_7" (section NE, row 2). Sections are "NE", "NW" and "S" (0, 1, 2).
namespace AudienceSeatName
{
enum class Kind
{
    // Not a "placeholder_" bone: no seat, nothing to say.
    NotASeat,
    // A "placeholder_" bone that does not split into exactly five parts at '_'.
    Invalid,
    // Five parts, but the section is none of the three (compared exactly).
    UnknownSection,
    Seat,
};

constexpr std::int32_t SECTION_COUNT = 3;

struct Parsed
{
    Kind kind = Kind::NotASeat;
    std::int32_t section = -1;
    // The fourth part read as a decimal integer: leading digits after an optional sign, 0 without any,
    // saturated to the int range.
    std::int32_t row = 0;
    // The second part (for the message about an unknown section); empty unless five parts were found.
    const char* sectionBegin = nullptr;
    std::int32_t sectionLength = 0;
};

// Null (a bone the model file gives no name) is no seat.
Parsed Parse(const char* boneName);
} // namespace AudienceSeatName
