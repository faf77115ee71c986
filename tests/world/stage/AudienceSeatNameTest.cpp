/*
 * Checks how a bone name is split into a kind, a section and a row, by running a table of names
 * through the parser.
 */
#include "world/stage/AudienceSeatName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// For each kind other than a seat the table expects section -1 and row 0.
struct SeatNameCase
{
    const char* name;
    AudienceSeatName::Kind kind;
    std::int32_t section;
    std::int32_t row;
};

using Kind = AudienceSeatName::Kind;

// After "placeholder_" exactly four parts are needed: section, a part, row, a part. NE, NW and S
// give 0, 1 and 2, with case respected. In "placeholder_S_x_12_y" the row is 12, and x and y are
// ignored. A row too large for 32 bits stops at 2147483647.
constexpr SeatNameCase kSeatNameCases[] = {
    {"placeholder_NE_3_2_7", Kind::Seat, 0, 2},
    {"placeholder_NW_0_6_0", Kind::Seat, 1, 6},
    {"placeholder_S_0_7_0", Kind::Seat, 2, 7},
    {"placeholder_S_x_12_y", Kind::Seat, 2, 12},
    // A row that is no number reads 0; a negative one stays negative (a far seat, taken as unsigned).
    {"placeholder_S_0_abc_0", Kind::Seat, 2, 0},
    {"placeholder_NE_0_-3_0", Kind::Seat, 0, -3},
    {"placeholder_NE_0_99999999999_0", Kind::Seat, 0, 2147483647},
    {"placeholder_N_0_2_0", Kind::UnknownSection, -1, 0},
    {"placeholder_ne_0_2_0", Kind::UnknownSection, -1, 0},
    {"placeholder__0_2_0", Kind::UnknownSection, -1, 0},
    {"placeholder_NE_0_2", Kind::Invalid, -1, 0},
    {"placeholder_NE_0_2_0_1", Kind::Invalid, -1, 0},
    {"placeholder_", Kind::Invalid, -1, 0},
    {"Placeholder_NE_0_2_0", Kind::NotASeat, -1, 0},
    {"placeholderNE_0_2_0_1", Kind::NotASeat, -1, 0},
    {"", Kind::NotASeat, -1, 0},
};
} // namespace

TEST(AudienceSeatNameTest, BoneNamesSplitIntoSectionAndRowOrAreRefused)
{
    for (const SeatNameCase& c : kSeatNameCases)
    {
        SCOPED_TRACE(c.name);
        const AudienceSeatName::Parsed parsed = AudienceSeatName::Parse(c.name);
        EXPECT_EQ(parsed.kind, c.kind);
        EXPECT_EQ(parsed.section, c.section);
        EXPECT_EQ(parsed.row, c.row);
    }
    const AudienceSeatName::Parsed unknown = AudienceSeatName::Parse("placeholder_N_0_2_0");
    // The section is a start and a length inside the longer name, so both are needed to cut out
    // "N".
    EXPECT_EQ(std::string(unknown.sectionBegin, static_cast<std::size_t>(unknown.sectionLength)), "N");
    EXPECT_EQ(AudienceSeatName::Parse(nullptr).kind, Kind::NotASeat);
}
