/*
 * Checks Base64 against known pairs, line breaking, characters to be skipped and failed
 * allocations. Encoded and Decoded turn the library's output into std::string so that cases
 * compare as plain values. Decoded also expects every decode to succeed and the buffer to be null
 * exactly when the length is 0.
 */
#include "foundation/core/Base64.h"
#include "tests/support/NoRoomScope.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Encoded(const std::string& bytes, std::uint32_t lineLength = 0)
{
    String out;
    Base64::Encode(out, bytes.data(), static_cast<std::uint32_t>(bytes.size()), lineLength);
    return out.GetCString();
}

std::string Decoded(const char* text)
{
    std::unique_ptr<std::uint8_t[]> buffer;
    // Starts at a wrong value, so a decode to nothing passes only if it writes the length itself.
    std::uint32_t length = 99;
    EXPECT_TRUE(Base64::Decode(buffer, length, String(text))) << text;
    EXPECT_EQ(buffer == nullptr, length == 0) << text;
    return std::string(reinterpret_cast<const char*>(buffer.get()), length);
}
} // namespace

TEST(Base64, EncodesAndDecodesTheReferenceTable)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Encoded(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(Decoded(c.text), c.bytes) << c.text;
    }

    // Covers every byte value, the zero byte included, which the C strings of the table cannot
    // carry.
    const std::string allBytes = [] {
        std::string bytes;
        for (int i = 0; i < 256; ++i)
            bytes.push_back(static_cast<char>(i));
        return bytes;
    }();
    EXPECT_EQ(Decoded(Encoded(allBytes).c_str()), allBytes);
    // The bits 11111011 11111111 split into 62, 63 and 60, which gives the two non-alphanumeric
    // characters and then '8'.
    EXPECT_EQ(Encoded("\xFB\xFF"), "+/8=");
}

TEST(Base64, EncodeAppendsAndBreaksLines)
{
    String out("prefix:");
    Base64::Encode(out, "foo", 3, 0);
    EXPECT_STREQ(out.GetCString(), "prefix:Zm9v");

    // A line length of 8 gives two groups per line.
    EXPECT_EQ(Encoded("foobarfoobar", 8), "Zm9vYmFy\nZm9vYmFy\n");
    // A full line ends in a newline even when it is the last one, but the 4 characters left over
    // here get none.
    EXPECT_EQ(Encoded("foobarfo", 8), "Zm9vYmFy\nZm8=");
}

TEST(Base64, DecodeSkipsWhitespaceAndForeignCharacters)
{
    EXPECT_EQ(Decoded("Zm9v\nYmFy"), "foobar");
    EXPECT_EQ(Decoded(" Zm 9v Ym Fy \r\n"), "foobar");
    EXPECT_EQ(Decoded("Zm9vYg==\n"), "foob");
    EXPECT_EQ(Decoded("QQ=="), "A");
    EXPECT_EQ(Decoded("QUI"), "AB");  // a missing pad reads as one
    EXPECT_EQ(Decoded("Q"), "");      // one character holds no whole byte
    EXPECT_EQ(Decoded("===="), "");   // no data character: nothing
    EXPECT_EQ(Decoded("\n \n"), "");
}

TEST(Base64, DecodeFreesThePreviousBuffer)
{
    std::unique_ptr<std::uint8_t[]> buffer;
    std::uint32_t length = 0;
    ASSERT_TRUE(Base64::Decode(buffer, length, "Zm9vYmFy"));
    ASSERT_EQ(length, 6u);
    EXPECT_TRUE(Base64::Decode(buffer, length, ""));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0u);
}

// Without memory for the work buffer (no allocation allowed) or for the result (the work buffer's
// only), the decode says so rather than passing for a text of no bytes.
TEST(Base64, DecodeWithoutMemoryIsNoEmptySuccess)
{
    const String text("Zm9vYmFy");
    for (const int allowance : {0, 1})
    {
        std::unique_ptr<std::uint8_t[]> buffer;
        std::uint32_t length = 0;
        // Fills the buffer first, so the failing decode below has an old result to free and a
        // length of 6 to reset.
        ASSERT_TRUE(Base64::Decode(buffer, length, text));
        bool decoded = true;
        {
            // The scope closes before the expectations, which may need to allocate themselves.
            NoRoomScope noRoom(allowance);
            decoded = Base64::Decode(buffer, length, text);
        }
        EXPECT_FALSE(decoded) << allowance;
        EXPECT_EQ(buffer, nullptr) << allowance;
        EXPECT_EQ(length, 0u) << allowance;
    }
}
