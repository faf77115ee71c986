/*
 * Runs WildcardCapture over a table of texts and patterns and checks its verdict and the
 * characters the wildcards took, which arrive joined in pattern order in one buffer. A second test
 * moves the captured length across the buffer's limit.
 */
#include "animation/tracks/WildcardCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace anim;

TEST(WildcardCapture, CapturesWhatTheWildcardsMatch)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool matches;
        const char* captured;
    } cases[] = {
        {"Rig Head", "rig *", true, "Head"},
        {"Rig Head", "*head", false, ""}, // the run after a star is found case-sensitively
        {"Rig Head", "*Head", true, "Rig "},
        {"Rig L Hand", "Rig ? *", true, "LHand"},
        {"Rig Head", "Rig *;ignored", true, "Head"}, // a ';' after a star ends the pattern
        {"Rig Head", "*", true, "Rig Head"},
        {"Rig Head", nullptr, true, "Rig Head"},
        {"Rig Head", "Rig Head", true, ""},
        {"Rig Head", "Rig Hea", false, ""},
        {"Rig", "Rig?", true, ""}, // at the end of the text '?' takes nothing
        {"", "*x", false, ""},
        {"Anim_L_Arm_End", "Anim_*_End", true, "L_Arm"},
        {"a.b.c", "*.*", true, "ab.c"},
    };
    // In "a.b.c" against "*.*" the first star takes "a" up to the first dot and the second takes
    // "b.c"; the literal dot is left out, which gives "ab.c".
    for (const Case& c : cases)
    {
        char out[WildcardCaptureCapacity];
        const bool matches = WildcardCapture(c.text, c.pattern, out);
        EXPECT_EQ(matches, c.matches) << c.text << " / " << (c.pattern != nullptr ? c.pattern : "null");
        // The buffer is compared after a match alone, so the empty captures in the failing rows
        // are placeholders.
        if (matches)
        {
            EXPECT_STREQ(out, c.captured) << c.text;
        }
    }
}

TEST(WildcardCapture, FailsWhenTheCaptureWouldNotFitItsBuffer)
{
    // One element of the buffer is needed for the terminating null, so Capacity - 1 characters is
    // the longest capture.
    std::string longest(WildcardCaptureCapacity - 1, 'x');
    char out[WildcardCaptureCapacity];
    EXPECT_TRUE(WildcardCapture(longest.c_str(), "*", out));
    EXPECT_EQ(std::string(out), longest);
    std::string tooLong = longest;
    tooLong += 'y';
    EXPECT_FALSE(WildcardCapture(tooLong.c_str(), "*", out));
    EXPECT_FALSE(WildcardCapture(tooLong.c_str(), nullptr, out));
    // The pattern itself fits this text, but the star would have to take Capacity characters, so
    // the result is still false.
    std::string withEnd = tooLong;
    withEnd += "End";
    EXPECT_FALSE(WildcardCapture(withEnd.c_str(), "*End", out));
}
