/*
 * Checks the 16-byte identifier: when it counts as set, its text form, its order and its two ways
 * of being created. FromBytes and Hex work on the bytes as stored, while ToString reorders some of
 * them, so the two notations of one value differ. GuidClock holds the time and the performance
 * counter still, which makes CreateFromName repeatable; CreateRandom also depends on the seed of
 * the global generator.
 */
#include "foundation/core/Guid.h"

#include "foundation/core/RandomGenerator.h"
#include "platform/windows/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace
{
// Takes at most 16 bytes, as the copy has no bound of its own. Bytes not given keep the zero of a
// new Guid.
Guid FromBytes(std::initializer_list<std::uint8_t> bytes)
{
    Guid guid;
    std::copy(bytes.begin(), bytes.end(), guid.bytes);
    return guid;
}

// Shows the bytes in storage order, high digit first and without dashes, so a test can see where
// each word was placed.
std::string Hex(const Guid& guid)
{
    std::string hex;
    for (const std::uint8_t byte : guid.bytes)
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

// A clock at 2026-12-13 09:05:07.250 whose performance counter stands at 0x12345678.
class GuidClock : public ::testing::Test
{
protected:
    GuidClock()
    {
        m_clock.SetLocalTime({2026, 12, 0, 13, 9, 5, 7, 250});
        m_clock.AdvanceTicks(0x12345678);
    }

    ManualClock m_clock;
};

const Guid kSample = FromBytes({0xF5, 0x01, 0xCA, 0x05, 0x78, 0x56, 0x34, 0x12, 0xD6, 0x0B, 0x41, 0x3B, 0x18, 0x01,
                                0xB2, 0x4E});
} // namespace

TEST(Guid, DefaultIsZeroAndUnset)
{
    const Guid zero;
    EXPECT_FALSE(zero.IsSet());
    EXPECT_STREQ(zero.ToString().GetCString(), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, IsSetWhenAnyByteIsNotZero)
{
    // The bytes sum to 256: an 8-bit sum would call this identifier unset.
    EXPECT_TRUE(FromBytes({0x80, 0x80}).IsSet());
    EXPECT_TRUE(FromBytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}).IsSet());
}

TEST(Guid, TextFormRoundTripsInBothLetterCases)
{
    // The first four bytes, F5 01 CA 05, print in reverse as 05ca01f5, and the next two pairs are
    // swapped: 78 56 becomes 5678. The last eight bytes keep their order.
    EXPECT_STREQ(kSample.ToString().GetCString(), "05ca01f5-5678-1234-d60b-413b1801b24e");
    EXPECT_STREQ(kSample.ToString(Guid::Case::Upper).GetCString(), "05CA01F5-5678-1234-D60B-413B1801B24E");
    EXPECT_EQ(Guid::FromText(kSample.ToString().GetCString()), kSample);
    EXPECT_EQ(Guid::FromText(kSample.ToString(Guid::Case::Upper).GetCString()), kSample);
    EXPECT_EQ(Guid::FromText("05cA01F5-5678-1234-d60B-413b1801B24e"), kSample);
}

TEST(Guid, FromTextReadsOnlyTheGivenCharacters)
{
    // Not validated: a non-digit counts as 0, and so does every character a short text lacks.
    EXPECT_STREQ(Guid::FromText("0000000z-0000-0000-0000-000000000001").ToString().GetCString(),
                 "00000000-0000-0000-0000-000000000001");
    // Digits fill from the left: a short text gives the leading digits, not a small number.
    EXPECT_STREQ(Guid::FromText("12").ToString().GetCString(), "12000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(Guid::FromText("").IsSet());
}

TEST(Guid, IsValidText)
{
    EXPECT_TRUE(Guid::IsValidText("05ca01f5-5678-1234-d60b-413b1801b24e"));
    EXPECT_TRUE(Guid::IsValidText("05CA01F5-5678-1234-D60B-413B1801B24E"));
    const char* invalid[] = {
        "05ca01f5-5678-1234-d60b-413b1801b24",   // 35 characters
        "05ca01f5-5678-1234-d60b-413b1801b24e0", // 37 characters
        "05ca01f55-678-1234-d60b-413b1801b24e",  // a dash out of place
        "05ca01f5-5678-1234-d60b-413b1801b24g",  // not a digit
        "05ca01f5-5678-1234-d60b0413b1801b24e",  // a digit where a dash belongs
        "",
    };
    for (const char* text : invalid)
        EXPECT_FALSE(Guid::IsValidText(text)) << text;
}

TEST(Guid, ComparesBytesUnsigned)
{
    // The first byte decides, although the second is larger here. Read as signed, 0x80 would be
    // -128 and sort below 0x01.
    const Guid low = FromBytes({0x01, 0xFF});
    const Guid high = FromBytes({0x80});
    EXPECT_EQ(low.Compare(high), -1);
    EXPECT_EQ(high.Compare(low), 1);
    EXPECT_EQ(low.Compare(FromBytes({0x01, 0xFF})), 0);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(low != high);
}

TEST_F(GuidClock, CreateFromNameMixesTheNameTheCounterAndTheTime)
{
    const Guid guid = Guid::CreateFromName("Stage");
    // The counter 0x12345678 is stored low byte first, as 78563412 in the second word.
    EXPECT_EQ(Hex(guid), "f501ca0578563412d60b413b1801b24e");
    EXPECT_EQ(Guid::CreateFromName("Stage"), guid); // nothing moved

    m_clock.AdvanceTicks(1); // the same millisecond, another counter value: word B differs
    const Guid later = Guid::CreateFromName("Stage");
    EXPECT_NE(later, guid);
    // 0x78 becomes 0x79 without a carry, so the change stays within the lowest byte of the counter
    // word.
    EXPECT_EQ(later.bytes[4], guid.bytes[4] + 1);
    EXPECT_TRUE(std::equal(guid.bytes + 8, guid.bytes + 12, later.bytes + 8)); // word C: the same time

    EXPECT_NE(Guid::CreateFromName("Stage2"), later);
}

TEST_F(GuidClock, CreateRandomTakesItsFirstWordFromTheGenerator)
{
    g_randomGenerator->SetSeed(5); // first number 54, GetIndex(32767) = 53
    // The 53 is 0x35 and stands as 00000035. The words are stored high byte first here: the
    // counter reads 12345678, where CreateFromName gives 78563412.
    EXPECT_EQ(Hex(Guid::CreateRandom()), "00000035123456783b410bd64eb2010a");
    // The clock stands still, so both get the same time and counter, and the difference has to
    // come from the generator's next numbers.
    EXPECT_NE(Guid::CreateRandom().Compare(Guid::CreateRandom()), 0);
}
