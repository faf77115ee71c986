/*
 * Stamps short strings in place of an executable. A success is judged by the whole image, a
 * refusal by its error text and an unchanged image.
 */
#include "tools/buildstamp/StampFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<char> Image(const std::string& text)
{
    return std::vector<char>(text.begin(), text.end());
}
} // namespace

TEST(StampFields, OverwritesTheOneMarkerPaddedWithBlanks)
{
    std::vector<char> image = Image("..DEADBEEF_X____..DEADBEEF_Y____..");
    std::string error;
    ASSERT_TRUE(StampField(image, "DEADBEEF_X____", "host", error)) << error;
    // Both markers have 14 characters: "host" is followed by ten blanks, while these fourteen
    // digits are the longest value that fits.
    ASSERT_TRUE(StampField(image, "DEADBEEF_Y____", "12345678901234", error)) << error;
    EXPECT_EQ(std::string(image.begin(), image.end()), "..host          ..12345678901234..");
}

TEST(StampFields, RefusesWhatCannotBeStampedSafely)
{
    struct Case
    {
        const char* image;
        const char* value;
        const char* error;
    };
    // In turn: a value of 16 characters for a field of 14, an image that holds only the other
    // marker, and the marker twice in a row.
    const Case cases[] = {
        {"..DEADBEEF_X____..", "a value too long", "the value 'a value too long' is longer than the field DEADBEEF_X____"},
        {"..DEADBEEF_Y____..", "host", "the field DEADBEEF_X____ is missing"},
        {"DEADBEEF_X____DEADBEEF_X____", "host", "the field DEADBEEF_X____ occurs more than once"},
    };
    for (const Case& test : cases)
    {
        std::vector<char> image = Image(test.image);
        std::string error;
        EXPECT_FALSE(StampField(image, "DEADBEEF_X____", test.value, error));
        EXPECT_EQ(error, test.error);
        EXPECT_EQ(std::string(image.begin(), image.end()), test.image);
    }
}
